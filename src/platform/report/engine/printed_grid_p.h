// SPDX-License-Identifier: Apache-2.0
// Not part of the API: a crosstab's or chart's table as printed bands, for the devices that keep
// data: a band per row of it, a cell per column, numbers as numbers.
#pragma once

#include <vector>

#include "report/crosstab/cross_tab_grid.h"
#include "report/devices/printed_band.h"

namespace zorv::engine {

std::vector<TppPrintedBand> GridBands(int report_no, int level, int page_no,
                                      const TppCrossTabGrid& grid);

}  // namespace zorv::engine
