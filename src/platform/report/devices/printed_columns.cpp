// SPDX-License-Identifier: Apache-2.0

#include "report/devices/printed_columns.h"

#include <algorithm>

namespace zorv {

namespace {
// A text with no width still stands somewhere: at its left edge.
render::TMicrons Right(render::TMicrons left, render::TMicrons width) {
  // A width of 0 counts as 1 µm, so a text at 5000 µm with no width ends at 5001 and can still
  // overlap a column.
  return left + std::max<render::TMicrons>(width, 1);
}
}  // namespace

void TppPrintedColumns::SetFromDetail(const TppPrintedBand& detail) {
  spans_.clear();
  // One span per detail cell, in the order of its cells.
  for (const TppPrintedCell& cell : detail.Cells) spans_.push_back({cell.Left, cell.Width});
  known_ = true;
}

std::vector<int> TppPrintedColumns::Place(const std::vector<TppPrintedCell>& cells) const {
  std::vector<int> out;
  out.reserve(cells.size());
  // Marks the columns used by earlier cells of this call, so no two cells share a column.
  std::vector<bool> taken(spans_.size(), false);
  int previous = -1;
  for (const TppPrintedCell& cell : cells) {
    int best = -1;
    render::TMicrons best_overlap = 0;
    if (known_) {
      for (size_t c = 0; c < spans_.size(); ++c) {
        const render::TMicrons overlap =
            std::min(Right(cell.Left, cell.Width), Right(spans_[c].Left, spans_[c].Width)) -
            std::max(cell.Left, spans_[c].Left);
        // Strictly greater, so a tie goes to the leftmost column and an overlap of 0 or less never
        // picks one.
        if (overlap > best_overlap) {
          best = static_cast<int>(c);
          best_overlap = overlap;
        }
      }
    }
    if (best < 0 || taken[static_cast<size_t>(best)]) {
      // Falls back to the first free column after the previous cell's: previous 2 with column 3
      // taken gives 4.
      best = previous + 1;
      while (best < static_cast<int>(taken.size()) && taken[static_cast<size_t>(best)]) ++best;
    }
    // Past the last column, the marks grow: with 3 columns all taken, the cell gets column 3.
    if (best >= static_cast<int>(taken.size())) taken.resize(static_cast<size_t>(best) + 1, false);
    taken[static_cast<size_t>(best)] = true;
    out.push_back(best);
    previous = best;
  }
  return out;
}

}  // namespace zorv
