// SPDX-License-Identifier: Apache-2.0
// Outline: column widths; slices of columns across; runs of rows down; drawing one block (the
// heading rows and columns, then the cells), a run of equal headings as one framed cell.

#include "report/crosstab/cross_tab_pages.h"

#include <algorithm>

#include "render/text_metrics.h"
#include "report/crosstab/cross_tab_grid.h"

namespace zorv {

namespace {

using render::TMicrons;

// Subtracted on both sides of a cell's text box in Cell, and added twice to each heading column's
// measured width in CrossTabColumnWidths.
constexpr TMicrons kPadding = 1000;  // text from the cell's frame
constexpr TMicrons kFrameWeight = 100;
constexpr TColor kFrame = 0x00A0A0A0;
constexpr TColor kHeadingFill = 0x00EBEBEB;
constexpr TColor kTotalFill = 0x00F5F5F5;

// One page's piece of the table. Draw always adds the heading rows itself, so FirstRow and EndRow
// name body rows only. Columns holds the heading columns followed by one slice.
struct TBlock {
  int FirstRow, EndRow;      // body rows [FirstRow, EndRow) of the grid
  std::vector<int> Columns;  // the grid's columns drawn, left to right
};

// Turns a block into draw operations below a given top. It keeps references to the grid, the look
// and the widths, so all three must outlive it; in PourCrossTab they are locals of the same call.
class TDrawer {
 public:
  TDrawer(const TppCrossTabGrid& grid, const TppCrossTabLook& look,
          const std::vector<TMicrons>& widths)
      : grid_(grid), look_(look), widths_(widths) {
    // Measured once, in the regular font: the height given to each cell's text box, which is then
    // centred in its row.
    line_height_ = render::MeasureText(look.Font, "").Height;
    bold_ = look.Font;
    bold_.Style.Include(TFontStyle::fsBold);
  }

  // Row i of the list (heading rows first, then the block's body rows) is drawn at top + i *
  // CellHeight. Columns are drawn left to right from look.Left, each as wide as its width. Runs of
  // equal headings are merged into single cells.
  void Draw(const TBlock& block, TMicrons top, std::vector<render::TDrawOp>& ops) const {
    const TMicrons h = look_.CellHeight;
    // Each drawn column's left edge.
    std::vector<TMicrons> lefts;
    // After this loop x is the right edge of the last drawn column, which a column-heading run
    // reaching the end uses.
    TMicrons x = look_.Left;
    for (int c : block.Columns) {
      lefts.push_back(x);
      x += widths_[static_cast<size_t>(c)];
    }
    // The grid rows drawn: the heading rows, then the block's body rows.
    std::vector<int> rows;
    for (int r = 0; r < grid_.HeaderRows; ++r) rows.push_back(r);
    for (int r = block.FirstRow; r < block.EndRow; ++r) rows.push_back(r);
    const int n = static_cast<int>(block.Columns.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = grid_.Rows[static_cast<size_t>(rows[i])];
      const bool heading_row = rows[i] < grid_.HeaderRows;
      const TMicrons y = top + static_cast<TMicrons>(i) * h;
      for (int k = 0; k < n; ++k) {
        const int c = block.Columns[static_cast<size_t>(k)];
        const TppCrossTabGridCell& cell = row[static_cast<size_t>(c)];
        const bool heading_column = c < grid_.HeadingColumns;
        if (heading_row && !heading_column) {
          // A run of equal column headings across: one cell as wide as the run.
          if (!cell.RunStart && k > 0) continue;
          int end = k + 1;
          while (end < n &&
                 !row[static_cast<size_t>(block.Columns[static_cast<size_t>(end)])].RunStart &&
                 block.Columns[static_cast<size_t>(end)] >= grid_.HeadingColumns) {
            ++end;
          }
          const TMicrons right = end < n ? lefts[static_cast<size_t>(end)] : x;
          Cell(cell, {lefts[static_cast<size_t>(k)], y, right - lefts[static_cast<size_t>(k)], h},
               ops, render::THAlign::Center);
          continue;
        }
        if (!heading_row && heading_column) {
          // A run of equal row headings down: one cell as tall as the run on this page.
          if (!cell.RunStart && i > static_cast<size_t>(grid_.HeaderRows)) continue;
          size_t end = i + 1;
          while (end < rows.size() &&
                 !grid_.Rows[static_cast<size_t>(rows[end])][static_cast<size_t>(c)].RunStart) {
            ++end;
          }
          Cell(cell,
               {lefts[static_cast<size_t>(k)], y, widths_[static_cast<size_t>(c)],
                static_cast<TMicrons>(end - i) * h},
               ops);
          continue;
        }
        // Value cells, and the corner cells where heading rows meet heading columns, take exactly
        // one row and one column.
        Cell(cell, {lefts[static_cast<size_t>(k)], y, widths_[static_cast<size_t>(c)], h}, ops);
      }
    }
  }

 private:
  void Cell(const TppCrossTabGridCell& cell, render::TBox box, std::vector<render::TDrawOp>& ops,
            render::THAlign align = render::THAlign::Left) const {
    // Every cell gets a framed rectangle; a heading fill takes precedence over a total fill. A
    // text operation follows only when there is text.
    render::TRectOp& frame = std::get<render::TRectOp>(ops.emplace_back(render::TRectOp{}));
    frame.Box = box;
    frame.Fill = cell.Heading ? kHeadingFill : cell.Total ? kTotalFill : clNone;
    frame.Pen = kFrame;
    frame.Weight = kFrameWeight;
    if (cell.Text.empty()) return;
    render::TTextOp& text = std::get<render::TTextOp>(ops.emplace_back(render::TTextOp{}));
    // The text box is one line tall and centred within the first CellHeight of the box, so a tall
    // merged row heading shows its text in its top row. With CellHeight 6350 and a line of 4000,
    // it sits 1175 below the top.
    const TMicrons lines = std::min(box.Height, line_height_);
    text.Box = {box.Left + kPadding, box.Top + (std::min(box.Height, look_.CellHeight) - lines) / 2,
                std::max<TMicrons>(box.Width - 2 * kPadding, 0), lines};
    text.Text = cell.Text;
    text.Font = cell.Total || cell.Heading ? bold_ : look_.Font;
    // Numbers are right-aligned whatever align says. Column headings are centred; everything else
    // is left-aligned.
    text.Align = cell.HasNumber ? render::THAlign::Right : align;
  }

  const TppCrossTabGrid& grid_;
  const TppCrossTabLook& look_;
  const std::vector<TMicrons>& widths_;
  TMicrons line_height_ = 0;
  render::TFontSpec bold_;
};

}  // namespace

// Each heading column is measured in bold over every grid row, heading rows included. The c <
// grid.Columns bound guards against HeadingColumns exceeding the column count.
std::vector<TMicrons> CrossTabColumnWidths(const TppCrossTabGrid& grid,
                                           const TppCrossTabLook& look) {
  std::vector<TMicrons> widths(static_cast<size_t>(grid.Columns), look.CellWidth);
  render::TFontSpec bold = look.Font;
  bold.Style.Include(TFontStyle::fsBold);
  for (int c = 0; c < grid.HeadingColumns && c < grid.Columns; ++c) {
    TMicrons widest = 0;
    for (const auto& row : grid.Rows) {
      const std::string& text = row[static_cast<size_t>(c)].Text;
      if (!text.empty()) widest = std::max(widest, render::MeasureText(bold, text).Width);
    }
    // A column's width is never below half CellWidth. For example, a widest text of 20000 gives
    // 20000 + 2000 + 200 = 22200, which beats the 12700 floor from a CellWidth of 25400.
    widths[static_cast<size_t>(c)] = std::max(widest + 2 * kPadding + 200, look.CellWidth / 2);
  }
  return widths;
}

int PourCrossTab(const TppCrossTabGrid& grid, const TppCrossTabLook& look, TppPageFlow& flow) {
  const std::vector<TMicrons> widths = CrossTabColumnWidths(grid, look);
  const TDrawer drawer(grid, look, widths);
  // At least 1 so that the division computing fit cannot be by zero.
  const TMicrons h = std::max<TMicrons>(look.CellHeight, 1);
  const TMicrons header = static_cast<TMicrons>(grid.HeaderRows) * h;
  const int heading_columns = std::min(grid.HeadingColumns, grid.Columns);

  // Slices of the value columns across, each after the heading columns.
  TMicrons heading_width = 0;
  for (int c = 0; c < heading_columns; ++c) heading_width += widths[static_cast<size_t>(c)];
  const TMicrons room_across = std::max<TMicrons>(look.Right - look.Left - heading_width, 0);
  std::vector<std::vector<int>> slices;
  std::vector<int> slice;
  TMicrons used = 0;
  for (int c = heading_columns; c < grid.Columns; ++c) {
    const TMicrons w = widths[static_cast<size_t>(c)];
    // A column opens a new slice when it would overflow, but a slice always takes at least one
    // column, even one wider than the room. With room 60000 and columns of 25400, two fit (50800),
    // and the third would reach 76200, so it starts a new slice.
    if (!slice.empty() && used + w > room_across) {
      slices.push_back(std::move(slice));
      slice.clear();
      used = 0;
    }
    slice.push_back(c);
    used += w;
  }
  // With no value columns, one empty slice is still added so the heading columns and rows print
  // once.
  if (!slice.empty() || slices.empty()) slices.push_back(std::move(slice));

  int pages = 0;
  const int first_body = grid.HeaderRows;
  const int end_body = static_cast<int>(grid.Rows.size());
  for (size_t s = 0; s < slices.size(); ++s) {
    if (s > 0) {
      flow.NewPage();
      ++pages;
    }
    TBlock block;
    for (int c = 0; c < heading_columns; ++c) block.Columns.push_back(c);
    block.Columns.insert(block.Columns.end(), slices[s].begin(), slices[s].end());
    int r = first_body;
    // A do-while loop so that the headings print even when there are no body rows.
    do {
      TMicrons room = flow.Bottom() - flow.Y();
      // A new page is begun only when the headings plus one row don't fit and Y is below the page
      // top; at the top, a new page would give no more room.
      if (room < header + h && flow.Y() > flow.Top()) {
        flow.NewPage();
        ++pages;
        room = flow.Bottom() - flow.Y();
      }
      // A page holds the headings and at least one row, whatever its room.
      const int fit = std::max(1, static_cast<int>((room - header) / h));
      block.FirstRow = r;
      block.EndRow = std::min(end_body, r + fit);
      // In a counting pass Ops is null, but Y still advances and pages still break, so the page
      // count matches the drawing pass.
      if (std::vector<render::TDrawOp>* ops = flow.Ops()) drawer.Draw(block, flow.Y(), *ops);
      flow.Advance(header + static_cast<TMicrons>(block.EndRow - block.FirstRow) * h);
      r = block.EndRow;
      // Pages break only between runs, so after the last run Y stays just below the last row.
      if (r < end_body) {
        flow.NewPage();
        ++pages;
      }
    } while (r < end_body);
  }
  return pages;
}

}  // namespace zorv
