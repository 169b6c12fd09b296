// SPDX-License-Identifier: Apache-2.0

#include <algorithm>
#include <cmath>

#include "output/ink_map_p.h"

namespace zorv::render::detail {

// Sizes the strips as ceil(height / 24) + 1, the extra strip taking ink at the bottom edge: an
// 842-point page gets ceil(35.08) + 1 = 37 strips, and a negative or zero height gets one.
void TInkMap::Begin(double page_height, double margin) {
  active_ = true;
  margin_ = margin;
  const double strips = std::ceil(std::max(page_height, 0.0) / kStripHeight) + 1;
  // Kept from page to page with their capacity: a document's pages are alike.
  strips_.resize(static_cast<size_t>(std::min(strips, 100000.0)));
  // Empties any boxes left from the previous page while keeping the strips' capacity.
  Clear();
}

void TInkMap::Clear() {
  for (std::vector<TRect>& strip : strips_) strip.clear();
}

void TInkMap::End() { active_ = false; }

size_t TInkMap::Strip(double y) const {
  const double strip = std::floor(y / kStripHeight);
  if (!(strip > 0)) return 0;  // also NaN
  // Strip is only reached while active, after Begin has made at least one strip, so size() - 1
  // cannot wrap; anything below the page falls into the last strip.
  return std::min(static_cast<size_t>(std::min(strip, 1e9)), strips_.size() - 1);
}

void TInkMap::Add(TRect ink) {
  if (!active_) return;
  const TRect widened{ink.X0 - margin_, ink.Y0 - margin_, ink.X1 + margin_, ink.Y1 + margin_};
  const size_t last = Strip(widened.Y1);
  // A box spanning several strips is stored in each: Y0 10 and Y1 50 go into strips 0, 1 and 2.
  for (size_t s = Strip(widened.Y0); s <= last; ++s) strips_[s].push_back(widened);
}

bool TInkMap::Touches(TRect box) const {
  if (!active_) return true;
  const size_t last = Strip(box.Y1);
  for (size_t s = Strip(box.Y0); s <= last; ++s) {
    for (const TRect& ink : strips_[s]) {
      // The margin is already in the stored boxes, and the comparisons are strict, so boxes that
      // only share an edge do not touch.
      if (ink.X0 < box.X1 && box.X0 < ink.X1 && ink.Y0 < box.Y1 && box.Y0 < ink.Y1) return true;
    }
  }
  return false;
}

}  // namespace zorv::render::detail
