// SPDX-License-Identifier: Apache-2.0

#include "report/crosstab/cross_tab_grid.h"

#include <algorithm>

#include "core/exception.h"
#include "core/printable_text.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_matrix.h"
#include "report/display_format.h"

namespace zorv {

namespace {

// The heading of a dimension is its caption, or, when that is empty, the field or expression it
// reads, turned to printable UTF-8.
std::string DimensionCaption(const TppCrossTabDimension& d) {
  return PrintableUtf8(d.Caption().empty() ? d.Source() : d.Caption());
}

}  // namespace

// Reads the matrix only through its sorted accessors, so the first key or value asked for here
// sorts the matrix. The table returned holds only copied texts and numbers, and no reference back
// to the matrix.
TppCrossTabGrid BuildCrossTabGrid(const TppCrossTabMatrix& m) {
  const TppCrossTab& ct = m.CrossTab();
  const auto& row_dims = ct.RowDimensions();
  const auto& column_dims = ct.ColumnDimensions();
  const int nv = static_cast<int>(ct.Values().size());
  const int nr = m.RowCount();
  const int nc = m.ColumnCount();
  const int column_levels = static_cast<int>(column_dims.size());
  // With one value and at least one column dimension, the key row above each cell is enough, so
  // there is no captions row. With no column dimension, the captions row is the only heading row.
  const bool caption_row = nv > 1 || column_levels == 0;
  const std::string total = PrintableUtf8(ct.TotalCaption());

  TppCrossTabGrid g;
  g.HeaderRows = column_levels + (caption_row ? 1 : 0);
  g.HeadingColumns = std::max<int>(1, static_cast<int>(row_dims.size()));
  const bool total_column = ct.ShowRowTotals() && column_levels > 0;
  const bool total_row = ct.ShowColumnTotals() && !row_dims.empty();
  // Example: two row dimensions, three column keys, two values and a total column give 2 + (3 + 1)
  // * 2 = 10 columns.
  g.Columns = g.HeadingColumns + (nc + (total_column ? 1 : 0)) * nv;

  std::vector<std::string> value_captions;
  std::vector<std::string> value_formats;
  for (const auto& v : ct.Values()) {
    value_captions.push_back(PrintableUtf8(CrossTabValueCaption(*v)));
    value_formats.push_back(v->DisplayFormat());
  }
  g.ValueFormats = value_formats;

  // Heading rows.
  for (int level = 0; level < g.HeaderRows; ++level) {
    auto& row = g.Rows.emplace_back(static_cast<size_t>(g.Columns));
    for (auto& cell : row) cell.Heading = true;
    if (level == g.HeaderRows - 1) {
      // The row dimensions' captions sit on the lowest heading row, directly above their columns
      // of keys.
      for (size_t d = 0; d < row_dims.size(); ++d) row[d].Text = DimensionCaption(*row_dims[d]);
    }
    const bool captions = caption_row && level == g.HeaderRows - 1;
    for (int c = 0; c < nc; ++c) {
      for (int v = 0; v < nv; ++v) {
        // Each column key owns nv adjacent columns, one per value, in the values' order.
        auto& cell = row[static_cast<size_t>(g.HeadingColumns + c * nv + v)];
        if (captions) {
          cell.Text = value_captions[static_cast<size_t>(v)];
          continue;
        }
        const auto& keys = m.ColumnKeys(c);
        const auto& dim = *column_dims[static_cast<size_t>(level)];
        cell.Text = PrintableUtf8(CrossKeyText(keys[static_cast<size_t>(level)], dim.DateGrouping(),
                                               m.ColumnType(level), dim.DisplayFormat()));
        // A key cell starts a run at the very first column. At a key's first value column it
        // starts one when any key from the outermost level down to this one differs from the
        // previous column's. The other value columns of the same key continue the run. Example:
        // column keys (2023, Q1) then (2023, Q2) start no run at level 0, but do at level 1.
        bool same = c > 0 || v > 0;
        if (v == 0 && c > 0) {
          const auto& before = m.ColumnKeys(c - 1);
          for (int l = 0; l <= level && same; ++l) {
            same = !CrossKeyLess(before[static_cast<size_t>(l)], keys[static_cast<size_t>(l)]) &&
                   !CrossKeyLess(keys[static_cast<size_t>(l)], before[static_cast<size_t>(l)]);
          }
        }
        cell.RunStart = !same;
      }
    }
    if (total_column) {
      for (int v = 0; v < nv; ++v) {
        auto& cell = row[static_cast<size_t>(g.HeadingColumns + nc * nv + v)];
        cell.Total = true;
        // On the captions row the total columns repeat the value captions. Otherwise the total
        // caption appears only on the top heading row, and the total column is blank below it.
        cell.Text = captions ? value_captions[static_cast<size_t>(v)] : level == 0 ? total : "";
        cell.RunStart = captions || v == 0;
      }
    }
  }

  auto put_values = [&](std::vector<TppCrossTabGridCell>& row, int r) {
    for (int c = 0; c <= nc; ++c) {
      if (c == nc && !total_column) break;
      // Index nc stands for the total column, which the matrix addresses as column -1; r is -1 for
      // the total row.
      const int column = c == nc ? -1 : c;
      // Without a grand total, the corner cells keep their defaults: no text, not marked as
      // totals, and Value -1.
      if (r < 0 && column < 0 && !ct.ShowGrandTotal()) continue;
      for (int v = 0; v < nv; ++v) {
        auto& cell = row[static_cast<size_t>(g.HeadingColumns + c * nv + v)];
        cell.Total = r < 0 || column < 0;
        cell.Value = v;
        const std::optional<double> value = m.Value(r, column, v);
        // Where the matrix gives no value, the cell keeps its value index and total flag but has
        // no number or text.
        if (!value) continue;
        cell.HasNumber = true;
        cell.Number = *value;
        cell.Text =
            FormatFloat(value_formats[static_cast<size_t>(v)], static_cast<long double>(*value));
      }
    }
  };

  // Body rows.
  for (int r = 0; r < nr; ++r) {
    auto& row = g.Rows.emplace_back(static_cast<size_t>(g.Columns));
    const auto& keys = m.RowKeys(r);
    // same_so_far stays true only while every outer key equals the previous row's. So an inner key
    // repeated under a new outer key still starts a run.
    bool same_so_far = r > 0;
    for (size_t d = 0; d < row_dims.size(); ++d) {
      auto& cell = row[d];
      cell.Heading = true;
      cell.Text =
          PrintableUtf8(CrossKeyText(keys[d], row_dims[d]->DateGrouping(),
                                     m.RowType(static_cast<int>(d)), row_dims[d]->DisplayFormat()));
      if (same_so_far) {
        const auto& before = m.RowKeys(r - 1);
        same_so_far = !CrossKeyLess(before[d], keys[d]) && !CrossKeyLess(keys[d], before[d]);
      }
      // The innermost heading always starts a run, so every body row shows its last key.
      cell.RunStart = !same_so_far || d + 1 == row_dims.size();
    }
    // With no row dimension, the single heading column stays blank but is still marked as a
    // heading.
    if (row_dims.empty()) row[0].Heading = true;
    put_values(row, r);
  }
  if (total_row) {
    auto& row = g.Rows.emplace_back(static_cast<size_t>(g.Columns));
    for (int h = 0; h < g.HeadingColumns; ++h) {
      row[static_cast<size_t>(h)].Heading = true;
      row[static_cast<size_t>(h)].Total = true;
      // Only the first heading cell starts a run, so the total caption there spans all the heading
      // columns.
      row[static_cast<size_t>(h)].RunStart = h == 0;
    }
    row[0].Text = total;
    put_values(row, -1);
  }
  return g;
}

}  // namespace zorv
