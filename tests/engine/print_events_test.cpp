// SPDX-License-Identifier: Apache-2.0
// What Print() does for each device type, seen from the report's events and the UI driver: the
// order of OnPreviewFormCreate, BeforePrint, the window and AfterPrint; the preview form model;
// the print dialog; failures and cancels.
#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "report/devices/preview_form.h"
#include "report/devices/printer_device.h"
#include "ui/print_dialog.h"
#include "ui/scripted_ui_driver.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Each test prints a table of 60 orders, which makes three pages. Each event handler checks its
// sender and appends its name to events_, so tests compare the order of events. Members are
// initialised in the order they are declared: report_ and pipeline_ before table_, and driver_
// before scope_, which takes ownership of it while driver_ stays usable for scripting.
class PrintEventsTest : public ::testing::Test {
 protected:
  TTempDir dir_;
  OrdersDb db_{dir_, 60};
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);
  TppBDEPipeline& pipeline_ = OrdersPipeline(owner_, db_.Name());
  TTable table_ = BuildTable(*report_, &pipeline_, OrderColumns(), "Orders");
  std::vector<std::string> events_;
  TScriptedUiDriver* driver_ = new TScriptedUiDriver();
  TDriverScope scope_{std::unique_ptr<TUiDriver>(driver_)};

  void SetUp() override {
    report_->SetName("rptOrders");
    // MethodOf binds the member functions to this fixture, so the handlers can write to events_.
    report_->SetBeforePrint(MethodOf<&PrintEventsTest::BeforePrint>(this));
    report_->SetAfterPrint(MethodOf<&PrintEventsTest::AfterPrint>(this));
    report_->SetOnPreviewFormCreate(MethodOf<&PrintEventsTest::PreviewFormCreate>(this));
  }

  void BeforePrint(TObject* sender) {
    EXPECT_EQ(sender, report_);
    events_.push_back("BeforePrint");
  }
  void AfterPrint(TObject* sender) {
    EXPECT_EQ(sender, report_);
    events_.push_back("AfterPrint");
  }
  // What the manager object's handler does: maximised at 100 %.
  void PreviewFormCreate(TObject* sender) {
    EXPECT_EQ(sender, report_);
    events_.push_back("OnPreviewFormCreate");
    // The form exists but is not yet showing when this fires, so settings made here are in place
    // before the window appears.
    ASSERT_NE(report_->PreviewForm(), nullptr);
    EXPECT_FALSE(report_->PreviewForm()->Showing());
    report_->PreviewForm()->SetWindowState(TWindowState::wsMaximized);
    report_->PreviewForm()->Viewer().SetZoomSetting(TppZoomSettingType::zs100Percent);
  }
};

TEST_F(PrintEventsTest, PreviewIsCreatedShownClosedFreedInThatOrderModalOrNot) {
  // Modal and modeless previews must give the same event order and must both free the form.
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal);
    events_.clear();
    report_->SetModalPreview(modal);
    // Runs when the preview shows. Closing the form at the end is what lets Print continue.
    driver_->OnShow(kPreviewWindow, [&](TForm& form) {
      events_.push_back("Shown");
      auto& preview = dynamic_cast<TppPreviewForm&>(form);
      EXPECT_EQ(report_->PreviewForm(), &preview);
      EXPECT_TRUE(preview.Showing());
      EXPECT_EQ(preview.WindowState(), TWindowState::wsMaximized);
      EXPECT_EQ(preview.Viewer().ZoomSetting(), TppZoomSettingType::zs100Percent);
      // At 100 percent the scale is 1.0 whatever size the window is.
      EXPECT_DOUBLE_EQ(preview.Viewer().Scale(800, 600), 1.0);
      ASSERT_EQ(preview.Viewer().PageCount(), 3);
      EXPECT_EQ(preview.Viewer().CurrentPage(), 1);
      EXPECT_NE(FindText(preview.Viewer().Pages(3), "Page 3 of 3"), nullptr);
      preview.Viewer().SetCurrentPage(2);
      // Page 4 is past the last page and is refused with EListError.
      EXPECT_THROW(preview.Viewer().SetCurrentPage(4), EListError);
      EXPECT_TRUE(events_ ==
                  (std::vector<std::string>{"OnPreviewFormCreate", "BeforePrint", "Shown"}));
      form.Close();
    });
    report_->Print();
    EXPECT_EQ(events_, (std::vector<std::string>{"OnPreviewFormCreate", "BeforePrint", "Shown",
                                                 "AfterPrint"}));
    EXPECT_EQ(report_->PreviewForm(), nullptr);
  }
  // Each of the two prints showed the preview window once.
  EXPECT_EQ(driver_->ShownWindows(), (std::vector<std::string>{kPreviewWindow, kPreviewWindow}));
}

TEST_F(PrintEventsTest, AFailureInsideThePreviewPassesOutWithoutAfterPrintAndFreesTheForm) {
  // An exception thrown from inside the shown window must pass out of Print unchanged.
  driver_->OnShow(kPreviewWindow, [&](TForm&) { throw EInvalidOperation("user action failed"); });
  try {
    report_->Print();
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "user action failed");
  }
  // AfterPrint does not fire after a failure, yet the form is still freed.
  EXPECT_EQ(events_, (std::vector<std::string>{"OnPreviewFormCreate", "BeforePrint"}));
  EXPECT_EQ(report_->PreviewForm(), nullptr);

  // A field the pipeline lacks fails before the window shows, naming the field.
  events_.clear();
  table_.Cells[2]->SetDataField("no_such_column");
  try {
    report_->Print();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("no_such_column"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("plOrders"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(events_, (std::vector<std::string>{"OnPreviewFormCreate", "BeforePrint"}));
  // No scripted action is still waiting for the preview window.
  EXPECT_EQ(driver_->PendingActions(kPreviewWindow), 0);
  EXPECT_EQ(report_->PreviewForm(), nullptr);
}

TEST_F(PrintEventsTest, PrintDialogShowsTheSetupAndACancelPrintsNothing) {
  report_->SetDeviceType("Printer");
  report_->PrinterSetup().SetPrinterName("Office");
  report_->PrinterSetup().SetCopies(3);
  driver_->OnShow(kPrintDialogWindow, [&](TForm& form) {
    auto& dialog = dynamic_cast<TPrintDialog&>(form);
    EXPECT_EQ(dialog.PrinterName(), "Office");
    EXPECT_EQ(dialog.Copies(), 3);
    EXPECT_EQ(dialog.PrintRange(), TPrintRange::prAllPages);
    // Cancelling the dialog prints nothing and fires no event at all.
    form.SetModalResult(mrCancel);
  });
  report_->Print();
  EXPECT_TRUE(events_.empty());

  // Accepted with a printer that does not exist: the error names it, nothing else happens.
  driver_->OnShow(kPrintDialogWindow, [&](TForm& form) {
    dynamic_cast<TPrintDialog&>(form).SetPrinterName("NoSuchPrinter");
    form.SetModalResult(mrOk);
  });
  try {
    report_->Print();
    FAIL() << "no exception";
  } catch (const EPrinterError& e) {
    EXPECT_NE(e.Message().find("'NoSuchPrinter'"), std::string::npos) << e.Message();
  }
  // BeforePrint fired before the unknown printer failed the job. AfterPrint did not.
  EXPECT_EQ(events_, (std::vector<std::string>{"BeforePrint"}));
  EXPECT_EQ(report_->PrinterSetup().PrinterName(), "Office");  // the report's setup is kept
}

TEST_F(PrintEventsTest, PdfFiresBeforeAndAfterAndAFailureLeavesNoFile) {
  report_->SetDeviceType("PDF");
  report_->SetOutputFileName(dir_ / "out.pdf");
  report_->Print();
  EXPECT_EQ(events_, (std::vector<std::string>{"BeforePrint", "AfterPrint"}));
  EXPECT_EQ(PdfPageCount(dir_ / "out.pdf"), 3);

  struct TCase {
    const char* What;
    std::function<void()> Break;
    std::string Named;
  };
  const std::string existing = dir_ / "out.pdf";
  // Changes made by a case are not undone, so the third case still has the second case's bad field
  // and must still report the missing file name.
  const TCase cases[] = {
      {"unwritable path", [&] { report_->SetOutputFileName(dir_ / "missing/dir/x.pdf"); },
       "missing/dir/x.pdf"},
      {"missing field",
       [&] {
         report_->SetOutputFileName(dir_ / "half.pdf");
         table_.Cells[0]->SetDataField("NoSuchField");
       },
       "NoSuchField"},
      {"no file name", [&] { report_->SetOutputFileName(""); }, "output file name"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    events_.clear();
    c.Break();
    try {
      report_->Print();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.Named), std::string::npos) << e.Message();
    }
    // A failure may come before or after BeforePrint, but never with AfterPrint.
    EXPECT_TRUE(events_.empty() || events_ == std::vector<std::string>{"BeforePrint"});
    // Only the database and the first out.pdf remain, so a failed print leaves no file of its own.
    EXPECT_EQ(dir_.Files(), (std::vector<std::string>{"enginedb.db", "out.pdf"}));
  }
  EXPECT_EQ(PdfPageCount(existing), 3);
}

TEST_F(PrintEventsTest, UnknownPaperNamesAndDeviceTypesAreRefusedByName) {
  try {
    report_->PrinterSetup().SetPaperName("A9");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("'A9'"), std::string::npos);
  }
  // A refused name leaves the paper as it was.
  EXPECT_EQ(report_->PrinterSetup().PaperName(), "A4");
  EXPECT_THROW(report_->SetDeviceType("Fax"), EConvertError);
}

TEST_F(PrintEventsTest, ScriptedDriverAnswersInTurnAndLeavesUnscriptedWindowsUnattended) {
  // The queued answer is used by the next message, and only that one.
  driver_->AnswerMessage(mrNo);
  EXPECT_EQ(MessageDlg("Save?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}),
            mrNo);
  // With nothing queued, the message gets the result of its single OK button.
  EXPECT_EQ(MessageDlg("Done", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}), mrOk);
  ASSERT_EQ(driver_->Messages().size(), 2u);
  EXPECT_EQ(driver_->Messages()[0].Text, "Save?");

  // No action queued: a print dialog accepts what it shows, a preview closes after writing
  // to the (empty) preview output.
  TPrintDialog dialog(nullptr);
  EXPECT_EQ(Application().UiDriver().ShowModal(dialog), mrOk);
  // The preview, with no action queued, closes by itself, so Print runs through to AfterPrint.
  report_->Print();
  EXPECT_EQ(events_.back(), "AfterPrint");
  // An action that leaves its window open: closed as the user closes it.
  driver_->OnShow(kPrintDialogWindow, [](TForm&) {});
  // An action that leaves the window open makes it close as the user would close it, with
  // mrCancel, and the dialog is no longer showing.
  EXPECT_EQ(Application().UiDriver().ShowModal(dialog), mrCancel);
  EXPECT_FALSE(dialog.Showing());
}

}  // namespace
}  // namespace zorv
