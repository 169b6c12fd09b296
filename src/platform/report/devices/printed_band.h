// SPDX-License-Identifier: Apache-2.0
// TppPrintedBand: a band as it was printed for one record, for devices that keep the data
// rather than the drawing (spreadsheets, delimited text). A value the page engine fills and
// hands to the publisher; it is valid only during the call. The bands of child reports come
// too, in print order: a subreport's bands follow the band of its parent that holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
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
struct ZORV_API TppPrintedCell {
  // What the value is, the text shown, the value of a number or date, and the display format
  // (see above).
  TppCellKind Kind = TppCellKind::ckText;
  std::string Text;
  double Number = 0;
  std::string DisplayFormat;
  // Whether the text's font is bold.
  bool Bold = false;
  // The component's box within the band: its left edge, its top and its width, micrometres.
  render::TMicrons Left = 0;
  render::TMicrons Top = 0;
  render::TMicrons Width = 0;
  // The data field a data-bound text prints (platform text), else the component's name.
  std::string Source;
  // The data field a data-bound text prints or a variable totals (platform text); empty for
  // labels and what a script computes. Texts of one field mean the same thing.
  std::string Field;
};

// One band as printed (see the outline above).
struct ZORV_API TppPrintedBand {
  TppPrintedBandKind Kind = TppPrintedBandKind::bkDetail;  // which band it is
  int PageNo = 1;                                          // the sheet it printed on, from 1
  // The report that printed it: 0 the main report, its child reports numbered from 1 in the
  // order the print prepares them (the same for every print of a child report).
  int ReportNo = 0;
  // How deep that report is: 0 for the main report, 1 for a child report of it, 2 for a
  // child's child...
  int Level = 0;
  // Its texts, left to right (then top to bottom).
  std::vector<TppPrintedCell> Cells;
  // A drawing that goes beside the cells, at its own size (the page's): a chart beside the
  // table of its data. Devices that keep data may show it as a picture.
  std::shared_ptr<const render::TPage> Picture;
};

}  // namespace zorv
