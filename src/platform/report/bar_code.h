// SPDX-License-Identifier: Apache-2.0
// TppBarCode: a barcode or QR code of fixed data (Data, platform text).
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_bar_code.h"

namespace zorv {

class ZORV_API TppBarCode : public TppCustomBarCode {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppBarCode(TComponent* owner) : TppCustomBarCode(owner) {}

  const std::string& Data() const { return data_; }
  void SetData(std::string v) { data_ = std::move(v); }

 private:
  std::string data_;
};

}  // namespace zorv
