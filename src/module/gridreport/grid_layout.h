// SPDX-License-Identifier: Apache-2.0
// The tabular layout generated from a host's data grid: a centred title, a row of column
// headings, one detail row per record of the grid's data source, every cell framed by lines,
// and a right-aligned summary. The printed columns keep the proportions of their pixel widths
// in the grid and together span 180 mm on portrait A4.
//
// Units: the report is set to millimetres, so band heights are millimetres. Every component's
// Left, Top, Width and Height are set before its Band, while it is still in inches, from
// millimetres times the single-precision factor kMmToInch; the column geometry is worked out
// in double precision and handed over as single.
#pragma once

#include <memory>
#include <vector>

#include "core/component.h"
#include "report/dataview/bde_pipeline.h"
#include "report/report.h"
#include "ui/db_grid.h"
#include "zorv/grid_print_request.h"

namespace zorv::gridreport {

// The width of the printed table, and of the area the title is centred on and the summary
// ends at, in millimetres.
inline constexpr double kTableWidthMm = 180;
inline constexpr double kPageAreaWidthMm = 200;

// The grid columns a request prints, in print order: for each entry of its column list, the
// grid column whose index (from 0) the entry holds; an entry may name a column twice. An empty
// list is first filled with the decimal index of every grid column, and stays so in the host's
// list. Raises Exception naming a member the request lacks (grid, column list, a font),
// EConvertError for an entry that is not a decimal integer, EListError for an index the grid
// does not have, and Exception when the columns listed are 0 pixels wide in all.
std::vector<const TColumn*> PrintedColumns(const TGridPrintRequest& request);

// Throws away report's layout and generates the grid's table in its place, after checking the
// request as PrintedColumns does: when that raises, the report is left as it was. Bands and
// the page style are owned by band_owner; labels by the title band; lines and detail texts by
// the report. Returns the data pipeline over the grid's data source that the detail band and
// its texts read: owned by no component, so the caller keeps it alive while the report may
// print, and frees it after the report has let go of it (freeing it clears the report's
// references to it).
std::unique_ptr<TppBDEPipeline> BuildGridLayout(TppReport& report, TComponent& band_owner,
                                                const TGridPrintRequest& request);

}  // namespace zorv::gridreport
