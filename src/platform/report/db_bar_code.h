// SPDX-License-Identifier: Apache-2.0
// TppDBBarCode: a barcode or QR code of one field of a data pipeline's current record, as its
// text shows (DisplayFormat as TppDBText's). A null field draws nothing.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_bar_code.h"

namespace zorv {

class TppDataPipeline;

// A barcode or QR code of one field of a data pipeline's current record, as the field's text
// shows; a null field draws nothing.
class ZORV_API TppDBBarCode : public TppCustomBarCode {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomBarCode's, naming no field.
  explicit TppDBBarCode(TComponent* owner) : TppCustomBarCode(owner) {}

  // Not owned; cleared when the pipeline is freed. None: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // The field's name in the pipeline; printing raises what the pipeline raises for a
  // field it lacks.
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }
  // How a number or date field shows, as TppDBText's; empty for the field's plain text.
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
