// SPDX-License-Identifier: Apache-2.0
// Charts and crosstabs as the engine lays them out: a bar chart's bars in proportion to their
// values, its texts real text in the PDF and no picture in it; a chart in a group footer
// showing its group's rows only; a crosstab spreading over pages across and down with its
// headings repeated, its grand total what SQL sums.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "render/html_writer.h"
#include "render/pdf_writer.h"
#include "report/chart/chart.h"
#include "report/chart/chart_data.h"
#include "report/chart/chart_ops.h"
#include "report/crosstab/cross_tab.h"
#include "report/engine/report_printer.h"
#include "report/group.h"
#include "report/group_band.h"
#include "script/script_error.h"
#include "support/export_readers.h"
#include "support/picture_support.h"

namespace zorv {
namespace {

using namespace zorv::testing;
using ::testing::HasSubstr;

class ChartCrossTabTest : public ::testing::Test {
 protected:
  TTempDir dir_;
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);

  void SetUp() override {
    report_->SetName("rptCharts");
    report_->SetUnits(TppUnitType::utMillimeters);
    TppPrinterSetup& setup = report_->PrinterSetup();
    setup.SetMarginLeft(10);
    setup.SetMarginTop(10);
    setup.SetMarginRight(10);
    setup.SetMarginBottom(10);
  }

  std::vector<render::TPage> Pages() {
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    PrintToDevices(*report_);
    return device.Pages;
  }

  std::string Pdf(const std::vector<render::TPage>& pages, const std::string& name) {
    const std::string path = dir_ / name;
    render::TPdfWriter writer(path);
    for (const auto& page : pages) writer.AddPage(page);
    writer.Finish();
    return path;
  }

  template <class TBand>
  TBand& Band(float height) {
    auto* band = new TBand(report_);
    band->SetReport(report_);
    band->SetHeight(height);
    return *band;
  }

  template <class T>
  T& Place(TppBand& band, const char* name, float left, float top, float width, float height) {
    auto* c = new T(report_);
    c->SetName(name);
    c->SetBand(&band);
    c->SetLeft(left);
    c->SetTop(top);
    c->SetWidth(width);
    c->SetHeight(height);
    return *c;
  }
};

// The filled paths of one colour on a page: a chart's bars or slices of that series.
std::vector<render::TBox> FilledPaths(const render::TPage& page, TColor fill) {
  std::vector<render::TBox> out;
  for (const auto& op : page.Ops) {
    if (const auto* path = std::get_if<render::TPathOp>(&op); path && path->Fill == fill) {
      out.push_back(render::PathBounds(*path));
    }
  }
  return out;
}

std::set<std::string> Texts(const render::TPage& page) {
  std::set<std::string> out;
  for (const auto& op : page.Ops) {
    if (const auto* text = std::get_if<render::TTextOp>(&op)) out.insert(text->Text);
  }
  return out;
}

TEST_F(ChartCrossTabTest, BarsAreAsTallAsTheirValuesAndTheTextsAreRealText) {
  auto& title = Band<TppTitleBand>(110);
  auto& chart = Place<TppChart>(title, "chtSales", 0, 0, 180, 100);
  chart.SetTitle("Sales by quarter");
  chart.SetLeftAxisTitle("Revenue");
  chart.SetBottomAxisTitle("Quarter");
  chart.SetShowValues(true);
  TppChartSeries& series = chart.AddSeries();
  series.SetTitle("Revenue 2024");
  const std::vector<double> values = {40, 10, 25, 5};
  for (int i = 0; i < 4; ++i) {
    series.Labels().Add("Q" + std::to_string(i + 1));
    series.Values().Add(std::to_string(static_cast<int>(values[static_cast<size_t>(i)])));
  }
  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  // The legend's swatch has the colour too: the bars are the four standing on one baseline.
  std::vector<render::TBox> bars = FilledPaths(pages[0], ChartPaletteColor(0));
  std::map<int, std::vector<render::TBox>> by_bottom;
  for (const auto& b : bars) by_bottom[b.Top + b.Height].push_back(b);
  auto baseline = std::max_element(by_bottom.begin(), by_bottom.end(), [](auto& a, auto& b) {
    return a.second.size() < b.second.size();
  });
  ASSERT_EQ(baseline->second.size(), 4u);
  bars = baseline->second;
  std::sort(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.Left < b.Left; });
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const double per_unit = static_cast<double>(bars[0].Height) / values[0];
    EXPECT_NEAR(bars[i].Height, per_unit * values[i], 2.0);  // micrometres of rounding
    EXPECT_EQ(bars[i].Width, bars[0].Width);
  }
  EXPECT_GT(bars[0].Height, 50000);  // most of the 100 mm chart
  const std::set<std::string> texts = Texts(pages[0]);
  for (const char* t :
       {"Sales by quarter", "Revenue", "Quarter", "Revenue 2024", "Q1", "Q4", "40"}) {
    EXPECT_TRUE(texts.count(t)) << t;
  }

  const std::string pdf = Pdf(pages, "chart.pdf");
  const std::string text = PdfText(pdf);
  for (const char* t : {"Sales by quarter", "Revenue 2024", "Quarter", "Q1", "Q2", "Q3", "Q4"}) {
    EXPECT_THAT(text, HasSubstr(t));
  }
  // pdfimages -list prints two heading lines and one per picture: none.
  const std::string list = RunTool("pdfimages -list " + Quote(pdf));
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << list;

  // HTML: the bars as inline SVG paths, the texts as text.
  const std::string html_path = dir_ / "chart.html";
  render::THtmlWriter html(html_path, "chart");
  html.AddPage(pages[0]);
  html.Finish();
  const std::string html_text = ReadBytes(html_path);
  size_t paths = 0;
  for (size_t at = html_text.find("<path d=\"M"); at != std::string::npos;
       at = html_text.find("<path d=\"M", at + 1)) {
    ++paths;
  }
  EXPECT_GE(paths, 4u);
  EXPECT_THAT(html_text, HasSubstr(">Sales by quarter<"));
}

TEST_F(ChartCrossTabTest, EveryKindDrawsWithinItsBox) {
  struct TKindCase {
    TppChartSeriesType Type;
    bool Stacked;
  };
  for (const TKindCase c :
       {TKindCase{TppChartSeriesType::stBar, true},
        TKindCase{TppChartSeriesType::stHorizBar, false},
        TKindCase{TppChartSeriesType::stLine, false}, TKindCase{TppChartSeriesType::stArea, false},
        TKindCase{TppChartSeriesType::stPoint, false},
        TKindCase{TppChartSeriesType::stPie, false}}) {
    SCOPED_TRACE(ChartSeriesTypeNames()[static_cast<size_t>(c.Type)]);
    TppReport report(nullptr);
    report.SetUnits(TppUnitType::utMillimeters);
    auto* title = new TppTitleBand(&report);
    title->SetReport(&report);
    title->SetHeight(90);
    auto* chart = new TppChart(&report);
    chart->SetBand(title);
    chart->SetLeft(10);
    chart->SetTop(5);
    chart->SetWidth(120);
    chart->SetHeight(80);
    chart->SetStacked(c.Stacked);
    chart->SetShowValues(true);
    for (int s = 0; s < 2; ++s) {
      TppChartSeries& series = chart->AddSeries();
      series.SetSeriesType(c.Type);
      for (int i = 0; i < 5; ++i) {
        series.Labels().Add("L" + std::to_string(i));
        series.Values().Add(std::to_string((i + 1) * (s + 2) - (i == 3 ? 12 : 0)));
      }
    }
    TCaptureDevice device;
    device.SetPublisher(&report.Publisher());
    PrintToDevices(report);
    ASSERT_EQ(device.Pages.size(), 1u);
    const auto& setup = report.PrinterSetup();
    const render::TBox box{setup.MarginLeftMicrons() + 10000, setup.MarginTopMicrons() + 5000,
                           120000, 80000};
    int paths = 0;
    for (const auto& op : device.Pages[0].Ops) {
      if (const auto* path = std::get_if<render::TPathOp>(&op)) {
        ++paths;
        const render::TBox b = render::PathBounds(*path);
        EXPECT_GE(b.Left, box.Left - 1);
        EXPECT_GE(b.Top, box.Top - 1);
        EXPECT_LE(b.Left + b.Width, box.Left + box.Width + 1);
        EXPECT_LE(b.Top + b.Height, box.Top + box.Height + 1);
      }
    }
    EXPECT_GT(paths, 2);
  }
}

// Orders of three cities, each group on its own page with a chart of its customers' amounts.
TEST_F(ChartCrossTabTest, AChartInAGroupFooterShowsThatGroupsRows) {
  OrdersDb db(dir_, 39);
  TppBDEPipeline& pipeline = OrdersPipeline(
      *report_, db.Name(), "select * from orders where id % 13 in (1, 2, 3) order by city, id");
  report_->SetDataPipeline(&pipeline);
  Band<TppDetailBand>(6);
  auto* group = new TppGroup(report_);
  group->SetReport(report_);
  group->SetBreakName("city");
  group->SetNewPage(true);
  group->FooterBand().SetHeight(90);
  auto& chart = Place<TppDBChart>(group->FooterBand(), "chtCity", 0, 0, 180, 85);
  chart.SetDataPipeline(&pipeline);
  TppChartSeries& series = chart.AddSeries();
  series.SetLabelField("customer");
  series.SetValueField("amount");
  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const int city = static_cast<int>(p) + 1;  // "City 1" sorts first, then 2, then 3
    const std::set<std::string> texts = Texts(pages[p]);
    int bars = 0;
    for (int n = 1; n <= 39; ++n) {
      const bool mine = n % 13 == city;
      const std::string customer = GbkToUtf8(OrdersDb::RowCustomer(n));
      if (n % 13 >= 1 && n % 13 <= 3) {
        EXPECT_EQ(texts.count(customer) > 0, mine) << customer;
      }
      bars += mine;
    }
    int drawn = 0;
    for (const auto& b : FilledPaths(pages[p], ChartPaletteColor(0))) drawn += b.Height > 0;
    EXPECT_EQ(drawn, bars + 1);  // and the legend's swatch
  }
}

TEST_F(ChartCrossTabTest, ACrossTabGoesOnAcrossAndDownWithItsHeadingsRepeated) {
  // 60 customers down (one order each) and 13 cities across, with totals: 14 value columns
  // of 25 mm on a 190 mm body make three slices; 62 rows of 6.35 mm make two pages down.
  OrdersDb db(dir_, 60);
  TppBDEPipeline& pipeline = OrdersPipeline(*report_, db.Name());
  report_->SetDataPipeline(&pipeline);
  auto& summary = Band<TppSummaryBand>(20);
  auto& crosstab = Place<TppCrossTab>(summary, "ctbOrders", 0, 0, 100, 20);
  crosstab.SetCellWidth(25);
  crosstab.AddRowDimension("customer").SetCaption("Customer");
  crosstab.AddColumnDimension("city");
  crosstab.AddValue("amount", TppCrossTabCalc::vcSum).SetDisplayFormat("0.00");
  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 6u);
  const std::string first = GbkToUtf8(OrdersDb::RowCustomer(1));
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    const std::set<std::string> texts = Texts(pages[p]);
    EXPECT_TRUE(texts.count("Customer"));  // the heading row, on every page
    const bool top_half = p % 2 == 0;
    EXPECT_EQ(texts.count(first) > 0, top_half);  // rows go down first, then across
    const size_t slice = p / 2;
    EXPECT_EQ(texts.count("City 0") > 0, slice == 0);
    EXPECT_EQ(texts.count("Total") > 0, slice == 2 || !top_half);
  }
  // The grand total at the bottom right, as SQL sums it: sum of n*10.25 over 1..60.
  double sum = 0;
  for (int n = 1; n <= 60; ++n) sum += n * 10 + 0.25;
  EXPECT_TRUE(Texts(pages[5]).count(Format("%.2f", sum))) << sum;
  EXPECT_THAT(PdfText(Pdf(pages, "crosstab.pdf"), 6), HasSubstr(Format("%.2f", sum)));
}

// A series may read expressions of the row rather than fields: its labels and values are what
// the expressions give for each order (plain field names and the pipeline's indexed ones), and
// an expression that does not compile, or fails on a row, is told naming the chart and series.
TEST_F(ChartCrossTabTest, ASeriesReadsExpressionsOfTheRow) {
  OrdersDb db(dir_, 12);
  TppBDEPipeline& pipeline = OrdersPipeline(*report_, db.Name());
  TppDBChart& chart = Place<TppDBChart>(Band<TppSummaryBand>(100), "chtExpr", 0, 0, 100, 90);
  chart.SetDataPipeline(&pipeline);
  TppChartSeries& series = chart.AddSeries();
  series.SetLabelExpression("'Q' + city");
  series.SetValueExpression("amount * 2 + plOrders['qty']");
  auto points = [&] {
    TppChartData data(chart);
    pipeline.Open();
    for (pipeline.First(); !pipeline.Eof(); pipeline.Next()) data.Take(pipeline);
    pipeline.Close();
    return data.Points(0);
  };
  std::map<std::string, double> expected;
  for (int n = 1; n <= 12; ++n)
    expected["QCity " + std::to_string(n % 13)] += (n * 10 + 0.25) * 2 + n;
  std::map<std::string, double> got;
  for (const TppChartPoint& p : points()) got[p.Label] = p.Value;
  EXPECT_EQ(got, expected);

  series.SetValueExpression("amount * (2");
  try {
    points();
    ADD_FAILURE() << "a broken expression was taken";
  } catch (const EScriptError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("chart chtExpr, series 1"));
    EXPECT_THAT(e.Message(), HasSubstr("amount * (2"));
  }
  series.SetValueExpression("amount * nosuchfield");
  try {
    points();
    ADD_FAILURE() << "an unknown name was read";
  } catch (const EScriptError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("chart chtExpr, series 1"));
    EXPECT_THAT(e.Message(), HasSubstr("nosuchfield"));
  }
}

// A workbook keeps data: a crosstab becomes its cells, numbers as numbers, and a chart its
// labels and values with a picture of the chart beside them.
TEST_F(ChartCrossTabTest, InAWorkbookACrossTabIsCellsAndAChartItsData) {
  OrdersDb db(dir_, 20);
  TppBDEPipeline& pipeline = OrdersPipeline(*report_, db.Name());
  report_->SetDataPipeline(&pipeline);
  auto& summary = Band<TppSummaryBand>(120);
  auto& crosstab = Place<TppCrossTab>(summary, "ctbOrders", 0, 0, 100, 10);
  crosstab.AddRowDimension("customer");
  crosstab.AddColumnDimension("qty");
  crosstab.AddValue("amount", TppCrossTabCalc::vcSum).SetDisplayFormat("0.00");
  auto& chart = Place<TppDBChart>(summary, "chtOrders", 0, 12, 150, 100);
  chart.SetDataPipeline(&pipeline);
  TppChartSeries& series = chart.AddSeries();
  series.SetTitle("Amounts");
  series.SetLabelField("customer");
  series.SetValueField("amount");
  const std::string xlsx = dir_ / "charts.xlsx";
  report_->SetDeviceType("XLSX");
  report_->SetOutputFileName(xlsx);
  report_->Print();
  const TXlsxSheet sheet = ReadXlsx(xlsx);
  double sum = 0;
  for (int n = 1; n <= 20; ++n) sum += n * 10 + 0.25;
  int grand = 0, amounts = 0, labels = 0;
  for (const auto& [ref, cell] : sheet.Cells) {
    if (cell.Type == "n" && std::fabs(std::stod(cell.Value) - sum) < 1e-6) ++grand;
    if (cell.Type == "n" && std::fabs(std::stod(cell.Value) - 70.25) < 1e-9) ++amounts;
    if (cell.Type == "s" && cell.Value == "Customer 3") ++labels;
  }
  // One order a customer, one a quantity: row 7's amount is its cell, its row's total and its
  // column's total in the crosstab, and its bar's value in the chart.
  EXPECT_EQ(grand, 1);
  EXPECT_EQ(amounts, 4);
  EXPECT_EQ(labels, 2);  // a row heading of the crosstab, a label of the chart
  // The chart's picture, 150 x 100 mm drawn at 192 dpi, at the top of the chart's data (its
  // heading row, under the crosstab's 22 rows) and right of every column, one left empty.
  ASSERT_EQ(sheet.Pictures.size(), 1u);
  const auto& [cell, size] = *sheet.Pictures.begin();
  EXPECT_EQ(size, "1134x756");
  const auto split = [](const std::string& ref) {
    const size_t digits = ref.find_first_of("0123456789");
    int column = 0;
    for (size_t i = 0; i < digits; ++i) column = column * 26 + (ref[i] - 'A' + 1);
    return std::make_pair(column, ref.substr(digits));
  };
  int last_data_column = 0;
  bool heading_beside = false;
  for (const auto& [ref, c] : sheet.Cells) {
    last_data_column = std::max(last_data_column, split(ref).first);
    heading_beside |= split(ref).second == split(cell).second && c.Value == "Amounts";
  }
  EXPECT_EQ(split(cell).first, last_data_column + 2) << cell;
  EXPECT_TRUE(heading_beside) << cell;
}

}  // namespace
}  // namespace zorv
