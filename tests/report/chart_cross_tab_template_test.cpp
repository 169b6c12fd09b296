// SPDX-License-Identifier: Apache-2.0
// Charts and crosstabs in templates: both forms round-trip byte for byte, with their series,
// dimensions and values as nested objects, and a template names them by class.

#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/gbk.h"
#include "report/band_kinds.h"
#include "report/chart/chart.h"
#include "report/crosstab/cross_tab.h"
#include "report/dataview/bde_pipeline.h"
#include "report/report.h"
#include "report/template/template_binary_format.h"

namespace zorv {
namespace {

// These write out only the template's layout, in text or binary form. Comparing the resulting
// strings is how the tests check a byte-for-byte round trip.
std::string Text(const TppReport& r) { return r.Template().LayoutBytes(TppFormatType::ftASCII); }
std::string Binary(const TppReport& r) { return r.Template().LayoutBytes(TppFormatType::ftBinary); }

// A report named rptCharts with a pipeline plOrders (pipelines are not part of the layout).
void Prepare(TppReport& r) {
  // The source report and every loaded report get the same name and pipeline. The layout refers to
  // plOrders by name, and the load must resolve that name to the loaded report's own component.
  r.SetName("rptCharts");
  auto* pipeline = new TppBDEPipeline(&r);
  pipeline->SetName("plOrders");
}

void BuildLayout(TppReport& r) {
  r.SetUnits(TppUnitType::utMillimeters);
  auto* summary = new TppSummaryBand(&r);
  summary->SetName("bndSummary");
  summary->SetReport(&r);
  // The pipeline is found by name, so Prepare must run before BuildLayout.
  auto* pipeline = ObjectAs<TppDataPipeline>(r.FindComponent("plOrders"));

  auto* chart = new TppDBChart(&r);
  chart->SetName("chtTotals");
  chart->SetBand(summary);
  chart->SetLeft(5);
  chart->SetTop(2);
  chart->SetWidth(150);
  chart->SetHeight(80);
  chart->SetDataPipeline(pipeline);
  chart->SetTitle(Utf8ToGbk("客户订单合计"));
  chart->SetLeftAxisTitle("Amount");
  chart->SetBottomAxisTitle("Customer");
  chart->SetShowValues(true);
  chart->SetStacked(true);
  chart->SetAxisFormat("#,##0");
  chart->Font().SetSize(8);
  // The first series keeps its default series type and plots customer labels against amount
  // values. The second is a pie that counts by customer and uses an expression in place of a value
  // field, so both value sources appear in the stream.
  TppChartSeries& bars = chart->AddSeries();
  bars.SetTitle("Totals");
  bars.SetLabelField("customer");
  bars.SetValueField("amount");
  bars.SetColor(clNavy);
  TppChartSeries& share = chart->AddSeries();
  share.SetSeriesType(TppChartSeriesType::stPie);
  share.SetAggregate(TppChartAggregate::caCount);
  share.SetLabelField("customer");
  share.SetValueExpression("amount * qty");

  // chtPlan is a plain TppChart with no pipeline. Its line series holds fixed labels and values as
  // strings, including the negative "-3" that the load must bring back unchanged.
  auto* typed = new TppChart(&r);
  typed->SetName("chtPlan");
  typed->SetBand(summary);
  TppChartSeries& line = typed->AddSeries();
  line.SetSeriesType(TppChartSeriesType::stLine);
  line.Labels().Add("Q1");
  line.Labels().Add("Q2");
  line.Values().Add("10.5");
  line.Values().Add("-3");

  // Across the dimensions and values: one row dimension has a sort order, one has a caption, and
  // one has an empty field name with an expression. The three values likewise mix fields and an
  // expression, so every nested kind and both source forms are written.
  auto* crosstab = new TppCrossTab(&r);
  crosstab->SetName("ctbOrders");
  crosstab->SetBand(summary);
  crosstab->SetTop(90);
  crosstab->SetDataPipeline(pipeline);
  crosstab->SetCellWidth(22.5f);
  crosstab->SetShowGrandTotal(false);
  crosstab->SetTotalCaption(Utf8ToGbk("合计"));
  crosstab->AddRowDimension("customer").SetSortOrder(TppCrossTabSort::soValueDescending);
  crosstab->AddRowDimension("city").SetCaption("City");
  crosstab->AddRowDimension("").SetExpression("id mod 2");
  crosstab->AddColumnDimension("ordered").SetDateGrouping(TppDateGrouping::dgQuarter);
  crosstab->AddValue("amount", TppCrossTabCalc::vcSum).SetDisplayFormat("#,##0.00");
  crosstab->AddValue("id", TppCrossTabCalc::vcDistinctCount);
  crosstab->AddValue("", TppCrossTabCalc::vcMax).SetExpression("amount / qty");
}

TEST(ChartCrossTabTemplateTest, BothFormsRoundTripExactly) {
  TppReport source(nullptr);
  Prepare(source);
  BuildLayout(source);
  const std::string text = Text(source);
  const std::string binary = Binary(source);
  // IsBinaryTemplate tells the two forms apart, and LoadFromBytes below accepts either one.
  ASSERT_TRUE(IsBinaryTemplate(binary));
  // The text form must name each nested object by its class and list non-default properties such
  // as the 22.5 cell width and ShowGrandTotal = False.
  for (const char* expected :
       {"object chtTotals: TppDBChart", "DataPipeline = plOrders", "object TppChartSeries",
        "SeriesType = stPie", "Aggregate = caCount", "object ctbOrders: TppCrossTab",
        "object TppRowDimension", "object TppColumnDimension", "DateGrouping = dgQuarter",
        "SortOrder = soValueDescending", "Calc = vcDistinctCount", "CellWidth = 22.5",
        "ShowGrandTotal = False"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // Each form is loaded into a fresh report and written back in both forms, and both outputs must
  // equal the originals. So loading binary must reproduce the exact text, and loading text must
  // reproduce the exact binary.
  for (const std::string& form : {text, binary}) {
    TppReport loaded(nullptr);
    Prepare(loaded);
    loaded.Template().LoadFromBytes(form);
    EXPECT_EQ(Text(loaded), text);
    EXPECT_EQ(Binary(loaded), binary);
    auto* chart = ObjectAs<TppDBChart>(loaded.FindComponent("chtTotals"));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->SeriesCount(), 2);
    // The DataPipeline reference resolves to the loaded report's own plOrders.
    EXPECT_EQ(chart->DataPipeline(), loaded.FindComponent("plOrders"));
    EXPECT_EQ(chart->Series(0).Color(), clNavy);
    EXPECT_EQ(chart->Title(), Utf8ToGbk("客户订单合计"));
    auto* typed = ObjectAs<TppChart>(loaded.FindComponent("chtPlan"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Series(0).Values().Strings(1), "-3");
    auto* crosstab = ObjectAs<TppCrossTab>(loaded.FindComponent("ctbOrders"));
    ASSERT_NE(crosstab, nullptr);
    ASSERT_EQ(crosstab->RowDimensions().size(), 3u);
    ASSERT_EQ(crosstab->ColumnDimensions().size(), 1u);
    ASSERT_EQ(crosstab->Values().size(), 3u);
    EXPECT_EQ(crosstab->RowDimensions()[1]->DataField(), "city");
    EXPECT_EQ(crosstab->RowDimensions()[2]->Expression(), "id mod 2");
    EXPECT_EQ(crosstab->Values()[2]->Expression(), "amount / qty");
    EXPECT_EQ(chart->Series(1).ValueExpression(), "amount * qty");
    EXPECT_FLOAT_EQ(crosstab->CellWidth(), 22.5f);
    EXPECT_EQ(crosstab->TotalCaption(), Utf8ToGbk("合计"));
  }
}

// Assign copies into components with no owner. The sizes and nested properties checked here show
// that dimensions, values and series are carried into the copy.
TEST(ChartCrossTabTemplateTest, CopiesCarryTheNestedObjects) {
  TppReport r(nullptr);
  Prepare(r);
  BuildLayout(r);
  auto* crosstab = ObjectAs<TppCrossTab>(r.FindComponent("ctbOrders"));
  TppCrossTab copy(nullptr);
  copy.Assign(*crosstab);
  ASSERT_EQ(copy.RowDimensions().size(), 3u);
  EXPECT_EQ(copy.RowDimensions()[2]->Expression(), "id mod 2");
  EXPECT_EQ(copy.Values()[1]->Calc(), TppCrossTabCalc::vcDistinctCount);
  // chtTotals is fetched as the base TppChart and assigned into a TppDBChart, so the copy of its
  // series goes through the base type.
  auto* chart = ObjectAs<TppChart>(r.FindComponent("chtTotals"));
  TppDBChart chart_copy(nullptr);
  chart_copy.Assign(*chart);
  ASSERT_EQ(chart_copy.SeriesCount(), 2);
  EXPECT_EQ(chart_copy.Series(1).SeriesType(), TppChartSeriesType::stPie);
}

// The first series header in the text is renamed to a crosstab value class. Loading must then
// throw, and the message must name both the wrong class and the chart that held it.
TEST(ChartCrossTabTemplateTest, NestedObjectsOfTheWrongKindAreRefused) {
  TppReport r(nullptr);
  Prepare(r);
  BuildLayout(r);
  std::string text = Text(r);
  const std::string series = "object TppChartSeries";
  const size_t at = text.find(series);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, series.size(), "object TppCrossTabValue");
  TppReport loaded(nullptr);
  Prepare(loaded);
  try {
    loaded.Template().LoadFromBytes(text);
    FAIL() << "loaded a crosstab value into a chart";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("TppCrossTabValue"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("chtTotals"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace zorv
