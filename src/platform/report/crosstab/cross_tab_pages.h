// SPDX-License-Identifier: Apache-2.0
// Pouring a crosstab's table onto pages. The table is cut into slices of columns that fit the
// page's width (the heading columns repeated in each) and, within a slice, into runs of rows
// that fit the room left on each page (the heading rows repeated on each); slices follow one
// another down first, then across, each slice from a new page.
#pragma once

#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv {

struct TppCrossTabGrid;

// The page engine seen from something that prints over several pages. Positions are on the
// page, micrometres.
class ZORV_API TppPageFlow {
 public:
  virtual render::TMicrons Y() const = 0;       // where the next piece goes
  virtual render::TMicrons Bottom() const = 0;  // the bottom of this page's body
  virtual render::TMicrons Top() const = 0;     // the top of this page's body
  // Ends the page; Y becomes the next page's body top.
  virtual void NewPage() = 0;
  // Moves Y down by dy.
  virtual void Advance(render::TMicrons dy) = 0;
  // Where this page's operations go; null when the pass only counts pages.
  virtual std::vector<render::TDrawOp>* Ops() = 0;

 protected:
  ~TppPageFlow() = default;
};

// How a table is drawn, and where across the page.
struct ZORV_API TppCrossTabLook {
  render::TFontSpec Font;              // every text; headings and totals in its bold
  render::TMicrons CellWidth = 25400;  // each value column
  render::TMicrons CellHeight = 6350;  // each row
  render::TMicrons Left = 0;           // the table's left edge on the page
  render::TMicrons Right = 0;          // the furthest its columns may reach
};

// The widths of the table's columns: heading columns as wide as their widest text (measured),
// value columns CellWidth.
ZORV_API std::vector<render::TMicrons> CrossTabColumnWidths(const TppCrossTabGrid& grid,
                                                            const TppCrossTabLook& look);

// Draws the table from flow's Y on, leaving Y below its last row. Returns the pages it began.
ZORV_API int PourCrossTab(const TppCrossTabGrid& grid, const TppCrossTabLook& look,
                          TppPageFlow& flow);

}  // namespace zorv
