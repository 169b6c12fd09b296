// SPDX-License-Identifier: Apache-2.0
// TppChartData: the points a chart draws, per series. A typed-in series has its points from
// the start; a data-aware series takes the pipeline's rows one at a time, merging the rows of
// one label by its Aggregate, so memory grows with the labels, not the rows (caNone keeps a
// point per row, as asked). A value for one chart print.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/export.h"
#include "report/aggregate/row_value.h"

namespace zorv {

class TppChart;
class TppDataPipeline;

// One point of a series.
struct ZORV_API TppChartPoint {
  std::string Label;  // UTF-8
  double Value = 0;   // the typed-in number, or the label's rows merged by the Aggregate
};

// The points of a chart's series for one print: the typed-in ones read when made, a data-aware
// series' taken row by row. Reads the chart once, when made.
class ZORV_API TppChartData {
 public:
  // Reads the typed-in series' points. Raises EConvertError naming the chart, the series and
  // the line when a typed-in value is not a number, EScriptError when a series' expression
  // does not compile.
  explicit TppChartData(const TppChart& chart);

  // Takes the current record into the data-aware series. Raises what the pipeline raises for
  // a missing field or a failing expression; a series without a value field or expression
  // counts rows whatever its Aggregate.
  void Take(const TppDataPipeline& pipeline);
  // Forgets what Take took (typed-in points stay).
  void Clear();
  // Gives each data-aware series without points three sample ones, for a designer to show
  // the chart's look before any row is read.
  void UseSamplePoints();

  // The chart's series count when this was made.
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // The series' points in the order their labels first came.
  std::vector<TppChartPoint> Points(int series) const;
  // Every label of every series, in the order first seen: the category axis.
  std::vector<std::string> Labels() const;

 private:
  struct TSeries {
    bool FromData = false;
    TppRowValue Label, Value;
    int Aggregate = 0;  // TppChartAggregate
    std::vector<TppChartPoint> Points;
    std::vector<long long> Counts;                  // rows per point
    std::unordered_map<std::string, size_t> Index;  // label (platform text): point
  };
  std::vector<TSeries> series_;
};

}  // namespace zorv
