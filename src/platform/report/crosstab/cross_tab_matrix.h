// SPDX-License-Identifier: Apache-2.0
// TppCrossTabMatrix: what a crosstab computes from the rows it takes, one row at a time: the
// distinct row and column keys (a key per dimension, dates grouped as the dimension says) and,
// per cell, row, column and the whole, an accumulator per value. Memory grows with the keys
// and cells (and for a distinct count with the distinct values), never with the rows.
//
// A value for one crosstab print; reads the definition once when made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "core/export.h"
#include "report/aggregate/row_value.h"
#include "report/crosstab/cross_tab.h"
#include "report/dataview/field_value.h"

namespace zorv {

class TppDataPipeline;

// One dimension's key: null, a number (grouped dates are numbers such as 202401 for a month),
// or platform text. Numbers sort before text, null before both.
using TppCrossKey = std::variant<std::monostate, long long, double, std::string>;
ZORV_API bool CrossKeyLess(const TppCrossKey& a, const TppCrossKey& b);

// The key of a field's value under a date grouping: a date or timestamp (or text reading as
// one, as SQLite keeps dates) becomes its year (2024), quarter (20241), month (202401) or day
// (20240131); other values, and any value under dgNone, are their own key. Raises
// EConvertError naming the value when a grouped value is not a date.
ZORV_API TppCrossKey CrossKeyOf(const TppFieldValue& value, TppDateGrouping grouping);

// A key as its heading shows it (platform text): a grouped date as 2024, 2024 Q1, 2024-01 or
// 2024-01-31 (or through format, a date format, when one is given); a number through format;
// a date through format, else yyyy-mm-dd.
ZORV_API std::string CrossKeyText(const TppCrossKey& key, TppDateGrouping grouping,
                                  TppDataType type, const std::string& format);

// A value's heading: its Caption, else the calculation and the field ("Sum of amount").
ZORV_API std::string CrossTabValueCaption(const TppCrossTabValue& value);

// The keys and accumulators of one crosstab print, fed a row at a time (Take). Borrows the
// crosstab, which must outlive it; not copyable.
class ZORV_API TppCrossTabMatrix {
 public:
  // Raises EInvalidOperation naming the crosstab when it has no value, or a dimension or a value
  // that is not a count names no field.
  explicit TppCrossTabMatrix(const TppCrossTab& crosstab);
  ~TppCrossTabMatrix();
  TppCrossTabMatrix(const TppCrossTabMatrix&) = delete;
  TppCrossTabMatrix& operator=(const TppCrossTabMatrix&) = delete;

  // Takes the pipeline's current record. Raises what the pipeline raises for a missing field.
  void Take(const TppDataPipeline& pipeline);
  // Forgets every row taken.
  void Clear();
  // How many rows were taken since it was made or cleared.
  long long RowsTaken() const { return rows_taken_; }

  // The keys in their dimensions' order (sorted on first use after the last Take).
  int RowCount() const;
  int ColumnCount() const;
  // The key tuple of the r-th row (c-th column) in order.
  const std::vector<TppCrossKey>& RowKeys(int r) const;
  const std::vector<TppCrossKey>& ColumnKeys(int c) const;
  // Each dimension's data type as the first non-null value showed it (for formatting).
  TppDataType RowType(int level) const { return row_types_[static_cast<size_t>(level)]; }
  TppDataType ColumnType(int level) const { return column_types_[static_cast<size_t>(level)]; }

  // A value of a cell (row r and column c in order), of a row's total (c = -1), a column's
  // total (r = -1) or the grand total (both -1); nullopt where no row counted (or, for sums,
  // averages, minimums and maximums, no row had a number).
  std::optional<double> Value(int r, int c, int value) const;

  // The crosstab it computes.
  const TppCrossTab& CrossTab() const { return crosstab_; }

 private:
  struct TAccumulator;
  struct TAxis;
  void Sort() const;

  const TppCrossTab& crosstab_;
  std::vector<TppRowValue> row_fields_, column_fields_, value_fields_;
  std::vector<TppDateGrouping> row_grouping_, column_grouping_;
  std::vector<TppCrossTabCalc> calcs_;
  std::vector<TppDataType> row_types_, column_types_;
  std::unique_ptr<TAxis> rows_, columns_;
  // Cells by row and column index (in taking order), each value's accumulator.
  std::unordered_map<std::uint64_t, std::uint32_t> cell_index_;
  std::vector<TAccumulator> cells_;  // values per cell, one after the other
  std::vector<TAccumulator> row_totals_, column_totals_, grand_;
  long long rows_taken_ = 0;
  mutable bool sorted_ = false;
  // Scratch for one row, kept for its capacity.
  std::vector<TppFieldValue> values_;
  std::vector<TppCrossKey> key_;
  std::string encoded_;
};

}  // namespace zorv
