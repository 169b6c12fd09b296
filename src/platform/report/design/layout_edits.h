// SPDX-License-Identifier: Apache-2.0
// The design page's edits of several components at once, on the report model: align, make
// the same size, bring to front or send to back (the band's order is the drawing order), and
// delete. Each takes the components in the order they were selected; the first is the one the
// others follow.
#pragma once

#include <vector>

#include "core/export.h"

namespace zorv {
class TppComponent;

// The line the components are aligned on: an edge or the centre line of the first, on one
// axis.
enum class TAlignEdge { Lefts, HorizontalCentres, Rights, Tops, VerticalCentres, Bottoms };
// Which of the first component's dimensions the others take.
enum class TSameSize { Width, Height };

// Moves each component along one axis so that its edge or centre lies on the first one's;
// sizes stay. Fewer than two components: nothing moves.
ZORV_API void AlignComponents(const std::vector<TppComponent*>& components, TAlignEdge edge);
// Gives each component the first one's width or height; positions stay. Fewer than two
// components: nothing changes.
ZORV_API void MakeSameSize(const std::vector<TppComponent*>& components, TSameSize what);
// Last in their band's order: drawn over the others.
ZORV_API void BringToFront(const std::vector<TppComponent*>& components);
// First in their band's order: drawn under the others.
ZORV_API void SendToBack(const std::vector<TppComponent*>& components);
// Frees the components (their owner lets them go).
ZORV_API void DeleteComponents(const std::vector<TppComponent*>& components);

}  // namespace zorv
