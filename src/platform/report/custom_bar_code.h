// SPDX-License-Identifier: Apache-2.0
// TppCustomBarCode: what the barcode components share: the symbology and how the symbol looks.
// The symbol is drawn as vectors, as large as fits the box and centred in it, with the quiet
// zones its symbology asks for; a one-row symbol's bars grow to fill the box's height. Symbols
// with a human-readable text (the linear ones) print it under the bars with PrintHumanReadable.
// Orientation turns the symbol and its text, as a whole, within the box.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "core/font.h"
#include "report/report_component.h"

namespace zorv {

// The symbologies: the linear ones from bcCodabar to bcUPC_E, and the two-dimensional
// bcQRCode, bcPDF417 and bcDataMatrix, which print no human-readable text.
enum class TppBarCodeType {
  bcCodabar,
  bcCode128,
  bcCode39,
  bcCode93,
  bcEAN_8,
  bcEAN_13,
  bcInt2of5,
  bcUPC_A,
  bcUPC_E,
  bcQRCode,
  bcPDF417,
  bcDataMatrix
};
// The names templates write for TppBarCodeType, by ordinal.
ZORV_API const std::vector<std::string>& BarCodeTypeNames();

// Which way the symbol reads: its left edge turned to the box's left, top, right or bottom.
enum class TppBarCodeOrientation { orLeftToRight, orTopToBottom, orRightToLeft, orBottomToTop };
// The names templates write for TppBarCodeOrientation, by ordinal.
ZORV_API const std::vector<std::string>& BarCodeOrientationNames();

// What the barcode components share: the symbology and how the symbol looks in the box.
class ZORV_API TppCustomBarCode : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's: a Code 128 symbol, black on opaque white, left to right, with its
  // human-readable text.
  explicit TppCustomBarCode(TComponent* owner) : TppComponent(owner) {}

  // The symbology the data is encoded in; bcCode128 by default.
  TppBarCodeType BarCodeType() const { return bar_code_type_; }
  void SetBarCodeType(TppBarCodeType v) { bar_code_type_ = v; }
  // The bars' and the text's colour.
  TColor BarColor() const { return bar_color_; }
  void SetBarColor(TColor v) { bar_color_ = v; }
  // The box is filled with Color unless Transparent.
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  // Which way the symbol reads; orLeftToRight by default.
  TppBarCodeOrientation Orientation() const { return orientation_; }
  void SetOrientation(TppBarCodeOrientation v) { orientation_ = v; }
  // A linear symbol's data printed as text under its bars. On by default.
  bool PrintHumanReadable() const { return print_human_readable_; }
  void SetPrintHumanReadable(bool v) { print_human_readable_ = v; }

 private:
  TppBarCodeType bar_code_type_ = TppBarCodeType::bcCode128;
  TColor bar_color_ = clBlack;
  TColor color_ = clWhite;
  TppBarCodeOrientation orientation_ = TppBarCodeOrientation::orLeftToRight;
  bool transparent_ = false;
  bool print_human_readable_ = true;
};

}  // namespace zorv
