// SPDX-License-Identifier: Apache-2.0
// TppPrinterSetup: the printer, paper, orientation, margins and copies a report prints with.
// A value-like persistent owned by its report (copy with Assign).
//
// Sizes are stored in micrometres (the *Microns properties) and also read and written in the
// report's Units (PaperWidth, MarginTop ...). Paper sizes are portrait; PageWidth/PageHeight
// apply the orientation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "report/units.h"

namespace zorv {

// A paper size the setup knows by name (portrait, micrometres).
struct ZORV_API TppPaperSize {
  const char* Name;  // as PaperName gives it
  // Portrait, in micrometres.
  TMicrons Width;
  TMicrons Height;
};
// A3, A4, A5, A6, B4, B5 (the JIS sizes printers call B4 and B5), Letter, Legal.
ZORV_API const std::vector<TppPaperSize>& PaperSizes();
// The paper of that name (without regard to case), or null.
ZORV_API const TppPaperSize* FindPaperSize(std::string_view name);
// The PaperName of a size no named paper has.
inline constexpr const char* kCustomPaperName = "Custom";

// The printer, paper, orientation, margins and copies a report prints with: A4 portrait,
// quarter-inch margins, one copy on the default printer for a new one. A value-like persistent
// owned by its report; copy with Assign.
class ZORV_API TppPrinterSetup : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TppPrinterSetup() = default;

  // Empty: the system's default printer.
  const std::string& PrinterName() const { return printer_name_; }
  void SetPrinterName(std::string v) { printer_name_ = std::move(v); }

  // A name of PaperSizes() or "Custom"; sets the paper size. Raises EConvertError naming an
  // unknown paper. Setting a size that no named paper has makes the name "Custom".
  const std::string& PaperName() const { return paper_name_; }
  void SetPaperName(std::string_view v);
  // The paper's portrait size, as stored (micrometres) and in Units. Setters raise
  // EConvertError when not positive (SetPaperWidth and SetPaperHeight also out of range), and
  // name the paper after the size: a named paper's, else "Custom".
  TMicrons PaperWidthMicrons() const { return paper_width_; }
  TMicrons PaperHeightMicrons() const { return paper_height_; }
  void SetPaperWidthMicrons(TMicrons v);
  void SetPaperHeightMicrons(TMicrons v);
  float PaperWidth() const { return FromMicrons(paper_width_, units_); }
  float PaperHeight() const { return FromMicrons(paper_height_, units_); }
  void SetPaperWidth(float v);
  void SetPaperHeight(float v);

  // poPortrait by default.
  TppPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TppPrinterOrientation v) { orientation_ = v; }
  // The paper as it lies for printing: width and height swapped in landscape.
  TMicrons PageWidthMicrons() const;
  TMicrons PageHeightMicrons() const;

  // Margins: not negative (EConvertError).
  TMicrons MarginLeftMicrons() const { return margins_[0]; }
  TMicrons MarginTopMicrons() const { return margins_[1]; }
  TMicrons MarginRightMicrons() const { return margins_[2]; }
  TMicrons MarginBottomMicrons() const { return margins_[3]; }
  void SetMarginLeftMicrons(TMicrons v) { SetMargin(0, v); }
  void SetMarginTopMicrons(TMicrons v) { SetMargin(1, v); }
  void SetMarginRightMicrons(TMicrons v) { SetMargin(2, v); }
  void SetMarginBottomMicrons(TMicrons v) { SetMargin(3, v); }
  float MarginLeft() const { return FromMicrons(margins_[0], units_); }
  float MarginTop() const { return FromMicrons(margins_[1], units_); }
  float MarginRight() const { return FromMicrons(margins_[2], units_); }
  float MarginBottom() const { return FromMicrons(margins_[3], units_); }
  void SetMarginLeft(float v);
  void SetMarginTop(float v);
  void SetMarginRight(float v);
  void SetMarginBottom(float v);

  // 1..9999 (EConvertError otherwise).
  int Copies() const { return copies_; }
  void SetCopies(int v);

  // The unit of the float views; the report keeps it equal to its own Units.
  TppUnitType Units() const { return units_; }
  void SetUnits(TppUnitType v) { units_ = v; }

  void Assign(const TPersistent& source) override;

 private:
  void SetMargin(int index, TMicrons v);
  void NameFromSize();

  std::string printer_name_;
  std::string paper_name_ = "A4";
  TMicrons paper_width_ = 210000;
  TMicrons paper_height_ = 297000;
  TppPrinterOrientation orientation_ = TppPrinterOrientation::poPortrait;
  TMicrons margins_[4] = {6350, 6350, 6350, 6350};  // a quarter inch: left, top, right, bottom
  int copies_ = 1;
  TppUnitType units_ = TppUnitType::utInches;
};

}  // namespace zorv
