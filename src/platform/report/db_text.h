// SPDX-License-Identifier: Apache-2.0
// TppDBText: the value of one field of a data pipeline's current record.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_text.h"

namespace zorv {

class TppDataPipeline;

// The value of one field of a data pipeline's current record, as FormatFieldValue prints it
// through DisplayFormat.
class ZORV_API TppDBText : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomText's, naming no field.
  explicit TppDBText(TComponent* owner) : TppCustomText(owner) {}

  // Not owned; cleared when the pipeline is freed.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // The field's name in the pipeline (empty: nothing is printed); printing raises what the pipeline
  // raises for a field it lacks.
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }
  // How numbers and dates are shown; empty for the field's plain text.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
  std::string data_field_;
  std::string display_format_;
};

}  // namespace zorv
