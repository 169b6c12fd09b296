// SPDX-License-Identifier: Apache-2.0
// TppDetailBand: the band printed once per record of its data pipeline.
#pragma once

#include "core/export.h"
#include "report/band_kinds.h"

namespace zorv {

class TppDataPipeline;

class ZORV_API TppDetailBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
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
