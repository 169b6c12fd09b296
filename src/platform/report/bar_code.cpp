// SPDX-License-Identifier: Apache-2.0

#include "report/bar_code.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
const std::vector<TPropInfo>& BarCodeProps() {
  // This is a function-local static, so the property table is built once on first use. Data is
  // read through Data and written through SetData.
  static const std::vector<TPropInfo> p{
      props::String<TppBarCode>("Data", &TppBarCode::Data, &TppBarCode::SetData),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppBarCode, TppCustomBarCode, &CreateComponentOf<TppBarCode>, &BarCodeProps)

}  // namespace zorv
