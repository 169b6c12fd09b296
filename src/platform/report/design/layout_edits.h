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

enum class TAlignEdge { Lefts, HorizontalCentres, Rights, Tops, VerticalCentres, Bottoms };
enum class TSameSize { Width, Height };

ZORV_API void AlignComponents(const std::vector<TppComponent*>& components, TAlignEdge edge);
ZORV_API void MakeSameSize(const std::vector<TppComponent*>& components, TSameSize what);
// Last in their band's order: drawn over the others.
ZORV_API void BringToFront(const std::vector<TppComponent*>& components);
// First in their band's order: drawn under the others.
ZORV_API void SendToBack(const std::vector<TppComponent*>& components);
// Frees the components (their owner lets them go).
ZORV_API void DeleteComponents(const std::vector<TppComponent*>& components);

}  // namespace zorv
