// SPDX-License-Identifier: Apache-2.0
// TppDBImage: the picture (PNG or JPEG) in a BLOB field of a data pipeline's current record,
// placed as TppCustomImage says. A null or empty field shows nothing.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_image.h"

namespace zorv {

class TppDataPipeline;

// The PNG or JPEG picture in a BLOB field of a data pipeline's current record; a null or empty
// field shows nothing, and printing raises EInvalidOperation for a field that holds no picture.
class ZORV_API TppDBImage : public TppCustomImage {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomImage's, naming no field.
  explicit TppDBImage(TComponent* owner) : TppCustomImage(owner) {}

  // Not owned; cleared when the pipeline is freed. None: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // The field's name in the pipeline; printing raises what the pipeline raises for a
  // field it lacks.
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
  std::string data_field_;
};

}  // namespace zorv
