// SPDX-License-Identifier: Apache-2.0
// The page model the engine lays out: texts clipped to their boxes, wrapping and stretching,
// page breaks, variables calculated by their scripts, display formats, page counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "rapfuncs/rap_func_registration.h"
#include "render/png_writer.h"
#include "render/render_error.h"
#include "render/text_metrics.h"
#include "report/code_module.h"
#include "report/devices/publisher.h"
#include "report/display_format.h"
#include "report/engine/page_engine.h"
#include "report/engine/print_progress.h"
#include "report/engine/report_printer.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// PageLayoutTest gives each test its own report, created with owner_ as its owner. The report lays
// out in millimetres with 10 mm margins on every side, so expected positions below are in microns:
// the left and top margins put the body's origin at 10000.
class PageLayoutTest : public ::testing::Test {
 protected:
  // Registered once before the suite's first test and removed after its last, so the scripts in
  // these tests can call the registered functions without each test registering them.
  static void SetUpTestSuite() { rapfuncs::RegisterRapFunctions(); }
  static void TearDownTestSuite() { rapfuncs::UnregisterRapFunctions(); }

  TTempDir dir_;
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);

  void SetUp() override {
    report_->SetName("rptLayout");
    // On the default A4 sheet these margins leave a body 277 mm high, from 10000 to 287000 microns
    // down the page.
    report_->SetUnits(TppUnitType::utMillimeters);
    report_->PrinterSetup().SetMarginLeft(10);
    report_->PrinterSetup().SetMarginTop(10);
    report_->PrinterSetup().SetMarginRight(10);
    report_->PrinterSetup().SetMarginBottom(10);
  }

  // Prints the whole report once and returns the pages a fresh capture device collected from the
  // report's publisher. Tests call it again after changing the report to print a second time.
  std::vector<render::TPage> Pages() {
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    PrintToDevices(*report_);
    return device.Pages;
  }

  // Creates a band of the given type for report_ with its height in report units (millimetres
  // here) and returns it by reference, so a test can add components to it.
  template <class TBand>
  TBand& Band(float height) {
    auto* band = new TBand(report_);
    band->SetReport(report_);
    band->SetHeight(height);
    return *band;
  }
};

TEST_F(PageLayoutTest, ALongTextIsClippedToItsBoxAndNeverDrawsOverItsNeighbour) {
  auto& detail = Band<TppDetailBand>(10);
  // Eighty wide letters are far wider than the 30 mm box. The neighbour starts at 31 mm, leaving a
  // 1 mm gap that any overflow would have to cross.
  TppLabel* longer = AddLabel(detail, "lblLong", std::string(80, 'W'), 0, 0, 30);
  longer->SetHeight(6);
  AddLabel(detail, "lblNext", "next", 31, 0, 20)->SetHeight(6);
  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  const render::TTextOp* op = FindText(pages[0], std::string(80, 'W'));
  ASSERT_NE(op, nullptr);
  // The op keeps the label's box, not the text's extent: 10 mm margin plus left 0 gives 10000, 30
  // mm gives 30000 and 6 mm gives 6000.
  EXPECT_EQ(op->Box.Left, 10000);
  EXPECT_EQ(op->Box.Width, 30000);
  EXPECT_EQ(op->Box.Height, 6000);

  // Drawn: no ink between the box's right edge and the neighbour's text.
  longer->SetTransparent(true);
  // The page is rasterised at 200 dots per inch and printed again, because the label was changed.
  const render::TRasterImage image = render::RenderPageToImage(Pages()[0], 200);
  // Converts microns to pixels at 25400 microns per inch, truncating. For example, 10000 gives 78,
  // 40000 gives 314 and 41000 gives 322.
  auto px = [](TMicrons um) { return static_cast<int>(um * 200 / 25400); };
  int ink_inside = 0, ink_outside = 0;
  // Rows run over the box's 6 mm height. The inner scan stops one pixel before the box's right
  // edge and the outer scan starts one pixel after it, so the edge pixel counts in neither.
  for (int y = px(10000); y < px(16000); ++y) {
    for (int x = px(10000); x < px(40000) - 1; ++x) ink_inside += image.Pixel(x, y) != 0xFFFFFF;
    for (int x = px(40000) + 1; x < px(41000); ++x) ink_outside += image.Pixel(x, y) != 0xFFFFFF;
  }
  // Ink inside shows that the text was drawn at all. Ink in the 1 mm gap before the neighbour at
  // 41 mm could only come from the long text running over.
  EXPECT_GT(ink_inside, 100);
  EXPECT_EQ(ink_outside, 0);
}

TEST_F(PageLayoutTest, StretchGrowsTheDetailBandItsFramesAndBreaksThePage) {
  TTempDir dir;
  OrdersDb db(dir, 30);
  TppBDEPipeline& pipeline = OrdersPipeline(owner_, db.Name());
  report_->SetDataPipeline(&pipeline);
  auto& detail = Band<TppDetailBand>(8);
  auto* memo = new TppDBText(report_);
  memo->SetName("dbMemo");
  memo->SetDataPipeline(&pipeline);
  memo->SetDataField("customer");
  memo->SetBand(&detail);
  memo->SetLeft(0);
  memo->SetTop(1);
  // The memo is 12 mm wide and 6 mm high inside an 8 mm band, so its wrapped text must stretch
  // both the memo and the band.
  memo->SetWidth(12);  // "Customer 12" wraps to two lines
  memo->SetHeight(6);
  memo->SetWordWrap(true);
  memo->SetStretch(true);
  AddLine(detail, TppLinePosition::lpLeft, 0, 0, 0, 8);
  AddLine(detail, TppLinePosition::lpBottom, 0, 0, 12, 8);

  const std::vector<render::TPage> pages = Pages();
  ASSERT_GE(pages.size(), 1u);
  const auto texts = Texts(pages[0]);
  ASSERT_GE(texts.size(), 3u);
  // The expected height is measured with the same metrics and the same 12000-micron width. It must
  // exceed the 6 mm box, or nothing stretched.
  const TMicrons two_lines =
      render::MeasureWrappedText(texts[0]->Font, texts[0]->Text, 12000).Height;
  ASSERT_GT(two_lines, 6000);
  EXPECT_EQ(texts[0]->Box.Height, two_lines);
  // The band grows by exactly what the text grew. For example, if the two lines measure 9000
  // microns, the row is 8000 + 3000 = 11000. The first two texts belong to consecutive records, so
  // their tops are one row apart.
  const TMicrons row = 8000 + two_lines - 6000;
  EXPECT_EQ(texts[1]->Box.Top - texts[0]->Box.Top, row);
  // The frame follows: the left line is as tall as the row, the bottom line at its bottom.
  const auto& left = std::get<render::TLineOp>(pages[0].Ops[1]);
  const auto& bottom = std::get<render::TLineOp>(pages[0].Ops[2]);
  EXPECT_EQ(left.Y2 - left.Y1, row);
  // The memo sits 1 mm into its row, so the row's top is 1000 microns above the text.
  EXPECT_EQ(bottom.Y1, texts[0]->Box.Top - 1000 + row);

  // Rows that stretched run over more pages than they would have, and none is cut.
  const TMicrons body = 297000 - 20000;
  // Counts whole rows per page and rounds the page count up. For example, an 11000-micron row
  // gives 25 rows per page, and (30 + 24) / 25 = 2 pages.
  const int per_page = static_cast<int>(body / row);
  EXPECT_EQ(pages.size(), static_cast<size_t>((30 + per_page - 1) / per_page));
  for (const render::TPage& page : pages) {
    // 287000 is the body's bottom. No text may end below it, so a stretched row moves whole to the
    // next page instead of being cut.
    for (const auto* t : Texts(page)) EXPECT_LE(t->Box.Top + t->Box.Height, 287000);
  }
}

TEST_F(PageLayoutTest, PageStyleBehindEveryPageAndASummaryThatDoesNotFitStartsAPage) {
  TTempDir dir;
  OrdersDb db(dir, 27);  // 27 rows of 10 mm fill a page's 277 mm but for 7 mm
  TppBDEPipeline& pipeline = OrdersPipeline(owner_, db.Name());
  report_->SetDataPipeline(&pipeline);
  // The page style is as tall as the body and is printed behind each page's content.
  auto& style = Band<TppPageStyle>(277);
  AddLabel(style, "lblWatermark", "DRAFT", 80, 130, 40);
  auto& detail = Band<TppDetailBand>(10);
  auto* id = new TppDBText(report_);
  id->SetDataField("id");
  id->SetBand(&detail);
  id->SetWidth(20);
  // The summary is 8 mm high, but only 7 mm remain after the 27 rows, so it must start the second
  // page at the body's top.
  auto& summary = Band<TppSummaryBand>(8);
  AddLabel(summary, "lblEnd", "End of report", 0, 0, 50);

  std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  for (const render::TPage& page : pages) {
    ASSERT_FALSE(page.Ops.empty());
    const auto* first = std::get_if<render::TTextOp>(&page.Ops.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, "DRAFT");  // drawn first: behind everything
    // The top margin of 10 mm plus the label's 130 mm.
    EXPECT_EQ(first->Box.Top, 10000 + 130000);
  }
  EXPECT_NE(FindText(pages[0], "27"), nullptr);
  EXPECT_EQ(FindText(pages[0], "End of report"), nullptr);
  const render::TTextOp* end = FindText(pages[1], "End of report");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Box.Top, 10000);

  // Seven millimetres high it fits exactly under the rows.
  summary.SetHeight(7);
  pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(FindText(pages[0], "End of report"), nullptr);
}

TEST_F(PageLayoutTest, VariablesRunTheirScriptsPerRecordAndTotalInTheSummary) {
  TTempDir dir;
  OrdersDb db(dir, 12);
  TppBDEPipeline& pipeline = OrdersPipeline(owner_, db.Name());
  report_->SetDataPipeline(&pipeline);
  auto& title = Band<TppTitleBand>(10);
  auto& detail = Band<TppDetailBand>(8);
  auto& summary = Band<TppSummaryBand>(10);
  // Adds a variable 100 mm wide that computes its value with the given script and shows it with an
  // optional display format.
  auto add_variable = [&](TppBand& band, const std::string& name, TppDataType type,
                          const std::string& script, const std::string& format = {}) {
    auto* v = new TppVariable(report_);
    v->SetName(name);
    v->SetDataType(type);
    v->SetDisplayFormat(format);
    v->SetBand(&band);
    v->SetWidth(100);
    v->SetCalcSource(script);
    return v;
  };
  // The title prints before any row, so it reads the pipeline's first record.
  add_variable(title, "varFirst", TppDataType::dtString, "Value := plOrders['customer'];");
  add_variable(detail, "varWords", TppDataType::dtString,
               "Value := BigAmountZeroZip(plOrders['amount']);");
  // The script adds only amounts above 50 and otherwise keeps Value, so rows before the first such
  // amount show 0.00.
  add_variable(detail, "varRunning", TppDataType::dtDouble,
               "var a: Extended;\nbegin\n  a := plOrders['amount'];\n"
               "  if a > 50 then Value := Value + a else Value := Value;\nend;",
               "#,##0.00");
  // Adds one for each calculation. The -1000 branch would show only if the summary were calculated
  // on a later page.
  add_variable(summary, "varCount", TppDataType::dtInteger,
               "Value := Value + 1; if Report.PageNo > 1 then Value := -1000;");
  // A data-bound text under the rows shows the last record.
  auto* last = new TppDBText(report_);
  last->SetName("txtLast");
  last->SetBand(&summary);
  last->SetLeft(110);
  last->SetWidth(60);
  last->SetDataPipeline(&pipeline);
  last->SetDataField("customer");

  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(FindText(pages[0], "Customer 1"), nullptr);  // the title sees the first record
  EXPECT_NE(FindText(pages[0], "壹拾元贰角伍分"), nullptr);
  // 50.25 + 60.25 + ... + 120.25: the records above 50, totalled row by row.
  EXPECT_NE(FindText(pages[0], "0.00"), nullptr);
  // 682.00 is the sum of the eight amounts from 50.25 to 120.25. 561.75 is that sum less 120.25,
  // the running total one row before the last.
  EXPECT_NE(FindText(pages[0], "561.75"), nullptr);
  EXPECT_NE(FindText(pages[0], "682.00"), nullptr);
  EXPECT_NE(FindText(pages[0], "12"), nullptr);  // one calculation per record
  EXPECT_NE(FindText(pages[0], "Customer 12"), nullptr);

  // A script that fails names its variable; nothing is published.
  TppVariable* broken = add_variable(summary, "varBroken", TppDataType::dtString, "Value := ;");
  try {
    Pages();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("varBroken"), std::string::npos) << e.Message();
  }
  // A pipeline field that does not exist fails at run time, and the message names the field.
  broken->SetCalcSource("Value := plOrders['nothing'];");
  try {
    Pages();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("nothing"), std::string::npos) << e.Message();
  }
}

TEST_F(PageLayoutTest, DisplayFormatsOfNumbersAndDates) {
  struct TCase {
    const char* Format;
    long double Value;
    const char* Expected;
  };
  // Each case is a format, a value and the text that FormatFloat must produce for them.
  const TCase numbers[] = {
      {"#,##0.00", 1234.5L, "1,234.50"},
      {"#,##0.00", -1234567.891L, "-1,234,567.89"},
      {"0.00", 2.675L, "2.68"},
      {"0", 0.4L, "0"},
      {"#.##", 0.5L, ".5"},
      {"0.0;(0.0);-", -3.45L, "(3.5)"},
      {"0.0;(0.0);-", 0, "-"},
      {"000", 7, "007"},
      {"'$'#,##0", 1000000, "$1,000,000"},
      {"", 1.5L, "1.5"},
      {"0.00 元", 12, "12.00 元"},
      {"#,##0.00", -0.001L, "0.00"},
  };
  for (const TCase& c : numbers) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Expected);
  }
  const TDateTime when = EncodeDateTime(2024, 3, 7, 9, 5, 2, 0);
  EXPECT_EQ(FormatDateTimeValue("yyyy-mm-dd hh:nn:ss", when), "2024-03-07 09:05:02");
  // Single letters give no leading zeros: day 7, month 3, hour 9, and n for minutes 5. The quoted
  // at is copied as it stands.
  EXPECT_EQ(FormatDateTimeValue("d/m/yy 'at' h:n", when), "7/3/24 at 9:5");
  EXPECT_EQ(FormatFieldValue({TppDataType::dtDate, EncodeDate(2024, 12, 31)}, ""), "2024-12-31");
  EXPECT_EQ(FormatFieldValue({TppDataType::dtInteger, 1234567LL}, "#,##0"), "1,234,567");
  // A field with no value shows as empty text, whatever its format.
  EXPECT_EQ(FormatFieldValue({TppDataType::dtDouble, {}}, "#,##0"), "");
}

// Decimals are worked out without printf where its rounding cannot differ: across magnitudes,
// halves and values a hair off them, every text must be printf's.
TEST(DisplayFormatTest, DecimalsAreThoseOfPrintf) {
  // A fixed seed makes any failing value repeat on every run.
  std::mt19937_64 random(19);
  std::vector<long double> values = {0,     0.5L,     1.005L, 2.675L,         0.125L, 999.995L,
                                     1e14L, 9.99e14L, 1e15L,  123456789.125L, 0.045L, 1e-7L};
  for (int i = 0; i < 20000; ++i) {
    // Magnitudes run from 10^-3 to 10^14, each multiplied by a six-digit fraction.
    const long double magnitude = std::pow(10.0L, static_cast<long double>(random() % 18) - 3);
    values.push_back(magnitude * static_cast<long double>(random() % 1000000) / 1000000);
    // Values in thousandths plus 0.0005 sit on a half at the fourth decimal place.
    values.push_back(static_cast<long double>(random() % 100000000) / 1000 + 0.0005L);
  }
  for (const char* format : {"0", "0.0", "0.00", "0.000", "0.000000"}) {
    // The number of decimals is the format's length less two for "0.". For "0" this gives -1,
    // which the max below clamps to 0.
    const int decimals = static_cast<int>(std::string_view(format).size()) - 2;
    for (long double v : values) {
      char expected[128];
      // The expected text is printf of the value raised by one part in 10^15. A value stored a
      // hair below a half is therefore expected to round up, as its decimal would.
      std::snprintf(expected, sizeof expected, "%.*Lf", std::max(decimals, 0), v * (1 + 1e-15L));
      ASSERT_EQ(FormatFloat(format, v), expected) << format << " " << static_cast<double>(v);
    }
  }
}

TEST_F(PageLayoutTest, PageCountsCostASecondPassOnlyWhenAsked) {
  auto& detail = Band<TppDetailBand>(10);
  AddLabel(detail, "lbl", "only once", 0, 0, 50);
  auto& footer = Band<TppFooterBand>(10);
  auto* page_no = new TppSystemVariable(report_);
  page_no->SetVarType(TppVarType::vtPageNo);
  page_no->SetBand(&footer);
  page_no->SetWidth(20);

  // No pipeline: the detail band prints once.
  std::vector<TppPrintProgress> seen;
  // Records every progress report, and returning true lets printing go on. The previous handler is
  // restored at the end of the test.
  TppPrintProgressHandler old = SetPrintProgressHandler([&](const TppPrintProgress& p) {
    seen.push_back(p);
    return true;
  });
  std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(FindText(pages[0], "only once"), nullptr);
  EXPECT_NE(FindText(pages[0], "1"), nullptr);
  // A single report that is not a counting pass shows that the page number needed only one pass.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].CountingPages);

  // A page count must be known before page one prints, so the engine first runs a counting pass
  // and then the real one.
  page_no->SetVarType(TppVarType::vtPageCount);
  seen.clear();
  pages = Pages();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].CountingPages);
  EXPECT_FALSE(seen[1].CountingPages);
  EXPECT_NE(FindText(pages[0], "1"), nullptr);
  SetPrintProgressHandler(std::move(old));
}

TEST_F(PageLayoutTest, ProgressCountsPagesAndRecordsAndACancelLeavesNothing) {
  TTempDir dir;
  OrdersDb db(dir, 2500);
  TppBDEPipeline& pipeline = OrdersPipeline(owner_, db.Name());
  // The table gets a page-number variable. The report prints 2500 rows to a PDF in the test's
  // folder.
  TTable table = BuildTable(*report_, &pipeline, OrderColumns(), "Orders");
  table.PageNo->SetVarType(TppVarType::vtPageNo);
  report_->SetDeviceType("PDF");
  report_->SetOutputFileName(dir_ / "big.pdf");

  std::vector<TppPrintProgress> seen;
  TppPrintProgressHandler old = SetPrintProgressHandler([&](const TppPrintProgress& p) {
    seen.push_back(p);
    return true;
  });
  report_->Print();
  ASSERT_FALSE(seen.empty());
  const int pages = PdfPageCount(dir_ / "big.pdf");
  // The last report carries the final totals: every page in the file and every record.
  EXPECT_EQ(seen.back().Pages, pages);
  EXPECT_EQ(seen.back().Records, 2500);
  // Neither the page count nor the record count ever goes down from one report to the next.
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].Pages, seen[i - 1].Pages);
    EXPECT_GE(seen[i].Records, seen[i - 1].Records);
  }
  // Counts the reports made on a record step rather than on a page. There must be at least two of
  // them over 2500 records.
  long long record_reports = std::count_if(seen.begin(), seen.end(), [](const auto& p) {
    return p.Records % kProgressRecordStep == 0 && p.Records > 0;
  });
  EXPECT_GE(record_reports, 2);

  // Cancelled on the third page: EAbort, and the file there is the one from before.
  std::filesystem::rename(dir_ / "big.pdf", dir_ / "before.pdf");
  // Returning false cancels the print, which happens once the third page is reported.
  SetPrintProgressHandler([](const TppPrintProgress& p) { return p.Pages < 3; });
  EXPECT_THROW(report_->Print(), EAbort);
  // The cancelled print leaves neither a new big.pdf nor a partial file.
  EXPECT_EQ(dir_.Files(), std::vector<std::string>{"before.pdf"});
  SetPrintProgressHandler(std::move(old));
}

TEST_F(PageLayoutTest, AMissingFontFallsBackAndSaysSoOnce) {
  std::vector<std::string> warnings;
  render::TRenderWarningHandler old =
      render::SetRenderWarningHandler([&](const std::string& m) { warnings.push_back(m); });
  auto& detail = Band<TppDetailBand>(5);
  // Forty labels share one face that cannot be found, and the report is printed twice.
  for (int i = 0; i < 40; ++i) {
    TppLabel* label = AddLabel(detail, "lbl" + std::to_string(i), "text", 0, 0, 20);
    SetFont(label->Font(), "Zorv Missing Face", 10);
  }
  report_->SetDeviceType("PDF");
  report_->SetOutputFileName(dir_ / "font.pdf");
  report_->Print();
  report_->Print();
  render::SetRenderWarningHandler(std::move(old));
  EXPECT_EQ(PdfPageCount(dir_ / "font.pdf"), 1);
  // One warning covers every label and both prints.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Zorv Missing Face"), std::string::npos);
}

}  // namespace
}  // namespace zorv
