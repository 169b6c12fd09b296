// SPDX-License-Identifier: Apache-2.0
// TppBarCode: a barcode or QR code of fixed data (Data, platform text).
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_bar_code.h"

namespace zorv {

// A barcode or QR code of fixed data, drawn as TppCustomBarCode says.
class ZORV_API TppBarCode : public TppCustomBarCode {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomBarCode's, with no data.
  explicit TppBarCode(TComponent* owner) : TppCustomBarCode(owner) {}

  // What the symbol encodes (platform text). Printing raises EInvalidOperation when the
  // symbology cannot encode it (see AppendBarCodeOps).
  const std::string& Data() const { return data_; }
  void SetData(std::string v) { data_ = std::move(v); }

 private:
  std::string data_;
};

}  // namespace zorv
