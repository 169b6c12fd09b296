// SPDX-License-Identifier: Apache-2.0

#include "report/printer_setup.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {
using S = TppPrinterSetup;

// Each size appears twice: as an unstored float in Units and as a stored micrometre integer.
// Templates therefore keep exact micrometres, and the float views only convert.
const std::vector<TPropInfo>& PrinterSetupProps() {
  static const std::vector<TPropInfo> p{
      props::Int<S>("Copies", &S::Copies, &S::SetCopies, 1, 1, 9999),
      props::Unstored(props::Float<S>("MarginBottom", &S::MarginBottom, &S::SetMarginBottom, 0)),
      props::Int<S>("MarginBottomMicrons", &S::MarginBottomMicrons, &S::SetMarginBottomMicrons,
                    6350),
      props::Unstored(props::Float<S>("MarginLeft", &S::MarginLeft, &S::SetMarginLeft, 0)),
      props::Int<S>("MarginLeftMicrons", &S::MarginLeftMicrons, &S::SetMarginLeftMicrons, 6350),
      props::Unstored(props::Float<S>("MarginRight", &S::MarginRight, &S::SetMarginRight, 0)),
      props::Int<S>("MarginRightMicrons", &S::MarginRightMicrons, &S::SetMarginRightMicrons, 6350),
      props::Unstored(props::Float<S>("MarginTop", &S::MarginTop, &S::SetMarginTop, 0)),
      props::Int<S>("MarginTopMicrons", &S::MarginTopMicrons, &S::SetMarginTopMicrons, 6350),
      props::Enum<S, TppPrinterOrientation>("Orientation", OrientationNames(), &S::Orientation,
                                            &S::SetOrientation, TppPrinterOrientation::poPortrait),
      // The name first: reading a template sets the name, then the size it already implies.
      props::String<S>("PaperName", &S::PaperName, &S::SetPaperName, "A4"),
      props::Unstored(props::Float<S>("PaperHeight", &S::PaperHeight, &S::SetPaperHeight, 0)),
      props::Int<S>("PaperHeightMicrons", &S::PaperHeightMicrons, &S::SetPaperHeightMicrons,
                    297000),
      props::Unstored(props::Float<S>("PaperWidth", &S::PaperWidth, &S::SetPaperWidth, 0)),
      props::Int<S>("PaperWidthMicrons", &S::PaperWidthMicrons, &S::SetPaperWidthMicrons, 210000),
      props::String<S>("PrinterName", &S::PrinterName, &S::SetPrinterName),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppPrinterSetup, TPersistent, &CreateObjectOf<TppPrinterSetup>,
                     &PrinterSetupProps)

const std::vector<TppPaperSize>& PaperSizes() {
  // Portrait width then height, in micrometres. Both FindPaperSize and NameFromSize scan the list
  // in this order.
  static const std::vector<TppPaperSize> sizes{
      {"A3", 297000, 420000},     {"A4", 210000, 297000},    {"A5", 148000, 210000},
      {"A6", 105000, 148000},     {"B4", 257000, 364000},    {"B5", 182000, 257000},
      {"Letter", 215900, 279400}, {"Legal", 215900, 355600},
  };
  return sizes;
}

const TppPaperSize* FindPaperSize(std::string_view name) {
  for (const TppPaperSize& p : PaperSizes()) {
    // The match ignores case and returns a pointer into the static list, which stays valid for the
    // program's life.
    if (SameText(p.Name, name)) return &p;
  }
  return nullptr;
}

void TppPrinterSetup::SetPaperName(std::string_view v) {
  // Custom only renames the paper: the current width and height stay as they are.
  if (SameText(v, kCustomPaperName)) {
    paper_name_ = kCustomPaperName;
    return;
  }
  const TppPaperSize* paper = FindPaperSize(v);
  if (paper == nullptr) {
    // An unknown name raises before any field changes, so the setup keeps its previous paper.
    throw EConvertError(Format(N_("Unknown paper name '%s'"), std::string(v).c_str()));
  }
  // The table's spelling is kept, so "letter" is stored as "Letter". The size follows the name: A5
  // gives 148000 by 210000.
  paper_name_ = paper->Name;
  paper_width_ = paper->Width;
  paper_height_ = paper->Height;
}

void TppPrinterSetup::SetPaperWidthMicrons(TMicrons v) {
  // The size is checked first, then the paper is renamed to match the new size.
  if (v <= 0) throw EConvertError(Format(N_("Paper width %d is not positive"), v));
  paper_width_ = v;
  NameFromSize();
}

void TppPrinterSetup::SetPaperHeightMicrons(TMicrons v) {
  if (v <= 0) throw EConvertError(Format(N_("Paper height %d is not positive"), v));
  paper_height_ = v;
  NameFromSize();
}

void TppPrinterSetup::SetPaperWidth(float v) {
  // The float is converted from the current units_ before the micrometre setter checks it; the
  // property name is handed to ToMicrons.
  SetPaperWidthMicrons(ToMicrons(v, units_, "PaperWidth"));
}
void TppPrinterSetup::SetPaperHeight(float v) {
  SetPaperHeightMicrons(ToMicrons(v, units_, "PaperHeight"));
}

// The current name is kept when it names a paper whose size still matches; otherwise the list is
// scanned for a paper of exactly this size, falling back to Custom. Example: A4 with width set to
// 215900 gives 215900 x 297000, no match, so Custom; setting the height to 279400 then finds
// Letter.
void TppPrinterSetup::NameFromSize() {
  const TppPaperSize* named = FindPaperSize(paper_name_);
  if (named != nullptr && named->Width == paper_width_ && named->Height == paper_height_) return;
  paper_name_ = kCustomPaperName;
  for (const TppPaperSize& p : PaperSizes()) {
    if (p.Width == paper_width_ && p.Height == paper_height_) paper_name_ = p.Name;
  }
}

TMicrons TppPrinterSetup::PageWidthMicrons() const {
  // Sizes are stored portrait; any orientation other than poPortrait swaps the sides, so a
  // landscape A4 is 297000 wide.
  return orientation_ == TppPrinterOrientation::poPortrait ? paper_width_ : paper_height_;
}
TMicrons TppPrinterSetup::PageHeightMicrons() const {
  return orientation_ == TppPrinterOrientation::poPortrait ? paper_height_ : paper_width_;
}

void TppPrinterSetup::SetMargin(int index, TMicrons v) {
  // kNames uses the same index as margins_; the callers pass 0..3 for left, top, right, bottom.
  static const char* const kNames[] = {"left", "top", "right", "bottom"};
  // A zero margin is allowed; a negative one raises and leaves the margin unchanged.
  if (v < 0) throw EConvertError(Format(N_("The %s margin %d is negative"), kNames[index], v));
  margins_[index] = v;
}

void TppPrinterSetup::SetMarginLeft(float v) { SetMargin(0, ToMicrons(v, units_, "MarginLeft")); }
void TppPrinterSetup::SetMarginTop(float v) { SetMargin(1, ToMicrons(v, units_, "MarginTop")); }
void TppPrinterSetup::SetMarginRight(float v) { SetMargin(2, ToMicrons(v, units_, "MarginRight")); }
void TppPrinterSetup::SetMarginBottom(float v) {
  SetMargin(3, ToMicrons(v, units_, "MarginBottom"));
}

void TppPrinterSetup::SetCopies(int v) {
  // The same 1..9999 range as the bounds given for Copies in the property table.
  if (v < 1 || v > 9999) throw EConvertError(Format(N_("%d is not a valid number of copies"), v));
  copies_ = v;
}

void TppPrinterSetup::Assign(const TPersistent& source) {
  // Another printer setup is copied property by property through the table; any other source goes
  // to the base Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
