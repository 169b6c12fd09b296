// SPDX-License-Identifier: Apache-2.0
// Not part of the API: where a page has ink so far, for the painter to tell whether a fill in
// the paper's own white can show.
//
// A white box on white paper changes no pixel unless something drawn before it lies under it,
// or shares a pixel with it at its edges. The map holds the boxes of what was drawn, widened
// by a margin of at least a pixel, in horizontal strips so that a check looks only at the
// boxes near the box in question. Lengths are in points, the painter's user space.
#pragma once

#include <vector>

namespace zorv::render::detail {

// Owned by one painter; a value. Inactive until Begin, and again after End: while inactive,
// every box counts as touching ink, so nothing is skipped where the paper is not known.
class TInkMap {
 public:
  struct TRect {
    double X0, Y0, X1, Y1;  // X0 <= X1, Y0 <= Y1
  };

  // Starts a page of white paper this many points high; margin is how far from ink a box must
  // stay to leave every pixel it shares with that ink untouched.
  void Begin(double page_height, double margin);
  // Forgets what was added, staying on the page.
  void Clear();
  void End();

  // Something was drawn within this box.
  void Add(TRect ink);
  // Whether the box comes within the margin of anything added since Begin (always, inactive).
  bool Touches(TRect box) const;

 private:
  static constexpr double kStripHeight = 24;  // points: a table row or two

  // The strips a vertical extent falls in, clamped to the page's.
  size_t Strip(double y) const;

  bool active_ = false;
  double margin_ = 0;
  std::vector<std::vector<TRect>> strips_;  // boxes already widened by the margin
};

}  // namespace zorv::render::detail
