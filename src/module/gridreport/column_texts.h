// SPDX-License-Identifier: Apache-2.0
// The texts the standard after-load handler (ZorvUser_Std_AfterLoad) lays into a report that
// has just loaded: one data-bound text per column of a host's grid. Built apart from the
// manager object, so that they can be laid into any report.
#pragma once

#include "core/component.h"
#include "report/report.h"
#include "ui/db_grid.h"

namespace zorv::gridreport {

inline constexpr const char* kNoDetailBandMessage = "Can not find detail band";

// Sets report's units to millimetres and adds to its detail band one data-bound text per
// column of grid, in grid order, owned by owner and unnamed: bound to the report's own
// DataPipeline (none when it has none) and the column's field, the text of column i at
// 30 * i mm, at the top, 5 * (i + 1) mm wide, in a pseudo-random colour 0..9999. The detail
// band is the first band whose class is TppDetailBand itself, by name. Returns false, adding
// nothing, when there is none.
bool LayGridColumns(TppReport& report, TComponent& owner, const TCustomDBGrid& grid);

}  // namespace zorv::gridreport
