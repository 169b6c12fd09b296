// SPDX-License-Identifier: Apache-2.0
// A chart as draw operations in its box: texts stay texts (title, legend, axis titles, tick
// and value labels), everything else is vectors (paths for bars, areas, lines, points and
// slices; lines for axes and gridlines).
//
// The chart's kind follows its first series: a pie draws the first series as slices (a
// legend entry per label); a horizontal bar turns the chart (every series as horizontal bars);
// otherwise every series draws on one value axis over the labels of all series: bars side by
// side (or, Stacked, on each other: positive values up from zero, negative down), lines,
// areas and points. Series without a colour take the palette's colour of their place, chosen
// so that neighbours stay apart printed in grey.
#pragma once

#include <vector>

#include "core/export.h"
#include "core/font.h"
#include "render/page.h"

namespace zorv {

class TppChart;
class TppChartData;

// The palette's colour for place i (repeats after its length).
ZORV_API TColor ChartPaletteColor(int index);

// Appends the chart's drawing of data, laid out in box (micrometres, on the page), to ops;
// nothing when data has no series or the box has no room for a plot.
ZORV_API void AppendChartOps(const TppChart& chart, const TppChartData& data,
                             const render::TBox& box, std::vector<render::TDrawOp>& ops);

}  // namespace zorv
