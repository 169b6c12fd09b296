// SPDX-License-Identifier: Apache-2.0
// A real tabular report over a SQLite table, through the whole engine to PDF and PNG, checked
// with poppler's tools.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "report/devices/publisher.h"
#include "report/engine/report_printer.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class TabularReportTest : public ::testing::Test {
 protected:
  static constexpr int kRows = 120;
  TTempDir dir_;
  OrdersDb db_{dir_, kRows};
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);
  TppBDEPipeline& pipeline_ = OrdersPipeline(owner_, db_.Name());
  TTable table_ = BuildTable(*report_, &pipeline_, OrderColumns(), "订单清单 Orders");

  void SetUp() override { report_->SetName("rptOrders"); }
};

TEST_F(TabularReportTest, EveryRowInOrderWithHeaderFooterOnEveryPageAndFontsEmbedded) {
  const std::string pdf = dir_ / "orders.pdf";
  report_->SetDeviceType("PDF");
  report_->SetOutputFileName(pdf);
  report_->Print();

  // A4 less 10 mm margins: 277 mm; header and footer 10 each leave 257 mm, 25 rows of 10 mm
  // a page; the title takes 20 mm of the first, so 23 rows there.
  const int pages = PdfPageCount(pdf);
  EXPECT_EQ(pages, 1 + (kRows - 23 + 24) / 25);

  const std::string all = PdfText(pdf);
  EXPECT_NE(all.find("订单清单 Orders"), std::string::npos);
  size_t at = 0;
  for (int n = 1; n <= kRows; ++n) {
    SCOPED_TRACE(n);
    const std::string customer = GbkToUtf8(OrdersDb::RowCustomer(n));
    // The row: id, customer, city, amount with thousands separators, quantity, the date.
    const std::string amount = Format("%d.25", n * 10);
    size_t found = all.find(customer + " ", at);
    ASSERT_NE(found, std::string::npos) << "row " << n << " missing or out of order";
    size_t line_end = all.find('\n', found);
    std::string line = all.substr(found, line_end - found);
    EXPECT_NE(
        line.find(n * 10 >= 1000 ? Format("%d,%03d.25", n * 10 / 1000, n * 10 % 1000) : amount),
        std::string::npos)
        << line;
    EXPECT_NE(line.find(Format("2024/%02d/%02d", n % 12 + 1, n % 28 + 1)), std::string::npos)
        << line;
    at = line_end;
  }
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE(p);
    const std::string text = PdfText(pdf, p);
    EXPECT_NE(text.find("客户"), std::string::npos);  // the column header
    EXPECT_NE(text.find(Format("Page %d of %d", p, pages)), std::string::npos);
    EXPECT_EQ(text.find("订单清单") != std::string::npos, p == 1);  // the title once
  }

  const std::string fonts = RunTool("pdffonts " + Quote(pdf));
  std::istringstream lines(fonts);
  std::string line;
  int font_lines = 0;
  while (std::getline(lines, line)) {
    if (line.starts_with("name") || line.starts_with("----") || line.empty()) continue;
    ++font_lines;
    EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
  }
  EXPECT_GE(font_lines, 2);  // a Latin and a CJK face
}

TEST_F(TabularReportTest, PagesHonourPaperOrientationAndMarginsExactly) {
  struct TCase {
    const char* Paper;
    TppPrinterOrientation Orientation;
    int Width, Height;  // micrometres, as laid
  };
  const TCase cases[] = {
      {"A4", TppPrinterOrientation::poPortrait, 210000, 297000},
      {"A4", TppPrinterOrientation::poLandscape, 297000, 210000},
      {"Letter", TppPrinterOrientation::poPortrait, 215900, 279400},
      {"A5", TppPrinterOrientation::poLandscape, 210000, 148000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Paper);
    report_->PrinterSetup().SetPaperName(c.Paper);
    report_->PrinterSetup().SetOrientation(c.Orientation);
    report_->PrinterSetup().SetMarginLeft(12.5f);
    report_->PrinterSetup().SetMarginTop(7);
    report_->PrinterSetup().SetMarginBottom(15);
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    PrintToDevices(*report_);
    device.SetPublisher(nullptr);
    ASSERT_GE(device.Pages.size(), 2u);
    for (const render::TPage& page : device.Pages) {
      SCOPED_TRACE(page.PageNo);
      EXPECT_EQ(page.Width, c.Width);
      EXPECT_EQ(page.Height, c.Height);
      TMicrons top = page.Height, bottom = 0, left = page.Width;
      for (const auto* t : Texts(page)) {
        top = std::min(top, t->Box.Top);
        bottom = std::max(bottom, t->Box.Top + t->Box.Height);
        left = std::min(left, t->Box.Left);
      }
      // The first header label stands 1 mm right of the left margin and 2 mm below the top one
      // (on the first page the 20 mm title band stands above it, its caption 5 mm down);
      // the footer ends 10 mm above the bottom margin at most.
      EXPECT_EQ(left, 12500 + 1000);
      EXPECT_EQ(top, page.PageNo == 1 ? 7000 + 5000 : 7000 + 2000);
      EXPECT_LE(bottom, page.Height - 15000);
    }
    // The last detail row on a full page ends at the footer or above it.
    const render::TPage& first = device.Pages.front();
    const render::TTextOp* footer = FindText(first, Format("Page 1 of %zu", device.Pages.size()));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->Box.Top, c.Height - 15000 - 10000 + 3000);
  }
  const std::string pdf = dir_ / "landscape.pdf";
  report_->PrinterSetup().SetPaperName("A4");
  report_->PrinterSetup().SetOrientation(TppPrinterOrientation::poLandscape);
  report_->SetDeviceType("PDF");
  report_->SetOutputFileName(pdf);
  report_->Print();
  EXPECT_NE(RunTool("pdfinfo " + Quote(pdf)).find("841.89 x 595.276 pts"), std::string::npos);
}

TEST_F(TabularReportTest, PreviewRendersToThePngFolderAndPdfTheHostSet) {
  std::filesystem::create_directory(dir_ / "png");
  TDriverScope scope(std::make_unique<THeadlessUiDriver>(false));
  Application().SetPreviewOutput({dir_ / "preview.pdf", dir_ / "png", 72});
  report_->SetDeviceType("Screen");
  report_->Print();
  const int pages = PdfPageCount(dir_ / "preview.pdf");
  EXPECT_EQ(pages, 5);
  std::vector<std::string> pngs;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "png")) {
    pngs.push_back(e.path().filename().string());
  }
  std::sort(pngs.begin(), pngs.end());
  ASSERT_EQ(pngs.size(), 5u);
  EXPECT_EQ(pngs.front(), "page-0001.png");
  if (const char* keep = std::getenv("ZORV_KEEP_PNG")) {
    std::filesystem::copy_file(dir_ / "png/page-0001.png", keep,
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_EQ(report_->PreviewForm(), nullptr);  // freed once closed
}

}  // namespace
}  // namespace zorv
