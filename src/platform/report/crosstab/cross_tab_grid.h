// SPDX-License-Identifier: Apache-2.0
// TppCrossTabGrid: a computed crosstab as the table it prints: heading rows on top (a row per
// column dimension, and a row of value captions when there are several values or no column
// dimension), heading columns at the left (a column per row dimension), a cell per row, column
// and value, a total column per value at the right, a total row at the bottom. Both the pages
// and the devices that keep data read it. A value; its size is the crosstab's cells.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"

namespace zorv {

class TppCrossTabMatrix;

// One cell of the table.
struct ZORV_API TppCrossTabGridCell {
  std::string Text;  // UTF-8
  // A heading shows its text only where its run of equal keys starts; pages show it again
  // at the top of each page (Text always holds it).
  bool RunStart = true;
  bool Heading = false;  // a heading row's or column's cell
  bool Total = false;    // a cell of a total row or column
  // Whether the cell holds a number (Number, and its formatted Text): not where the matrix has
  // no value (see TppCrossTabMatrix::Value).
  bool HasNumber = false;
  double Number = 0;
  int Value = -1;  // the value a number cell shows (its format), else -1
};

// A crosstab's table, row by row.
struct ZORV_API TppCrossTabGrid {
  int HeaderRows = 0;      // the heading rows at the top
  int HeadingColumns = 0;  // the heading columns at the left: one per row dimension, at least 1
  int Columns = 0;         // all of them, headings included
  std::vector<std::vector<TppCrossTabGridCell>> Rows;  // the heading rows first
  std::vector<std::string> ValueFormats;               // by a cell's Value: its display format
};

// Lays the matrix out as its table, with every number formatted (by its value's
// DisplayFormat) and every text turned to UTF-8.
ZORV_API TppCrossTabGrid BuildCrossTabGrid(const TppCrossTabMatrix& matrix);

}  // namespace zorv
