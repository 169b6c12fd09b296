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

// What Snap gives: the move to make and the lines it meets, in microns, in the boxes'
// coordinates.
struct ZORV_API TGuideSnap {
  // The move, horizontal and vertical, with each axis that found a guide snapped to it.
  TMicrons Dx = 0;
  TMicrons Dy = 0;
  // The vertical and the horizontal line the box now touches; none for an axis that met none.
  std::optional<TMicrons> GuideX;
  std::optional<TMicrons> GuideY;
};

// The lines a dragged component may line up with: each neighbour's edges and centre on both
// axes. Made once when the drag starts and asked on every move.
class ZORV_API TAlignmentGuides {
 public:
  // No neighbours: Snap leaves every move as it is.
  TAlignmentGuides() = default;
  // The lines of the boxes the dragged one may line up with (not the dragged box itself), in
  // microns.
  explicit TAlignmentGuides(const std::vector<render::TBox>& neighbours);

  // Where box lands moved by (dx, dy): an axis whose lines come within tolerance of a
  // neighbour's moves onto it; another keeps dx or dy as given.
  TGuideSnap Snap(const render::TBox& box, TMicrons dx, TMicrons dy, TMicrons tolerance) const;

 private:
  std::vector<TMicrons> xs_;  // sorted, each once
  std::vector<TMicrons> ys_;
};

}  // namespace zorv
