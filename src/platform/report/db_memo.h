// SPDX-License-Identifier: Apache-2.0
// TppDBMemo: the text of a field (usually a memo column) of a data pipeline's current record,
// laid out as a TppMemo lays out its lines: wrapped, stretching, continuing on the next page.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_text.h"

namespace zorv {

class TppDataPipeline;

class ZORV_API TppDBMemo : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppDBMemo(TComponent* owner) : TppCustomText(owner) { SetWordWrap(true); }

  // Not owned; cleared when the pipeline is freed. Null: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
  std::string data_field_;
};

}  // namespace zorv
