// SPDX-License-Identifier: Apache-2.0
// Distributing components: the outermost two stay, the others move so that the gaps between
// neighbours are equal (left to right, or top to bottom, by their positions). Like the other
// layout edits (layout_edits.h) it works on the report model, for the designer window and the
// scripted designer alike.
#pragma once

#include <vector>

#include "core/export.h"

namespace zorv {
class TppComponent;

// Along which axis: left to right by the components' left edges, or top to bottom by their
// tops.
enum class TDistribution { Horizontally, Vertically };

// Fewer than three components stay where they are. Overlapping components get a negative gap,
// the same for each. Remainders of micrometres go to the first gaps, one each.
ZORV_API void DistributeComponents(const std::vector<TppComponent*>& components, TDistribution how);

}  // namespace zorv
