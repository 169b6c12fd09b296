// SPDX-License-Identifier: Apache-2.0
#include "report/design/alignment_guides.h"

#include <algorithm>
#include <cstdlib>

namespace zorv {

namespace {

// Sorted order lets Nearest binary-search; a line that two neighbours share, such as a common
// edge, is kept once.
void SortUnique(std::vector<TMicrons>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The line of lines nearest one of own (start, centre, end), and by how much own must move to
// reach it; none within tolerance gives nothing.
struct TNearest {
  bool Found = false;
  TMicrons Line = 0;
  TMicrons Shift = 0;
};

TNearest Nearest(const std::vector<TMicrons>& lines, TMicrons start, TMicrons size,
                 TMicrons tolerance) {
  TNearest best;
  const TMicrons own[] = {start, start + size / 2, start + size};
  for (TMicrons at : own) {
    auto it = std::lower_bound(lines.begin(), lines.end(), at);
    // At the first line there is none below, so the second candidate becomes end and is skipped.
    for (auto candidate : {it, it == lines.begin() ? lines.end() : it - 1}) {
      if (candidate == lines.end()) continue;
      const TMicrons shift = *candidate - at;
      if (std::abs(shift) > tolerance) continue;
      if (!best.Found || std::abs(shift) < std::abs(best.Shift)) best = {true, *candidate, shift};
    }
  }
  return best;
}

}  // namespace

TAlignmentGuides::TAlignmentGuides(const std::vector<render::TBox>& neighbours) {
  // Each neighbour adds three lines to each axis before duplicates are removed.
  xs_.reserve(neighbours.size() * 3);
  ys_.reserve(neighbours.size() * 3);
  for (const render::TBox& b : neighbours) {
    xs_.insert(xs_.end(), {b.Left, b.Left + b.Width / 2, b.Left + b.Width});
    ys_.insert(ys_.end(), {b.Top, b.Top + b.Height / 2, b.Top + b.Height});
  }
  SortUnique(xs_);
  SortUnique(ys_);
}

TGuideSnap TAlignmentGuides::Snap(const render::TBox& box, TMicrons dx, TMicrons dy,
                                  TMicrons tolerance) const {
  // Nearest is given the box already moved by dx, so its shift is added to dx: Left 100, Width 40,
  // dx 10 and a line at 152 with tolerance 5 give Dx 12 and GuideX 152, the end 150 moving 2.
  TGuideSnap snap{dx, dy, std::nullopt, std::nullopt};
  const TNearest x = Nearest(xs_, box.Left + dx, box.Width, tolerance);
  if (x.Found) {
    snap.Dx = dx + x.Shift;
    snap.GuideX = x.Line;
  }
  const TNearest y = Nearest(ys_, box.Top + dy, box.Height, tolerance);
  if (y.Found) {
    snap.Dy = dy + y.Shift;
    snap.GuideY = y.Line;
  }
  return snap;
}

}  // namespace zorv
