// SPDX-License-Identifier: Apache-2.0
// Printing on a real CUPS printer: scripts/test starts a private cupsd with a PDF back end and
// names its printer and output folder in ZORV_TEST_PRINTER and ZORV_TEST_CUPS_OUT. The back
// end turns text into outlines, so its output is checked by page count.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/engine_test_support.h"
#include "report/devices/printer_device.h"
#include "report/engine/report_printer.h"
#include "ui/print_dialog.h"
#include "ui/scripted_ui_driver.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTestPrinter printer;
    ZORV_REQUIRE_CUPS(printer);
    printer_ = printer.Name;
    out_ = printer.OutFolder;
    report_->SetName("rptOrders");
    report_->SetAfterPrint(MethodOf<&PrintTest::AfterPrint>(this));
    report_->SetDeviceType("Printer");
    report_->SetShowPrintDialog(false);
  }

  void AfterPrint(TObject*) { ++after_print_; }

  // The PDFs the back end has written, with the time each was last written. The back end
  // names its files after the job's title, so a later job may write over an earlier one.
  using TOutputs = std::map<std::string, std::filesystem::file_time_type>;
  TOutputs Outputs() const {
    TOutputs found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(out_)) {
      if (e.is_regular_file() && e.path().extension() == ".pdf") {
        found[e.path()] = e.last_write_time();
      }
    }
    return found;
  }

  // Waits for the back end to write a PDF of the job titled title that was not there, or has
  // changed, since before. Tests may run side by side: each prints under a title of its own.
  std::string NextOutput(const TOutputs& before, const std::string& title) const {
    for (int i = 0; i < 600; ++i) {
      for (const auto& [path, when] : Outputs()) {
        if (!std::filesystem::path(path).filename().string().starts_with(title)) continue;
        auto it = before.find(path);
        if (it != before.end() && it->second == when) continue;
        // cups-pdf writes the file in place: wait until poppler can read it.
        for (int j = 0; j < 100; ++j) {
          if (std::system(("pdfinfo " + Quote(path) + " >/dev/null 2>&1").c_str()) == 0) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return path;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the printer wrote nothing to " << out_;
    return {};
  }

  std::string printer_;
  std::string out_;
  int after_print_ = 0;
  TTempDir dir_;
  OrdersDb db_{dir_, 60};
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);
  TppBDEPipeline& pipeline_ = OrdersPipeline(owner_, db_.Name());
  TTable table_ = BuildTable(*report_, &pipeline_, OrderColumns(), "Orders");
};

TEST_F(PrintTest, PrintsTheReportOnTheNamedPrinterAndFiresAfterPrint) {
  report_->PrinterSetup().SetPrinterName(printer_);
  const TOutputs before = Outputs();
  report_->Print();
  EXPECT_EQ(after_print_, 1);
  const std::string pdf = NextOutput(before, "rptOrders");
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_NE(RunTool("pdfinfo " + Quote(pdf)).find("595"), std::string::npos);  // A4 points
}

TEST_F(PrintTest, DirectPrintThroughAnAttachedPrinterDeviceOnTheDefaultPrinter) {
  // The steps of a direct print: a device on the report's publisher, every page, the report's
  // own printer setup (no printer named: the default one), no dialog.
  report_->SetShowPrintDialog(true);  // not shown by a print to attached devices
  auto* driver = new TScriptedUiDriver();
  TDriverScope scope{std::unique_ptr<TUiDriver>(driver)};
  const TOutputs before = Outputs();
  {
    TppPrinterDevice device(&owner_);
    device.SetPublisher(&report_->Publisher());
    device.SetPageSetting(TppPageSettingType::psAll);
    device.Printer().Assign(report_->PrinterSetup());
    device.SetJobTitle("rptDirect");
    report_->SetDeviceType("Printer");
    PrintToDevices(*report_);
    EXPECT_EQ(device.PrinterUsed(), printer_);
    EXPECT_GT(device.JobId(), 0);
    EXPECT_EQ(device.PagesPrinted(), 3);
  }
  EXPECT_TRUE(driver->ShownWindows().empty());
  EXPECT_EQ(after_print_, 1);
  const std::string pdf = NextOutput(before, "rptDirect");
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
}

TEST_F(PrintTest, PrintDialogPagesGoToThePrinter) {
  report_->SetName("rptPages");
  report_->SetShowPrintDialog(true);
  auto* driver = new TScriptedUiDriver();
  TDriverScope scope{std::unique_ptr<TUiDriver>(driver)};
  driver->OnShow(kPrintDialogWindow, [&](TForm& form) {
    auto& dialog = dynamic_cast<TPrintDialog&>(form);
    EXPECT_EQ(dialog.PrinterName(), "");
    dialog.SetPrinterName(printer_);
    dialog.SetPrintRange(TPrintRange::prPageNums);
    dialog.SetPageRange(2, 3);
    form.SetModalResult(mrOk);
  });
  const TOutputs before = Outputs();
  report_->Print();
  const std::string pdf = NextOutput(before, "rptPages");
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 2);
  EXPECT_EQ(after_print_, 1);
}

}  // namespace
}  // namespace zorv
