// TppPrintedBand: a band as it was printed for one record, for devices that keep the data
// rather than the drawing (spreadsheets, delimited text). A value the page engine fills and
// hands to the publisher; it is valid only during the call.
#pragma once

#include <string>
#include <vector>

#include "render/page.h"

namespace zorv {

// A group's header prints as the group starts (not again where it is reprinted on a following
// page), its footer as it ends.
enum class TppPrintedBandKind {
  bkTitle,
  bkHeader,
  bkDetail,
  bkSummary,
  bkGroupHeader,
  bkGroupFooter
};

// What a printed value is, beyond its text.
enum class TppCellKind { ckText, ckNumber, ckDate, ckTime, ckDateTime };

// One text component as printed. Text is what the page shows (UTF-8, display format applied);
// Number holds the value for numbers and dates (days since 1899-12-30, the time of day as the
// fraction); DisplayFormat is the component's format (platform text, empty for none).
struct TppPrintedCell {
  TppCellKind Kind = TppCellKind::ckText;
  std::string Text;
  double Number = 0;
  std::string DisplayFormat;
  bool Bold = false;
  render::TMicrons Left = 0;  // within the band
  render::TMicrons Top = 0;
  render::TMicrons Width = 0;
  // The data field a data-bound text prints (platform text), else the component's name.
  std::string Source;
};

struct TppPrintedBand {
  TppPrintedBandKind Kind = TppPrintedBandKind::bkDetail;
  int PageNo = 1;
  std::vector<TppPrintedCell> Cells;  // left to right (then top to bottom)
};

}  // namespace zorv
