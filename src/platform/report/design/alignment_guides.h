// SPDX-License-Identifier: Apache-2.0
// TAlignmentGuides: while a component is dragged, the lines of its neighbours it lines up
// with. Each neighbour gives three vertical lines (left edge, centre, right edge) and three
// horizontal ones (top, middle, bottom); the dragged box snaps, axis by axis, to the line
// nearest one of its own three within a tolerance. The lines are kept sorted, so a move costs
// a few binary searches however many neighbours there are.
#pragma once

#include <optional>
#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv {

using render::TMicrons;

struct ZORV_API TGuideSnap {
  TMicrons Dx = 0;  // the move, with each axis that found a guide snapped to it
  TMicrons Dy = 0;
  std::optional<TMicrons> GuideX;  // the vertical line the box now touches, if any
  std::optional<TMicrons> GuideY;  // the horizontal one
};

class ZORV_API TAlignmentGuides {
 public:
  TAlignmentGuides() = default;
  explicit TAlignmentGuides(const std::vector<render::TBox>& neighbours);

  // Where box lands moved by (dx, dy): an axis whose lines come within tolerance of a
  // neighbour's moves onto it; another keeps dx or dy as given.
  TGuideSnap Snap(const render::TBox& box, TMicrons dx, TMicrons dy, TMicrons tolerance) const;

 private:
  std::vector<TMicrons> xs_;  // sorted, each once
  std::vector<TMicrons> ys_;
};

}  // namespace zorv
