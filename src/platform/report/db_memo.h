// SPDX-License-Identifier: Apache-2.0
// TppDBMemo: the text of a field (usually a memo column) of a data pipeline's current record,
// laid out as a TppMemo lays out its lines: wrapped, stretching, continuing on the next page.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_text.h"

namespace zorv {

class TppDataPipeline;

// The text of a field of a data pipeline's current record, laid out as a TppMemo's lines.
class ZORV_API TppDBMemo : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomText's, with WordWrap on, naming no field.
  explicit TppDBMemo(TComponent* owner) : TppCustomText(owner) { SetWordWrap(true); }

  // Not owned; cleared when the pipeline is freed. Null: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // The field's name in the pipeline (empty: nothing is printed); printing raises what the pipeline
  // raises for a field it lacks.
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
  std::string data_field_;
};

}  // namespace zorv
