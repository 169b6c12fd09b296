// SPDX-License-Identifier: Apache-2.0
// TppPrintedColumns: the columns of a data export (spreadsheet, delimited text). A value.
//
// The detail band's texts make the columns, one each, left to right, as wide as their boxes.
// The texts of other bands (headings above the columns, totals under them) go to the column
// whose span they overlap most, so a heading stands over its values.
#pragma once

#include <vector>

#include "core/export.h"
#include "report/devices/printed_band.h"

namespace zorv {

// The columns of a data export, set from the first detail band (see the outline above).
class ZORV_API TppPrintedColumns {
 public:
  // Whether the columns are set (a detail band has been printed).
  bool Known() const { return known_; }
  // Sets the columns from a detail band's cells, one each, left to right, replacing any set.
  void SetFromDetail(const TppPrintedBand& detail);
  // How many columns there are; 0 before they are set.
  int Count() const { return static_cast<int>(spans_.size()); }
  // The width of a column's box in micrometres (0 for a text as wide as what it prints).
  render::TMicrons Width(int column) const { return spans_[static_cast<size_t>(column)].Width; }

  // The column of each cell (given left to right): the one it overlaps most; a cell that
  // overlaps none, or only columns taken by a cell before it, takes the first free column to
  // the right of the cell before it, past the last column when none is left. Before the
  // columns are known, cells take columns 0, 1, 2 ... in order.
  std::vector<int> Place(const std::vector<TppPrintedCell>& cells) const;

 private:
  struct TSpan {
    render::TMicrons Left = 0;
    render::TMicrons Width = 0;
  };
  std::vector<TSpan> spans_;
  bool known_ = false;
};

}  // namespace zorv
