// SPDX-License-Identifier: Apache-2.0
// TppDetailBand: the band printed once per record of its data pipeline.
#pragma once

#include "core/export.h"
#include "report/band_kinds.h"

namespace zorv {

class TppDataPipeline;

// Printed once for each record of its pipeline (EffectiveDataPipeline), after the headers of
// the groups that start with the record and before the footers of those that end with it;
// printed once when there is no pipeline.
class ZORV_API TppDetailBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppBand's, with no pipeline of its own.
  explicit TppDetailBand(TComponent* owner) : TppBand(owner) {}

  int Rank() const override { return kDetailBandRank; }

  // The pipeline whose records the band walks; null means the report's DataPipeline.
  // Not owned; cleared when the pipeline is freed.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // DataPipeline, or else the report's.
  TppDataPipeline* EffectiveDataPipeline() const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
};

}  // namespace zorv
