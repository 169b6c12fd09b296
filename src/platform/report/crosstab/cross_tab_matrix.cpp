// SPDX-License-Identifier: Apache-2.0
// Outline: keys (from a field's value, dates grouped; compared; shown); the axes (key tuples
// found by their encoded bytes, in taking order, then sorted); taking a row (its keys, its
// values into the cell's, the row's, the column's and the grand accumulators); reading values.

#include "report/crosstab/cross_tab_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/strings.h"
#include "data/date_time.h"
#include "report/dataview/data_pipeline.h"
#include "report/display_format.h"

namespace zorv {

namespace {

// Date and timestamp are the only types whose numbers CrossKeyOf accepts for date grouping.
bool IsDateType(TppDataType type) {
  return type == TppDataType::dtDate || type == TppDataType::dtDateTime;
}

// The value as a number, when it is one.
bool NumberOf(const TppFieldValue& value, double& out) {
  if (const auto* i = std::get_if<long long>(&value.Value)) {
    out = static_cast<double>(*i);
    return true;
  }
  if (const auto* d = std::get_if<double>(&value.Value)) {
    out = *d;
    // A non-finite double is still written to out but counts as no number, so infinities and NaN
    // stay out of sums, minima and maxima.
    return std::isfinite(*d);
  }
  if (const auto* b = std::get_if<bool>(&value.Value)) {
    // A boolean counts as the number 1 or 0.
    out = *b ? 1 : 0;
    return true;
  }
  return false;
}

// Writes a key as its variant index byte followed by its raw bytes; a null key is the index byte
// alone. A string's length goes before its text, so a tuple's encoding is unambiguous: ("ab", "c")
// and ("a", "bc") encode differently.
void Encode(const TppCrossKey& key, std::string& out) {
  out += static_cast<char>(key.index());
  if (const auto* i = std::get_if<long long>(&key)) {
    out.append(reinterpret_cast<const char*>(i), sizeof *i);
  } else if (const auto* d = std::get_if<double>(&key)) {
    out.append(reinterpret_cast<const char*>(d), sizeof *d);
  } else if (const auto* s = std::get_if<std::string>(&key)) {
    const auto n = static_cast<std::uint32_t>(s->size());
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out += *s;
  }
}

// This calculation name is used in default value captions and in the error raised for a value that
// names no field.
std::string CalcCaption(TppCrossTabCalc calc) {
  switch (calc) {
    case TppCrossTabCalc::vcSum:
      return "Sum";
    case TppCrossTabCalc::vcCount:
      return "Count";
    case TppCrossTabCalc::vcAverage:
      return "Average";
    case TppCrossTabCalc::vcMin:
      return "Min";
    case TppCrossTabCalc::vcMax:
      return "Max";
    case TppCrossTabCalc::vcDistinctCount:
      return "Distinct count";
  }
  return {};
}

}  // namespace

// Orders null keys first, then numbers, then strings. An integer and a double compare by value, so
// 2 and 2.5 interleave. Two integers compare exactly, without converting through double. Two nulls
// compare equal.
bool CrossKeyLess(const TppCrossKey& a, const TppCrossKey& b) {
  const bool a_number = a.index() == 1 || a.index() == 2;
  const bool b_number = b.index() == 1 || b.index() == 2;
  if (a_number && b_number) {
    if (a.index() == 1 && b.index() == 1) return std::get<1>(a) < std::get<1>(b);
    const double x = a.index() == 1 ? static_cast<double>(std::get<1>(a)) : std::get<2>(a);
    const double y = b.index() == 1 ? static_cast<double>(std::get<1>(b)) : std::get<2>(b);
    return x < y;
  }
  const int ra = a_number ? 1 : static_cast<int>(a.index());
  const int rb = b_number ? 1 : static_cast<int>(b.index());
  // The ranks are null 0, any number 1 and string 3. Equal ranks that are not strings are both
  // null, hence equal.
  if (ra != rb) return ra < rb;
  if (ra == 3) return std::get<3>(a) < std::get<3>(b);
  return false;
}

// A null field gives the null key, so nulls form a row or column of their own.
TppCrossKey CrossKeyOf(const TppFieldValue& value, TppDateGrouping grouping) {
  if (value.IsNull()) return {};
  if (grouping == TppDateGrouping::dgNone) {
    if (const auto* i = std::get_if<long long>(&value.Value)) return *i;
    if (const auto* d = std::get_if<double>(&value.Value)) return *d;
    // A boolean becomes the integer 0 or 1, so it groups and sorts with numbers.
    if (const auto* b = std::get_if<bool>(&value.Value)) return static_cast<long long>(*b);
    return std::get<std::string>(value.Value);
  }
  TDateTime when = 0;
  // Text must parse as an ISO date; otherwise EConvertError names the text and the grouping.
  if (const auto* text = std::get_if<std::string>(&value.Value)) {
    try {
      when = IsoToDateTime(*text);
    } catch (const EConvertError&) {
      throw EConvertError(Format(N_("'%s' is not a date, so it cannot be grouped by %s"),
                                 text->c_str(),
                                 DateGroupingNames()[static_cast<size_t>(grouping)].c_str() + 2));
    }
  } else {
    double number = 0;
    // A number groups as a date only when its type is date or timestamp. Take marks an
    // expression's numbers as timestamps, so they pass this check.
    if (!NumberOf(value, number) || !IsDateType(value.DataType)) {
      throw EConvertError(Format(N_("%s is not a date, so it cannot be grouped by %s"),
                                 FormatFieldValue(value, "").c_str(),
                                 DateGroupingNames()[static_cast<size_t>(grouping)].c_str() + 2));
    }
    when = number;
  }
  // Each grouping folds the date's parts into one integer that sorts chronologically. Example: 17
  // May 2024 gives year 2024, quarter 20242 ((5 - 1) / 3 + 1 = 2), month 202405, and day 20240517.
  const TDateTimeParts d = DecodeDateTime(when);
  switch (grouping) {
    case TppDateGrouping::dgYear:
      return static_cast<long long>(d.Year);
    case TppDateGrouping::dgQuarter:
      return static_cast<long long>(d.Year) * 10 + (d.Month - 1) / 3 + 1;
    case TppDateGrouping::dgMonth:
      return static_cast<long long>(d.Year) * 100 + d.Month;
    case TppDateGrouping::dgDay:
      return static_cast<long long>(d.Year) * 10000 + d.Month * 100 + d.Day;
    case TppDateGrouping::dgNone:
      break;
  }
  return {};
}

// Turns a key back into heading text. Strings show unchanged and nulls show as empty text,
// whatever the format.
std::string CrossKeyText(const TppCrossKey& key, TppDateGrouping grouping, TppDataType type,
                         const std::string& format) {
  if (std::holds_alternative<std::monostate>(key)) return {};
  if (const auto* s = std::get_if<std::string>(&key)) return *s;
  if (grouping != TppDateGrouping::dgNone) {
    // Keys that CrossKeyOf makes under a grouping are integers; the arithmetic below unpacks them.
    const long long k = std::get<long long>(key);
    int year = 0, month = 1, day = 1;
    switch (grouping) {
      case TppDateGrouping::dgYear:
        year = static_cast<int>(k);
        if (format.empty()) return std::to_string(year);
        break;
      case TppDateGrouping::dgQuarter:
        year = static_cast<int>(k / 10);
        // A quarter maps to its first month: 20242 gives year 2024 and month 2 * 3 - 2 = 4.
        month = static_cast<int>(k % 10) * 3 - 2;
        if (format.empty()) return Format("%d Q%d", year, static_cast<int>(k % 10));
        break;
      case TppDateGrouping::dgMonth:
        year = static_cast<int>(k / 100);
        month = static_cast<int>(k % 100);
        if (format.empty()) return Format("%d-%02d", year, month);
        break;
      case TppDateGrouping::dgDay:
        year = static_cast<int>(k / 10000);
        month = static_cast<int>(k / 100 % 100);
        day = static_cast<int>(k % 100);
        if (format.empty()) return Format("%d-%02d-%02d", year, month, day);
        break;
      case TppDateGrouping::dgNone:
        break;
    }
    // With a format, the first day of the period is what gets formatted, so the month key 202405
    // formats 1 May 2024.
    return FormatDateTimeValue(format, EncodeDate(year, month, day));
  }
  // Ungrouped numbers are formatted as a field value of the given type, using the dimension's
  // format.
  TppFieldValue value;
  value.DataType = type;
  if (const auto* i = std::get_if<long long>(&key)) value.Value = *i;
  if (const auto* d = std::get_if<double>(&key)) value.Value = *d;
  return FormatFieldValue(value, format);
}

// --- The matrix ------------------------------------------------------------------------------

struct TppCrossTabMatrix::TAccumulator {
  // Sum, Min and Max cover only the numeric values (Numbers). Count covers every non-null value,
  // numeric or not.
  double Sum = 0;
  long long Count = 0;    // values not null
  long long Numbers = 0;  // of them numbers
  // Starting at the infinities lets the first number set both Min and Max.
  double Min = std::numeric_limits<double>::infinity();
  double Max = -std::numeric_limits<double>::infinity();
  // Created on the first value a distinct count takes, so other calculations carry no set.
  std::unique_ptr<std::unordered_set<std::string>> Distinct;
};

struct TppCrossTabMatrix::TAxis {
  // Index finds a tuple by its Encode bytes. Keys lists tuples in the order they were first taken.
  // Order, filled by Sort, maps a sorted position to a taking index.
  std::unordered_map<std::string, std::uint32_t> Index;  // encoded tuple: taking index
  std::vector<std::vector<TppCrossKey>> Keys;            // by taking index
  std::vector<std::uint32_t> Order;                      // position: taking index

  // Returns the tuple's taking index, appending the tuple when it is first seen. Taking indices
  // never change, so cell and total blocks keyed by them stay valid.
  std::uint32_t Find(const std::string& encoded, const std::vector<TppCrossKey>& key) {
    auto it = Index.find(encoded);
    if (it != Index.end()) return it->second;
    const auto at = static_cast<std::uint32_t>(Keys.size());
    Index.emplace(encoded, at);
    Keys.push_back(key);
    return at;
  }
};

TppCrossTabMatrix::TppCrossTabMatrix(const TppCrossTab& crosstab)
    : crosstab_(crosstab),
      rows_(std::make_unique<TAxis>()),
      columns_(std::make_unique<TAxis>()),
      grand_(crosstab.Values().size()) {
  // Points into the crosstab's name and is used only for the messages raised below.
  const char* name = crosstab.Name().c_str();
  // A matrix needs at least one value; Sort relies on this when it clamps SortValue to nv - 1.
  if (crosstab.Values().empty()) {
    throw EInvalidOperation(Format(N_("Crosstab %s has no value to compute"), name));
  }
  int n = 0;
  for (const auto& d : crosstab.RowDimensions()) {
    ++n;
    row_fields_.emplace_back(d->DataField(), d->Expression(),
                             Format(N_("crosstab %s, row dimension %d"), name, n));
    // A dimension that reads nothing raises EInvalidOperation. A value may read nothing only when
    // it counts rows.
    if (row_fields_.back().Empty()) {
      throw EInvalidOperation(Format(N_("A row dimension of crosstab %s names no field"), name));
    }
    row_grouping_.push_back(d->DateGrouping());
  }
  n = 0;
  for (const auto& d : crosstab.ColumnDimensions()) {
    ++n;
    column_fields_.emplace_back(d->DataField(), d->Expression(),
                                Format(N_("crosstab %s, column dimension %d"), name, n));
    if (column_fields_.back().Empty()) {
      throw EInvalidOperation(Format(N_("A column dimension of crosstab %s names no field"), name));
    }
    column_grouping_.push_back(d->DateGrouping());
  }
  n = 0;
  for (const auto& v : crosstab.Values()) {
    ++n;
    value_fields_.emplace_back(v->DataField(), v->Expression(),
                               Format(N_("crosstab %s, value %d"), name, n));
    if (value_fields_.back().Empty() && v->Calc() != TppCrossTabCalc::vcCount) {
      throw EInvalidOperation(Format(N_("A value (%s) of crosstab %s names no field"),
                                     CalcCaption(v->Calc()).c_str(), name));
    }
    calcs_.push_back(v->Calc());
  }
  // Types start unknown; in Take, each level's first non-null value fixes its type.
  row_types_.assign(row_fields_.size(), TppDataType::dtNotKnown);
  column_types_.assign(column_fields_.size(), TppDataType::dtNotKnown);
}

TppCrossTabMatrix::~TppCrossTabMatrix() = default;

void TppCrossTabMatrix::Clear() {
  // Fresh axes and emptied cells drop every row taken so far. grand_ is rebuilt as nv new
  // accumulators because Take and Value index it directly by value.
  rows_ = std::make_unique<TAxis>();
  columns_ = std::make_unique<TAxis>();
  cell_index_.clear();
  cells_.clear();
  row_totals_.clear();
  column_totals_.clear();
  grand_.clear();
  grand_.resize(calcs_.size());
  rows_taken_ = 0;
  sorted_ = false;
}

void TppCrossTabMatrix::Take(const TppDataPipeline& pipeline) {
  // Any new row may add keys or change totals, so the next read sorts again.
  sorted_ = false;
  const size_t nv = calcs_.size();
  auto axis_index = [&](const std::vector<TppRowValue>& fields,
                        const std::vector<TppDateGrouping>& grouping,
                        std::vector<TppDataType>& types, TAxis& axis) {
    // key_ and encoded_ are scratch buffers reused for every row. An axis with no dimensions
    // yields an empty tuple and an empty encoding, so every row falls into a single row or column.
    key_.resize(fields.size());
    encoded_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
      TppFieldValue v = fields[i].Read(pipeline);
      // An expression gives a date as its number of days.
      if (fields[i].IsExpression() && grouping[i] != TppDateGrouping::dgNone && !v.IsNull() &&
          !IsCharacterType(v.DataType)) {
        v.DataType = TppDataType::dtDateTime;
      }
      // The first non-null value fixes the level's type; later rows leave it as it is.
      if (types[i] == TppDataType::dtNotKnown && !v.IsNull()) types[i] = v.DataType;
      key_[i] = CrossKeyOf(v, grouping[i]);
      Encode(key_[i], encoded_);
    }
    return axis.Find(encoded_, key_);
  };
  const std::uint32_t r = axis_index(row_fields_, row_grouping_, row_types_, *rows_);
  const std::uint32_t c = axis_index(column_fields_, column_grouping_, column_types_, *columns_);
  values_.resize(nv);
  for (size_t v = 0; v < nv; ++v) {
    // A value that reads nothing (only a count can) reads each row as the integer 1, which is then
    // counted like any non-null value.
    if (value_fields_[v].Empty()) {
      values_[v].DataType = TppDataType::dtInteger;
      values_[v].Value = 1LL;  // counts the row
    } else {
      values_[v] = value_fields_[v].Read(pipeline);
    }
  }
  // A cell is keyed by its row's taking index in the high 32 bits and its column's in the low 32.
  const std::uint64_t cell_key = (static_cast<std::uint64_t>(r) << 32) | c;
  auto [it, added] = cell_index_.try_emplace(cell_key, static_cast<std::uint32_t>(cells_.size()));
  // A new cell appends nv accumulators. it->second is the first of its block, so value v is at
  // it->second + v.
  if (added) cells_.resize(cells_.size() + nv);
  // Totals grow to cover a new taking index; a row or column met before leaves the size unchanged.
  if (row_totals_.size() < (r + 1) * nv) row_totals_.resize((r + 1) * nv);
  if (column_totals_.size() < (c + 1) * nv) column_totals_.resize((c + 1) * nv);
  // The pointers are taken after all the resizes above. Each value of the row goes alike into its
  // cell, its row total, its column total and the grand total.
  TAccumulator* targets[4] = {&cells_[it->second], &row_totals_[r * nv], &column_totals_[c * nv],
                              grand_.data()};
  for (size_t v = 0; v < nv; ++v) {
    const TppFieldValue& value = values_[v];
    // A null value counts nowhere, not even for vcCount.
    if (value.IsNull()) continue;
    double number = 0;
    const bool is_number = NumberOf(value, number);
    std::string distinct;
    // Distinct entries carry a tag, 'n' before a number's bytes and 's' before text, so the number
    // 1 and the text "1" count as two distinct values.
    if (calcs_[v] == TppCrossTabCalc::vcDistinctCount) {
      if (is_number) {
        distinct.assign(reinterpret_cast<const char*>(&number), sizeof number);
        distinct.insert(distinct.begin(), 'n');
      } else if (const auto* s = std::get_if<std::string>(&value.Value)) {
        distinct = "s" + *s;
      }
    }
    for (TAccumulator* block : targets) {
      TAccumulator& a = block[v];
      ++a.Count;
      if (is_number) {
        a.Sum += number;
        ++a.Numbers;
        a.Min = std::min(a.Min, number);
        a.Max = std::max(a.Max, number);
      }
      if (calcs_[v] == TppCrossTabCalc::vcDistinctCount) {
        if (a.Distinct == nullptr) a.Distinct = std::make_unique<std::unordered_set<std::string>>();
        a.Distinct->insert(distinct);
      }
    }
  }
  ++rows_taken_;
}

int TppCrossTabMatrix::RowCount() const { return static_cast<int>(rows_->Keys.size()); }
int TppCrossTabMatrix::ColumnCount() const { return static_cast<int>(columns_->Keys.size()); }

// r is a sorted position, not a taking index; Order translates it.
const std::vector<TppCrossKey>& TppCrossTabMatrix::RowKeys(int r) const {
  Sort();
  return rows_->Keys[rows_->Order[static_cast<size_t>(r)]];
}

const std::vector<TppCrossKey>& TppCrossTabMatrix::ColumnKeys(int c) const {
  Sort();
  return columns_->Keys[columns_->Order[static_cast<size_t>(c)]];
}

std::optional<double> TppCrossTabMatrix::Value(int r, int c, int value) const {
  Sort();
  const size_t nv = calcs_.size();
  const auto v = static_cast<size_t>(value);
  const TAccumulator* a = nullptr;
  // A negative r or c addresses a total: both negative give the grand total, c alone the row's
  // total, and r alone the column's total.
  if (r < 0 && c < 0) {
    a = &grand_[v];
  } else if (c < 0) {
    a = &row_totals_[rows_->Order[static_cast<size_t>(r)] * nv + v];
  } else if (r < 0) {
    a = &column_totals_[columns_->Order[static_cast<size_t>(c)] * nv + v];
  } else {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(rows_->Order[static_cast<size_t>(r)]) << 32) |
        columns_->Order[static_cast<size_t>(c)];
    auto it = cell_index_.find(key);
    // No row fell in this row and column, so the cell has no value at all, not even a count.
    if (it == cell_index_.end()) return std::nullopt;
    a = &cells_[it->second + v];
  }
  // Counts always give a number, zero included.
  switch (calcs_[v]) {
    case TppCrossTabCalc::vcCount:
      return static_cast<double>(a->Count);
    case TppCrossTabCalc::vcDistinctCount:
      return a->Distinct != nullptr ? static_cast<double>(a->Distinct->size()) : 0.0;
    default:
      break;
  }
  // A sum, average, minimum or maximum over values that include no number gives no value. Example:
  // a sum of a text field in a cell holding only text rows.
  if (a->Numbers == 0) return std::nullopt;
  switch (calcs_[v]) {
    case TppCrossTabCalc::vcSum:
      return a->Sum;
    case TppCrossTabCalc::vcAverage:
      return a->Sum / static_cast<double>(a->Numbers);
    case TppCrossTabCalc::vcMin:
      return a->Min;
    case TppCrossTabCalc::vcMax:
      return a->Max;
    default:
      return std::nullopt;
  }
}

// Orders each axis by its dimensions, outermost first. A by-value order compares the totals
// (the dimension's SortValue) of the keys' leading part: an outer key by the sum of its inner
// keys' totals.
void TppCrossTabMatrix::Sort() const {
  // Take clears sorted_, so both axes are sorted once, by the first read after a batch of takes.
  if (sorted_) return;
  sorted_ = true;
  const size_t nv = calcs_.size();
  auto sort_axis = [&](TAxis& axis, const auto& dims, const std::vector<TAccumulator>& totals) {
    const size_t n = axis.Keys.size();
    const size_t levels = dims.size();
    // Per level that sorts by value: each tuple's measure.
    std::vector<std::vector<double>> measure(levels);
    for (size_t l = 0; l < levels; ++l) {
      const TppCrossTabSort order = dims[l]->SortOrder();
      if (order != TppCrossTabSort::soValueAscending &&
          order != TppCrossTabSort::soValueDescending) {
        continue;
      }
      // SortValue is clamped into the values: a negative index sorts on value 0, and an index past
      // the end sorts on the last value.
      const auto v =
          std::min<size_t>(static_cast<size_t>(std::max(dims[l]->SortValue(), 0)), nv - 1);
      // A tuple's measure is its axis total for that value, computed as Value computes it. An
      // empty total counts as 0 instead of giving no value.
      auto total_of = [&](size_t i) {
        const TAccumulator& a = totals[i * nv + v];
        switch (calcs_[v]) {
          case TppCrossTabCalc::vcCount:
            return static_cast<double>(a.Count);
          case TppCrossTabCalc::vcDistinctCount:
            return a.Distinct != nullptr ? static_cast<double>(a.Distinct->size()) : 0.0;
          case TppCrossTabCalc::vcAverage:
            return a.Numbers > 0 ? a.Sum / static_cast<double>(a.Numbers) : 0.0;
          case TppCrossTabCalc::vcMin:
            return a.Numbers > 0 ? a.Min : 0.0;
          case TppCrossTabCalc::vcMax:
            return a.Numbers > 0 ? a.Max : 0.0;
          default:
            return a.Sum;
        }
      };
      // Tuples that share their first l + 1 keys add their totals together. Example: rows (East,
      // a) = 10, (East, b) = 5 and (West, c) = 12 give East 15 and West 12 at level 0, so
      // soValueDescending puts East before West.
      std::unordered_map<std::string, double> by_prefix;
      std::vector<std::string> prefixes(n);
      for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k <= l; ++k) Encode(axis.Keys[i][k], prefixes[i]);
        by_prefix[prefixes[i]] += total_of(i);
      }
      measure[l].resize(n);
      for (size_t i = 0; i < n; ++i) measure[l][i] = by_prefix[prefixes[i]];
    }
    axis.Order.resize(n);
    // Order starts in taking order. stable_sort keeps that order for tuples that compare equal,
    // such as keys 1 and 1.0, which encode differently but which CrossKeyLess calls equal.
    std::iota(axis.Order.begin(), axis.Order.end(), 0U);
    std::stable_sort(axis.Order.begin(), axis.Order.end(), [&](std::uint32_t a, std::uint32_t b) {
      for (size_t l = 0; l < levels; ++l) {
        const TppCrossTabSort order = dims[l]->SortOrder();
        const auto& ka = axis.Keys[a][l];
        const auto& kb = axis.Keys[b][l];
        // Levels are compared outermost first. When a by-value level's measures tie, its keys
        // decide, in ascending order.
        if (!measure[l].empty() && measure[l][a] != measure[l][b]) {
          return order == TppCrossTabSort::soValueAscending ? measure[l][a] < measure[l][b]
                                                            : measure[l][a] > measure[l][b];
        }
        // The first level whose keys differ decides; a level whose keys are equal passes to the
        // next.
        if (CrossKeyLess(ka, kb)) return order != TppCrossTabSort::soDescending;
        if (CrossKeyLess(kb, ka)) return order == TppCrossTabSort::soDescending;
      }
      return false;
    });
  };
  sort_axis(*rows_, crosstab_.RowDimensions(), row_totals_);
  sort_axis(*columns_, crosstab_.ColumnDimensions(), column_totals_);
}

// Example: vcSum over the field amount gives "Sum of amount"; a count with no field or expression
// gives "Count".
std::string CrossTabValueCaption(const TppCrossTabValue& value) {
  if (!value.Caption().empty()) return value.Caption();
  if (value.Source().empty()) return CalcCaption(value.Calc());
  return CalcCaption(value.Calc()) + " of " + value.Source();
}

}  // namespace zorv
