// SPDX-License-Identifier: Apache-2.0

#include "report/chart/chart.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
using S = TppChartSeries;
const std::vector<TPropInfo>& SeriesProps() {
  // Each entry pairs a template name with a getter and setter. The defaults (caSum, clNone, stBar)
  // match the field initialisers in TppChartSeries.
  static const std::vector<TPropInfo> p{
      props::Enum<S, TppChartAggregate>("Aggregate", ChartAggregateNames(), &S::Aggregate,
                                        &S::SetAggregate, TppChartAggregate::caSum),
      props::Int<S>("Color", &S::Color, &S::SetColor, clNone),
      props::String<S>("LabelExpression", &S::LabelExpression, &S::SetLabelExpression),
      props::String<S>("LabelField", &S::LabelField, &S::SetLabelField),
      props::Sub<S, TStrings>("Labels", &S::Labels),
      props::Enum<S, TppChartSeriesType>("SeriesType", ChartSeriesTypeNames(), &S::SeriesType,
                                         &S::SetSeriesType, TppChartSeriesType::stBar),
      props::String<S>("Title", &S::Title, &S::SetTitle),
      props::String<S>("ValueExpression", &S::ValueExpression, &S::SetValueExpression),
      props::String<S>("ValueField", &S::ValueField, &S::SetValueField),
      props::Sub<S, TStrings>("Values", &S::Values),
  };
  return p;
}

using C = TppChart;
const std::vector<TPropInfo>& ChartProps() {
  static const std::vector<TPropInfo> p{
      props::String<C>("AxisFormat", &C::AxisFormat, &C::SetAxisFormat),
      props::String<C>("BottomAxisTitle", &C::BottomAxisTitle, &C::SetBottomAxisTitle),
      props::Sub<C, TFont>("Font", &C::Font),
      props::String<C>("LeftAxisTitle", &C::LeftAxisTitle, &C::SetLeftAxisTitle),
      props::Bool<C>("ShowGridLines", &C::ShowGridLines, &C::SetShowGridLines, true),
      props::Bool<C>("ShowLegend", &C::ShowLegend, &C::SetShowLegend, true),
      props::Bool<C>("ShowValues", &C::ShowValues, &C::SetShowValues, false),
      props::Bool<C>("Stacked", &C::Stacked, &C::SetStacked, false),
      props::String<C>("Title", &C::Title, &C::SetTitle),
      props::String<C>("ValueFormat", &C::ValueFormat, &C::SetValueFormat),
  };
  return p;
}

using D = TppDBChart;
const std::vector<TPropInfo>& DBChartProps() {
  static const std::vector<TPropInfo> p{
      props::Ref<D, TppDataPipeline>("DataPipeline", &D::DataPipeline, &D::SetDataPipeline),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppChartSeries, TPersistent, &CreateObjectOf<TppChartSeries>, &SeriesProps)
ZORV_IMPLEMENT_CLASS(TppChart, TppComponent, &CreateComponentOf<TppChart>, &ChartProps)
ZORV_IMPLEMENT_CLASS(TppDBChart, TppChart, &CreateComponentOf<TppDBChart>, &DBChartProps)

const std::vector<std::string>& ChartSeriesTypeNames() {
  // The order must follow TppChartSeriesType's ordinals, because templates write these names by
  // ordinal; a new type needs its name at the same position.
  static const std::vector<std::string> n{"stBar",  "stHorizBar", "stLine",
                                          "stArea", "stPoint",    "stPie"};
  return n;
}

const std::vector<std::string>& ChartAggregateNames() {
  static const std::vector<std::string> n{"caSum", "caCount", "caAverage", "caNone"};
  return n;
}

void TppChartSeries::Assign(const TPersistent& source) {
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

TppChart::TppChart(TComponent* owner) : TppComponent(owner) {}

TppChart::~TppChart() = default;

// Both ends are checked, so -1 or SeriesCount() raises EListError with the index in the message
// instead of reading outside the vector.
TppChartSeries& TppChart::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return *series_[static_cast<size_t>(index)];
}

TppChartSeries& TppChart::AddSeries() {
  // Each series is held through a unique_ptr, so references returned by Series and AddSeries stay
  // valid when later pushes grow the vector. Only DeleteSeries, ClearSeries or Assign end them.
  series_.push_back(std::make_unique<TppChartSeries>());
  return *series_.back();
}

void TppChart::DeleteSeries(int index) {
  // Erasing with a bad iterator would be undefined behaviour, so the throw must come before erase.
  Series(index);  // checks the index
  series_.erase(series_.begin() + index);
}

std::vector<TPersistent*> TppChart::StreamChildren() const {
  std::vector<TPersistent*> out;
  out.reserve(series_.size());
  for (const auto& s : series_) out.push_back(s.get());
  return out;
}

TPersistent& TppChart::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  // Class identity is compared by address, so only exactly TppChartSeries is accepted, not a
  // subclass. Anything else throws, naming the class and the chart.
  if (&cls != &TppChartSeries::StaticClass()) {
    throw EInvalidOperation(
        Format(N_("A %s cannot be placed in chart %s"), cls.Name, Name().c_str()));
  }
  return AddSeries();
}

void TppChart::Assign(const TPersistent& source) {
  TppComponent::Assign(source);
  // The self check matters: clearing series_ first would empty the very list being copied from.
  if (!source.InheritsFrom(StaticClass()) || &source == this) return;
  const auto& chart = static_cast<const TppChart&>(source);
  series_.clear();
  // This is a deep copy: each source series is copied into a fresh one through
  // TppChartSeries::Assign.
  for (const auto& s : chart.series_) AddSeries().Assign(*s);
}

void TppDBChart::SetDataPipeline(TppDataPipeline* pipeline) {
  pipeline_ = pipeline;
  // Asks to be told when the pipeline is freed, so Notification can drop the pointer before it
  // dangles. A null pipeline needs no notice.
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppDBChart::Notification(TComponent* component, TOperation operation) {
  TppChart::Notification(component, operation);
  // The pointer is cleared only when the removed component is this chart's pipeline. Every
  // notification still passes to TppChart first.
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

}  // namespace zorv
