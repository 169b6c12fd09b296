// SPDX-License-Identifier: Apache-2.0
// The sample sales chart: the orders' totals by customer as bars, and each customer's share
// of them as a pie, under one title.
#include "core/gbk.h"
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/chart/chart.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/label.h"

namespace zorv::cli {

using namespace demo;

namespace {

// Each chart spans the full 180 mm and reads the orders pipeline. Its single series labels by name
// and sums total, so all of a customer's orders become one bar or slice. Values and axis labels
// are formatted with no decimals.
TppDBChart& AddCustomerChart(TppBand& band, const char* name, TdaQueryDataView& orders,
                             TppChartSeriesType type, const char* title_utf8, float top,
                             float height) {
  auto* chart = new TppDBChart(band.Report());
  chart->SetName(name);
  chart->SetBand(&band);
  chart->SetLeft(0);
  chart->SetTop(top);
  chart->SetWidth(180);
  chart->SetHeight(height);
  chart->SetDataPipeline(&orders.Pipeline());
  chart->SetTitle(Utf8ToGbk(title_utf8));
  chart->Font().SetName(Utf8ToGbk(kDemoFontUtf8));
  chart->Font().SetSize(9);
  chart->SetShowValues(true);
  chart->SetValueFormat("#,##0");
  chart->SetAxisFormat("#,##0");
  TppChartSeries& series = chart->AddSeries();
  series.SetSeriesType(type);
  series.SetTitle(Utf8ToGbk("订单金额 Order totals"));
  series.SetLabelField("name");
  series.SetValueField("total");
  series.SetAggregate(TppChartAggregate::caSum);
  return *chart;
}

}  // namespace

void BuildSalesChartReport(TppReport& report) {
  StartA4Report(report, "Sales by customer chart");
  // Only order_no and total are taken from the orders, next to the customer's name that the series
  // labels by.
  TdaQueryDataView& orders = AddCustomerOrdersView(report, {"order_no", "total"}, true);

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 14);
  AddLabel(title, "lblTitle", "客户销售图 Sales by customer", 0, 2, 180, 16, true)
      .SetAlignment(TAlignment::taCenter);
  // The summary band is 235 high. The bars fill 0 to 120, the pie starts 5 mm lower at 125 and
  // ends at 230, and 5 mm is left below it.
  auto& summary = AddBand<TppSummaryBand>(report, "bndSummary", 235);
  TppDBChart& bars = AddCustomerChart(summary, "chtTotals", orders, TppChartSeriesType::stBar,
                                      "订单金额 Order totals by customer", 0, 120);
  bars.SetLeftAxisTitle(Utf8ToGbk("金额 Amount"));
  bars.SetBottomAxisTitle(Utf8ToGbk("客户 Customer"));
  // Only the bar chart hides its legend. The pie chart's legend is left as the chart sets it.
  bars.SetShowLegend(false);
  AddCustomerChart(summary, "chtShare", orders, TppChartSeriesType::stPie,
                   "客户占比 Each customer's share", 125, 105);
}

}  // namespace zorv::cli
