// SPDX-License-Identifier: Apache-2.0

#include "report/custom_bar_code.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
using B = TppCustomBarCode;
// Property table for templates, built once on first call. Each entry binds a name to a getter and
// a setter, with a default equal to the field's initialiser.
const std::vector<TPropInfo>& CustomBarCodeProps() {
  static const std::vector<TPropInfo> p{
      props::Int<B>("BarColor", &B::BarColor, &B::SetBarColor, clBlack),
      props::Enum<B, TppBarCodeType>("BarCodeType", BarCodeTypeNames(), &B::BarCodeType,
                                     &B::SetBarCodeType, TppBarCodeType::bcCode128),
      props::Int<B>("Color", &B::Color, &B::SetColor, clWhite),
      props::Enum<B, TppBarCodeOrientation>("Orientation", BarCodeOrientationNames(),
                                            &B::Orientation, &B::SetOrientation,
                                            TppBarCodeOrientation::orLeftToRight),
      props::Bool<B>("PrintHumanReadable", &B::PrintHumanReadable, &B::SetPrintHumanReadable, true),
      props::Bool<B>("Transparent", &B::Transparent, &B::SetTransparent, false),
  };
  return p;
}
}  // namespace

// Ties the class to its base TppComponent and to the property table above.
ZORV_IMPLEMENT_CLASS(TppCustomBarCode, TppComponent, nullptr, &CustomBarCodeProps)

const std::vector<std::string>& BarCodeTypeNames() {
  // Names are read by ordinal, so their order must match TppBarCodeType's enumerators exactly.
  static const std::vector<std::string> n{"bcCodabar", "bcCode128", "bcCode39",  "bcCode93",
                                          "bcEAN_8",   "bcEAN_13",  "bcInt2of5", "bcUPC_A",
                                          "bcUPC_E",   "bcQRCode",  "bcPDF417",  "bcDataMatrix"};
  return n;
}

// Read by ordinal, in TppBarCodeOrientation's order.
const std::vector<std::string>& BarCodeOrientationNames() {
  static const std::vector<std::string> n{"orLeftToRight", "orTopToBottom", "orRightToLeft",
                                          "orBottomToTop"};
  return n;
}

}  // namespace zorv
