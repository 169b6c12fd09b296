// SPDX-License-Identifier: Apache-2.0
#include <algorithm>

#include "render/text_metrics.h"
#include "report/engine/band_layout_p.h"

namespace zorv::engine {

TMicrons TBandLayout::LayOut(const TBandPlan& plan, std::vector<TPiece>& pieces) {
  pieces.clear();
  pieces.reserve(plan.Items.size());
  // Nothing measured: each piece keeps its planned top and height, and the band keeps its height.
  if (!plan.HasStretch && !plan.HasShift) {  // nothing grows or moves
    for (size_t i = 0; i < plan.Items.size(); ++i) {
      pieces.push_back({static_cast<int>(i), plan.Items[i].Top, plan.Items[i].Height});
    }
    return plan.Height;
  }
  TBandLayout layout(plan);
  // Growth must be known first, because a shift adds the growth of the item it follows.
  layout.Grow();
  if (plan.HasShift) layout.Shift();
  return layout.Place(pieces);
}

TBandLayout::TBandLayout(const TBandPlan& plan)
    : plan_(plan), grow_(plan.Items.size(), 0), shift_(plan.Items.size(), 0) {}

void TBandLayout::Grow() {
  for (size_t i = 0; i < plan_.Items.size(); ++i) {
    const TItem& item = plan_.Items[i];
    if (item.Stretch) {
      TMicrons need = render::MeasureWrappedText(item.Font, item.Text, item.Width).Height;
      // Never negative: a text that needs less than its height keeps its height. A need of 12000
      // on 10000 gives 2000.
      grow_[i] = std::max(0, need - item.Height);
    }
  }
}

void TBandLayout::ShiftAll() {
  const size_t n = plan_.Items.size();
  // 0 means unvisited, 1 in progress, 2 done. Meeting an item still in progress returns 0, so a
  // cycle ends with no shift instead of recursing forever.
  std::vector<char> state(n, 0);
  auto shift_of = [&](auto& self, size_t i) -> TMicrons {
    if (state[i] == 2) return shift_[i];
    if (state[i] == 1) return 0;
    state[i] = 1;
    const TItem& item = plan_.Items[i];
    TMicrons s = 0;
    if (item.ShiftTo >= 0) {
      const auto j = static_cast<size_t>(item.ShiftTo);
      // Follows item j's shift plus its growth: j shifted 500 and grown 2000 gives 2500. ShiftTo
      // is checked before Region.
      s = self(self, j) + grow_[j];
    } else if (item.Region >= 0) {
      // A member moves by its region's shift only, not by the region's growth.
      s = self(self, static_cast<size_t>(item.Region));
    }
    shift_[i] = s;
    state[i] = 2;
    return s;
  };
  // The lambda receives itself as self, since it cannot name itself.
  for (size_t i = 0; i < n; ++i) shift_of(shift_of, i);
}

void TBandLayout::Shift() {
  ShiftAll();
  // A region grows to hold its members as they now stand; what shifts relative to a region
  // moves by that growth, so shifts are worked out again after.
  const size_t n = plan_.Items.size();
  bool regions_grew = false;
  for (size_t r = 0; r < n; ++r) {
    if (plan_.Items[r].Kind != TKind::Region) continue;
    const TMicrons bottom = plan_.Items[r].Top + shift_[r] + plan_.Items[r].Height;
    for (size_t m = 0; m < n; ++m) {
      if (plan_.Items[m].Region != static_cast<int>(r)) continue;
      const TMicrons member_bottom =
          plan_.Items[m].Top + shift_[m] + plan_.Items[m].Height + grow_[m];
      // Grows the region by the most any member overhangs its bottom: a bottom of 20000 and a
      // member bottom of 23000 gives 3000. It never shrinks below the growth already set.
      grow_[r] = std::max(grow_[r], member_bottom - bottom);
    }
    regions_grew = regions_grew || grow_[r] > 0;
  }
  // ShiftAll starts with fresh states, so every shift is recomputed with the regions' new growth.
  if (regions_grew) ShiftAll();
}

TMicrons TBandLayout::Place(std::vector<TPiece>& pieces) const {
  const size_t n = plan_.Items.size();
  TMicrons extra = 0;
  for (size_t i = 0; i < n; ++i) {
    // Lines are left out, so extra comes only from non-line items.
    if (plan_.Items[i].Kind != TKind::Line) extra = std::max(extra, shift_[i] + grow_[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    const TItem& item = plan_.Items[i];
    TPiece p{static_cast<int>(i), item.Top + shift_[i], item.Height + grow_[i]};
    // A graphic reaching the bottom stretches by extra to keep its gap to the band's bottom.
    if (item.Kind == TKind::Graphic && item.ReachesBottom) p.Height += extra;
    if (item.Kind == TKind::Line && item.ReachesBottom && extra > 0) {
      // A bottom line moves down by extra, a top line stays put, and lines in other positions
      // stretch.
      if (item.Position == TppLinePosition::lpBottom) {
        p.Top += extra;
      } else if (item.Position != TppLinePosition::lpTop) {
        p.Height += extra;
      }
    }
    pieces.push_back(p);
  }
  // A planned height of 30000 with an extra of 3000 gives 33000.
  return plan_.Height + extra;
}

TMicrons TLineHeights::Of(const render::TFontSpec& font) {
  for (const auto& [spec, height] : heights_) {
    if (spec == font) return height;
  }
  // Measures an empty text for a font not yet in the list. Later calls find the stored height by a
  // linear search.
  TMicrons h = render::MeasureText(font, "").Height;
  heights_.emplace_back(font, h);
  return h;
}

}  // namespace zorv::engine
