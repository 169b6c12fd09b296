// SPDX-License-Identifier: Apache-2.0

#include "report/chart/chart_data.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/printable_text.h"
#include "report/chart/chart.h"
#include "report/dataview/data_pipeline.h"
#include "report/display_format.h"

namespace zorv {

namespace {

// Turns a field value into a double. An integer converts, and a double passes only when finite.
// Any other alternative gives false and leaves out untouched.
bool NumberOf(const TppFieldValue& value, double& out) {
  if (const auto* i = std::get_if<long long>(&value.Value)) {
    out = static_cast<double>(*i);
    return true;
  }
  if (const auto* d = std::get_if<double>(&value.Value)) {
    out = *d;
    return std::isfinite(*d);
  }
  return false;
}

}  // namespace

TppChartData::TppChartData(const TppChart& chart) {
  // Chosen once, by class: each series of a TppDBChart reads rows, and each series of a plain
  // TppChart uses its typed-in lines.
  const bool data_aware = chart.InheritsFrom(TppDBChart::StaticClass());
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    const TppChartSeries& s = chart.Series(i);
    TSeries& out = series_.emplace_back();
    out.Aggregate = static_cast<int>(s.Aggregate());
    if (data_aware) {
      out.FromData = true;
      const std::string what = Format(N_("chart %s, series %d"), chart.Name().c_str(), i + 1);
      out.Label = TppRowValue(s.LabelField(), s.LabelExpression(), what);
      out.Value = TppRowValue(s.ValueField(), s.ValueExpression(), what);
      continue;
    }
    // Lines pair by position, and the longer list sets the count: 3 labels and 2 values give 3
    // points, the third valued 0.
    const int n = std::max(s.Labels().Count(), s.Values().Count());
    for (int k = 0; k < n; ++k) {
      TppChartPoint p;
      if (k < s.Labels().Count()) p.Label = PrintableUtf8(s.Labels().Strings(k));
      if (k < s.Values().Count()) {
        std::string text = s.Values().Strings(k);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        size_t from = 0;
        while (from < text.size() && text[from] == ' ') ++from;
        const char* begin = text.data() + from;
        const char* end = text.data() + text.size();
        // from_chars ignores the locale and must consume the whole trimmed text, so only '.' is a
        // decimal point. For example, ' 2.5 ' passes, while '2,5' and '+2' throw.
        auto [at, ec] = std::from_chars(begin, end, p.Value);
        if (ec != std::errc() || at != end || !std::isfinite(p.Value)) {
          throw EConvertError(Format(N_("Chart %s, series %d, line %d: '%s' is not a number"),
                                     chart.Name().c_str(), i + 1, k + 1, text.c_str()));
        }
      }
      out.Points.push_back(std::move(p));
      out.Counts.push_back(1);
    }
  }
}

void TppChartData::Take(const TppDataPipeline& pipeline) {
  for (TSeries& s : series_) {
    if (!s.FromData || s.Label.Empty()) continue;
    const TppFieldValue label = s.Label.Read(pipeline);
    double value = 1;  // no value field: the row counts
    bool counts = true;
    if (!s.Value.Empty()) counts = NumberOf(s.Value.Read(pipeline), value);
    const auto aggregate = static_cast<TppChartAggregate>(s.Aggregate);
    // The merge key is the label's text from FormatFieldValue. All null labels share the empty key
    // and so end up in one point.
    std::string key = label.IsNull() ? std::string() : FormatFieldValue(label, "");
    if (aggregate == TppChartAggregate::caNone) {
      if (!counts) continue;
      s.Points.push_back({PrintableUtf8(key), value});
      s.Counts.push_back(1);
      continue;
    }
    // try_emplace maps a new label to the next point index; for a label already seen, it just
    // finds the stored index.
    auto [it, added] = s.Index.try_emplace(std::move(key), s.Points.size());
    if (added) {
      s.Points.push_back({PrintableUtf8(it->first), 0});
      s.Counts.push_back(0);
    }
    // A value that is not a usable number still creates its label's point (at 0) but adds nothing.
    // The exception is caCount, which counts every row.
    if (!counts && aggregate != TppChartAggregate::caCount) continue;
    TppChartPoint& p = s.Points[it->second];
    ++s.Counts[it->second];
    // Example: rows valued 4 and 6 under one label give 10 with Counts 2 under caSum or caAverage,
    // and 2 under caCount.
    p.Value += aggregate == TppChartAggregate::caCount || s.Value.Empty() ? 1 : value;
  }
}

void TppChartData::Clear() {
  for (TSeries& s : series_) {
    if (!s.FromData) continue;
    s.Points.clear();
    s.Counts.clear();
    s.Index.clear();
  }
}

void TppChartData::UseSamplePoints() {
  for (size_t i = 0; i < series_.size(); ++i) {
    TSeries& s = series_[i];
    if (!s.FromData || !s.Points.empty()) continue;
    const double scale = 1 + static_cast<double>(i) * 0.5;
    // Series i is scaled by 1 + 0.5 i so that sample series differ: the second series gets 4.5,
    // 7.5 and 3.
    s.Points = {{"A", 3 * scale}, {"B", 5 * scale}, {"C", 2 * scale}};
    s.Counts = {1, 1, 1};
  }
}

std::vector<TppChartPoint> TppChartData::Points(int series) const {
  const TSeries& s = series_.at(static_cast<size_t>(series));
  std::vector<TppChartPoint> out = s.Points;
  // Averages are divided out only on reading, so Take can keep running sums: the 10 over 2 rows
  // above gives 5. A point with no counted rows gives 0.
  if (s.FromData && static_cast<TppChartAggregate>(s.Aggregate) == TppChartAggregate::caAverage &&
      !s.Value.Empty()) {
    for (size_t i = 0; i < out.size(); ++i) {
      out[i].Value = s.Counts[i] > 0 ? out[i].Value / static_cast<double>(s.Counts[i]) : 0;
    }
  }
  return out;
}

std::vector<std::string> TppChartData::Labels() const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const TSeries& s : series_) {
    for (const TppChartPoint& p : s.Points) {
      // Labels keep their order of first appearance across all series: B, A in series 1 and A, C
      // in series 2 give B, A, C.
      if (seen.insert(p.Label).second) out.push_back(p.Label);
    }
  }
  return out;
}

}  // namespace zorv
