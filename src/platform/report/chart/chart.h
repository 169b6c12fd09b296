// SPDX-License-Identifier: Apache-2.0
// Charts placed in a band: TppChart, whose series hold values typed in (labels and values as
// lines), and TppDBChart, whose series read a label field and a value field from a pipeline.
// Both are owned components; each owns its series (TppChartSeries, values held by the chart),
// which a template stores as the chart's nested objects in drawing order.
//
// A chart draws as vectors: bars (vertical, horizontal, stacked), lines, areas, points and
// pies, with its title, legend, axis titles, gridlines and value labels as real text. Where it
// prints decides which rows a data-aware chart shows: in a group's header or footer, that
// group's rows; elsewhere, the rows its report walked so far (in the summary, all of them). A
// chart whose pipeline is not the one its report walks reads that pipeline whole when it prints.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
#include "core/font.h"
#include "core/persistence.h"
#include "core/strings.h"
#include "report/report_component.h"

namespace zorv {

class TppDataPipeline;

// How a series draws: vertical or horizontal bars, a line, an area, points or pie slices. The
// first series decides for a pie or a horizontal bar chart (see AppendChartOps).
enum class TppChartSeriesType { stBar, stHorizBar, stLine, stArea, stPoint, stPie };
// The names templates write for TppChartSeriesType, by ordinal.
ZORV_API const std::vector<std::string>& ChartSeriesTypeNames();

// How the rows of one label make its value: their sum, how many there are, their average;
// caNone keeps every row as a point of its own.
enum class TppChartAggregate { caSum, caCount, caAverage, caNone };
// The names templates write for TppChartAggregate, by ordinal.
ZORV_API const std::vector<std::string>& ChartAggregateNames();

// One series: a kind, a title (the legend's text) and where its points come from. A value.
class ZORV_API TppChartSeries : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TppChartSeries() = default;

  // stBar by default.
  TppChartSeriesType SeriesType() const { return type_; }
  void SetSeriesType(TppChartSeriesType v) { type_ = v; }
  // Platform text.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string v) { title_ = std::move(v); }
  // clNone: the chart's palette colour for the series' place (for a pie, per slice).
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  // A data-aware chart's fields (platform text).
  const std::string& LabelField() const { return label_field_; }
  void SetLabelField(std::string v) { label_field_ = std::move(v); }
  const std::string& ValueField() const { return value_field_; }
  void SetValueField(std::string v) { value_field_ = std::move(v); }
  // Expressions of the report language over the row (platform text), read instead of the
  // fields when given: Quantity * Price, or Copy(Customer, 1, 10).
  const std::string& LabelExpression() const { return label_expression_; }
  void SetLabelExpression(std::string v) { label_expression_ = std::move(v); }
  const std::string& ValueExpression() const { return value_expression_; }
  void SetValueExpression(std::string v) { value_expression_ = std::move(v); }
  // How a data-aware series merges the rows of one label; caSum by default.
  TppChartAggregate Aggregate() const { return aggregate_; }
  void SetAggregate(TppChartAggregate v) { aggregate_ = v; }
  // Typed-in points: a label per line and a value per line (a number as text, '.' decimal).
  TStrings& Labels() { return labels_; }
  const TStrings& Labels() const { return labels_; }
  TStrings& Values() { return values_; }
  const TStrings& Values() const { return values_; }

  void Assign(const TPersistent& source) override;

 private:
  TppChartSeriesType type_ = TppChartSeriesType::stBar;
  std::string title_;
  TColor color_ = clNone;
  std::string label_field_;
  std::string value_field_;
  std::string label_expression_;
  std::string value_expression_;
  TppChartAggregate aggregate_ = TppChartAggregate::caSum;
  TStringList labels_;
  TStringList values_;
};

// A chart of typed-in series (their Labels and Values), drawn in its box.
class ZORV_API TppChart : public TppComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's, with no series or titles, a legend and gridlines, bars side by side.
  explicit TppChart(TComponent* owner);
  ~TppChart() override;

  // Platform text; empty for none.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string v) { title_ = std::move(v); }
  const std::string& LeftAxisTitle() const { return left_axis_title_; }
  void SetLeftAxisTitle(std::string v) { left_axis_title_ = std::move(v); }
  const std::string& BottomAxisTitle() const { return bottom_axis_title_; }
  void SetBottomAxisTitle(std::string v) { bottom_axis_title_ = std::move(v); }
  // A legend of the series' titles (for a pie, of its labels). On by default.
  bool ShowLegend() const { return show_legend_; }
  void SetShowLegend(bool v) { show_legend_ = v; }
  // A label with its value on each bar, point or slice. Off by default.
  bool ShowValues() const { return show_values_; }
  void SetShowValues(bool v) { show_values_ = v; }
  // Dotted grey lines across the plot at the value axis's ticks. On by default.
  bool ShowGridLines() const { return show_grid_lines_; }
  void SetShowGridLines(bool v) { show_grid_lines_ = v; }
  // Bars of several series stand on each other rather than side by side.
  bool Stacked() const { return stacked_; }
  void SetStacked(bool v) { stacked_ = v; }
  // Display formats (as a number text's) of the value axis and of the value labels; empty for
  // the plain number.
  const std::string& AxisFormat() const { return axis_format_; }
  void SetAxisFormat(std::string v) { axis_format_ = std::move(v); }
  const std::string& ValueFormat() const { return value_format_; }
  void SetValueFormat(std::string v) { value_format_ = std::move(v); }
  // The texts' font; the title is drawn bold and larger.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // The series, owned by the chart, in drawing order. Series raises EListError when index is
  // out of range.
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TppChartSeries& Series(int index) const;
  // Appends a new series (a bar series with no points) and returns it.
  TppChartSeries& AddSeries();
  // Frees the series at index; raises EListError when index is out of range.
  void DeleteSeries(int index);
  // Frees every series.
  void ClearSeries() { series_.clear(); }

  // A data-aware chart's pipeline, else null.
  virtual TppDataPipeline* SeriesPipeline() const { return nullptr; }

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;
  // Copies the properties and the series of a chart of the same class.
  void Assign(const TPersistent& source) override;

 private:
  std::string title_;
  std::string left_axis_title_;
  std::string bottom_axis_title_;
  bool show_legend_ = true;
  bool show_values_ = false;
  bool show_grid_lines_ = true;
  bool stacked_ = false;
  std::string axis_format_;
  std::string value_format_;
  TFont font_;
  std::vector<std::unique_ptr<TppChartSeries>> series_;
};

// A chart whose series read a label and a value from each row of a pipeline (their fields or
// expressions), the rows of one label merged by the series' Aggregate.
class ZORV_API TppDBChart : public TppChart {
  ZORV_DECLARE_CLASS()
 public:
  // As TppChart's, with no pipeline of its own.
  explicit TppDBChart(TComponent* owner) : TppChart(owner) {}

  // Not owned; cleared when the pipeline is freed. Null: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);

  TppDataPipeline* SeriesPipeline() const override { return pipeline_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
};

}  // namespace zorv
