// SPDX-License-Identifier: Apache-2.0
// The print dialog over the private CUPS server's printer: OK writes the choices into the
// model; a refused page range shows its message and keeps the dialog open; Cancel changes
// nothing. With no printer at all the dialog says so in words, and why OK is unavailable.
#include "gui/print_dialog_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "gui_fixture.h"
#include "support/tool_support.h"
#include "ui/print_dialog.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Runs the dialog with act inside it once it shows; returns the model's result.
int RunDialog(gui::TPrintDialogWindow& window, const std::function<void()>& act) {
  QTimer::singleShot(0, &window, act);
  return window.Run();
}

QPushButton* Button(QWidget& window, QDialogButtonBox::StandardButton which) {
  return window.findChild<QDialogButtonBox*>()->button(which);
}

TEST(PrintDialogWindow, OkWritesTheChoicesAndARefusedRangeKeepsItOpen) {
  TTestPrinter printer;
  ZORV_REQUIRE_CUPS(printer);
  TGuiScope gui;
  TPrintDialog dialog(nullptr);
  dialog.SetPrinterName(printer.Name);
  {
    gui::TPrintDialogWindow window(dialog, TppLanguage::lgEnglish);
    const int result = RunDialog(window, [&] {
      EXPECT_EQ(window.findChild<QComboBox*>("Printer")->currentText().toStdString(), printer.Name);
      window.findChild<QSpinBox*>("Copies")->setValue(3);
      window.findChild<QRadioButton*>("PageRange")->setChecked(true);
      window.findChild<QSpinBox*>("FromPage")->setValue(2);
      window.findChild<QSpinBox*>("ToPage")->setValue(4);
      window.findChild<QCheckBox*>("Collate")->setChecked(false);
      QTest::mouseClick(Button(window, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
  }
  EXPECT_EQ(dialog.PrinterName(), printer.Name);
  EXPECT_EQ(dialog.Copies(), 3);
  EXPECT_EQ(dialog.PrintRange(), TPrintRange::prPageNums);
  EXPECT_EQ(dialog.FromPage(), 2);
  EXPECT_EQ(dialog.ToPage(), 4);
  EXPECT_FALSE(dialog.Collate());

  gui::TPrintDialogWindow window(dialog, TppLanguage::lgEnglish);
  TBoxSeen refused;
  const int result = RunDialog(window, [&] {
    window.findChild<QSpinBox*>("Copies")->setValue(5);
    window.findChild<QSpinBox*>("FromPage")->setValue(4);
    window.findChild<QSpinBox*>("ToPage")->setValue(1);
    AnswerNextBox(refused, QMessageBox::Ok);
    QTest::mouseClick(Button(window, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(refused.Seen);
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(Button(window, QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(dialog.Copies(), 3);
  EXPECT_EQ(dialog.FromPage(), 2);
}

TEST(PrintDialogWindow, WithNoPrinterItSaysSoAndWhyOkIsUnavailable) {
  // A CUPS server that is not there: no printer at all.
  TTempDir dir;
  const char* before = std::getenv("CUPS_SERVER");
  const std::string kept = before != nullptr ? before : "";
  setenv("CUPS_SERVER", (dir / "no-cups.sock").c_str(), 1);
  TGuiScope gui;
  TPrintDialog dialog(nullptr);
  gui::TPrintDialogWindow window(dialog, TppLanguage::lgEnglish);
  const int result = RunDialog(window, [&] {
    auto* said = window.findChild<QLabel*>("NoPrinter");
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->isVisible());
    EXPECT_TRUE(said->text().contains(QStringLiteral("No printer is set up")));
    EXPECT_TRUE(said->text().contains(QStringLiteral("PDF")));
    QPushButton* ok = Button(window, QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(ok->toolTip(), said->text());
    EXPECT_FALSE(said->text().contains(QStringLiteral("--")));  // no command-line flag
    if (const char* keep = std::getenv("ZORV_KEEP_GRAB")) window.grab().save(keep);
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  if (before != nullptr) {
    setenv("CUPS_SERVER", kept.c_str(), 1);
  } else {
    unsetenv("CUPS_SERVER");
  }
  EXPECT_EQ(result, mrCancel);
}

}  // namespace
}  // namespace zorv
