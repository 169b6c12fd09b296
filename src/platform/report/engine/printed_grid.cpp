// SPDX-License-Identifier: Apache-2.0
#include <string>

#include "report/engine/printed_grid_p.h"

namespace zorv::engine {

// Builds one printed band per grid row: rows before HeaderRows become group headers, the rest
// summaries. A single band object is reused, so its cells are cleared each row, and it is copied
// into the result.
std::vector<TppPrintedBand> GridBands(int report_no, int level, int page_no,
                                      const TppCrossTabGrid& grid) {
  std::vector<TppPrintedBand> bands;
  TppPrintedBand band;
  band.ReportNo = report_no;
  band.Level = level;
  band.PageNo = page_no;
  for (size_t r = 0; r < grid.Rows.size(); ++r) {
    const bool heading = static_cast<int>(r) < grid.HeaderRows;
    band.Kind = heading ? TppPrintedBandKind::bkGroupHeader : TppPrintedBandKind::bkSummary;
    band.Cells.clear();
    for (size_t c = 0; c < grid.Rows[r].size(); ++c) {
      const TppCrossTabGridCell& cell = grid.Rows[r][c];
      TppPrintedCell& out = band.Cells.emplace_back();
      out.Text = cell.Text;
      out.Kind = cell.HasNumber ? TppCellKind::ckNumber : TppCellKind::ckText;
      out.Number = cell.Number;
      out.Bold = cell.Heading || cell.Total;
      // Columns are placed 1000 microns apart by index, so the third column (c = 2) sits at 2000.
      out.Left = static_cast<render::TMicrons>(c) * 1000;
      // Source and Field are named after the 1-based column, so c = 0 gives "crosstab column 1".
      out.Source = "crosstab column " + std::to_string(c + 1);
      out.Field = out.Source;
      // A cell's Value indexes ValueFormats. A negative or out-of-range index leaves the display
      // format empty.
      if (cell.Value >= 0 && static_cast<size_t>(cell.Value) < grid.ValueFormats.size()) {
        out.DisplayFormat = grid.ValueFormats[static_cast<size_t>(cell.Value)];
      }
    }
    bands.push_back(band);
  }
  return bands;
}

}  // namespace zorv::engine
