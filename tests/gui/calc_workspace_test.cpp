// SPDX-License-Identifier: Apache-2.0
// The calc tab driven through its widgets: a variable's script with an error names its line and
// column and marks that line; fixed, it compiles and its value prints in the preview; every
// error of a script is listed; Revert puts back the last text that compiled; the list beside the
// editor puts functions and variables in at the cursor. The highlighter colours the language's
// words, strings, numbers and comments.
#include "gui/designer/calc_workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

#include "designer_test_session.h"
#include "engine/engine_test_support.h"
#include "gui/designer/calc_code_editor.h"
#include "gui/designer/calc_name_list.h"
#include "gui/designer/calc_script_highlighter.h"
#include "gui_fixture.h"
#include "report/code_module.h"
#include "script/function_registry.h"
#include "script/system_function.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// function CalcHalf(x: Extended): Extended; -- for the list of functions.
class TCalcHalfFunction : public TraMathFunction {
  ZORV_DECLARE_CLASS()
 public:
  // The name list test expects this exact text as the function's tooltip.
  static std::string_view Signature() { return "function CalcHalf(x: Extended): Extended;"; }
  // The one argument is read from slot 0 and its half is written to slot 1, the slot after the
  // argument. For example, CalcHalf(7) leaves 3.5 there.
  void Execute(TraParamList& params) override {
    long double x;
    params.GetParamValue(0, x);
    params.SetParamValue(1, x / 2);
  }
};
ZORV_IMPLEMENT_CLASS(TCalcHalfFunction, TraMathFunction, &CreateObjectOf<TCalcHalfFunction>,
                     &NoProperties)

class CalcWorkspace : public ::testing::Test {
 protected:
  // Builds a report with a title band, a label and one integer variable. It then opens the calc
  // tab for that report through a designer and a test session, which counts the changes it
  // records.
  void SetUp() override {
    report_ = new TppReport(&owner_);
    report_->SetName("rptReport");
    report_->SetUnits(TppUnitType::utMillimeters);
    auto* title = new TppTitleBand(report_);
    title->SetName("bndTitle");
    title->SetReport(report_);
    title->SetHeight(12);
    AddLabel(*title, "lblAnswer", "Answer:", 0, 2, 30);
    variable_ = new TppVariable(report_);
    variable_->SetName("varAnswer");
    variable_->SetBand(title);
    // An integer variable, so the preview prints 6 * 7 as plain "42" in the first test.
    variable_->SetDataType(TppDataType::dtInteger);
    variable_->SetLeft(35);
    variable_->SetTop(2);
    variable_->SetWidth(30);
    designer_ = new TppDesigner(&owner_);
    designer_->SetReport(report_);
    session_ = std::make_unique<TTestDesignerSession>(*designer_);
    // The factory returns a plain widget. The cast gives the concrete tab, so the tests can reach
    // its editor, lists, buttons and highlighter.
    workspace_.reset(
        dynamic_cast<gui::TCalcWorkspace*>(gui::MakeCalcWorkspace(*session_, nullptr)));
    workspace_->resize(1000, 600);
    workspace_->show();
    // Clicks, key presses and focus only reach widgets that are on screen, so the tests wait until
    // the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace_.get()));
  }

  // The tab is destroyed first, while the session, designer and report it works on still exist.
  void TearDown() override { workspace_.reset(); }

  // The variable's stored script text, or an empty string when it has no program yet.
  std::string Stored() const {
    const TraProgram* p = variable_->CalcProgram();
    return p != nullptr ? p->Source().Text() : std::string();
  }

  // Declared first so it is destroyed last, after every widget that needs the application.
  TGuiScope gui_;
  // The report and designer are made with this as their owner, so the fixture never deletes their
  // raw pointers itself.
  TComponent owner_{nullptr};
  TppReport* report_ = nullptr;
  TppVariable* variable_ = nullptr;
  TppDesigner* designer_ = nullptr;
  std::unique_ptr<TTestDesignerSession> session_;
  std::unique_ptr<gui::TCalcWorkspace> workspace_;
};

TEST_F(CalcWorkspace, AnErrorShowsItsLineAndColumnAndTheFixedScriptComputesInThePreview) {
  // The list beside the editor holds one entry per scripted object; here that is only varAnswer.
  ASSERT_EQ(workspace_->Scripts().count(), 1);
  EXPECT_TRUE(workspace_->Scripts().item(0)->text().startsWith(QStringLiteral("varAnswer")));
  gui::TCalcCodeEditor& editor = workspace_->Editor();

  editor.setPlainText(QStringLiteral("begin\n  Value := 6 *\n    Missing(7);\nend"));
  QTest::mouseClick(&workspace_->CompileButton(), Qt::LeftButton);
  ASSERT_EQ(workspace_->Messages().count(), 1);
  const QString message = workspace_->Messages().item(0)->text();
  EXPECT_TRUE(message.startsWith(QStringLiteral("[3:5]"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Unknown function 'Missing'")))
      << message.toStdString();
  EXPECT_EQ(editor.MarkedLine(), 3);
  EXPECT_EQ(editor.textCursor().blockNumber(), 2);
  EXPECT_EQ(editor.textCursor().positionInBlock(), 4);
  // The text is the report's even while it does not compile: nothing typed is lost.
  EXPECT_EQ(Stored(), "begin\n  Value := 6 *\n    Missing(7);\nend\n");
  // The failed compile counts as one change, because it still stores the text.
  EXPECT_EQ(session_->Changes(), 1);

  editor.setPlainText(QStringLiteral("begin\n  Value := 6 *\n    7;\nend"));
  QTest::mouseClick(&workspace_->CompileButton(), Qt::LeftButton);
  EXPECT_TRUE(workspace_->Messages().item(0)->text().contains(QStringLiteral("without errors")));
  EXPECT_EQ(editor.MarkedLine(), 0);
  // Storing the fixed text is the second change.
  EXPECT_EQ(session_->Changes(), 2);
  QTest::mouseClick(&workspace_->CompileButton(), Qt::LeftButton);
  EXPECT_EQ(session_->Changes(), 2);  // the same text again is no step

  TTempDir dir("zorv-calc");
  const std::string pdf = dir / "answer.pdf";
  report_->SetDeviceType(kDevicePDF);
  report_->SetOutputFileName(pdf);
  report_->Print();
  // The fixed script sets Value to 6 * 7, so the printed PDF must contain 42.
  EXPECT_NE(PdfText(pdf).find("42"), std::string::npos) << PdfText(pdf);
}

TEST_F(CalcWorkspace, CompileListsEveryErrorAndRevertPutsBackTheLastTextThatCompiled) {
  gui::TCalcCodeEditor& editor = workspace_->Editor();
  editor.setPlainText(QStringLiteral("begin\n  Value := 6 * 7;\nend"));
  QTest::mouseClick(&workspace_->CompileButton(), Qt::LeftButton);
  ASSERT_EQ(workspace_->Messages().count(), 1);

  editor.setPlainText(
      QStringLiteral("begin\n  Value := Missing(1);\n  Value := 2 +;\n  Value := Nope(3);\nend"));
  QTest::mouseClick(&workspace_->CompileButton(), Qt::LeftButton);
  ASSERT_EQ(workspace_->Messages().count(), 3);
  // Columns counted from 1. "Missing" and "Nope" each start at column 12, after two spaces and
  // "Value := ". The ";" of "2 +;" sits at column 15, where an operand was expected.
  const char* const starts[] = {"[2:12]", "[3:15]", "[4:12]"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(workspace_->Messages().item(i)->text().startsWith(QLatin1String(starts[i])))
        << workspace_->Messages().item(i)->text().toStdString();
  }
  // After a compile, the line of the first error is the one marked.
  EXPECT_EQ(editor.MarkedLine(), 2);
  // A later error is reached from its line in the list.
  QListWidget& messages = workspace_->Messages();
  messages.setFocus();
  messages.setCurrentRow(2);
  QTest::keyClick(&messages, Qt::Key_Return);
  EXPECT_EQ(editor.MarkedLine(), 4);
  EXPECT_EQ(Stored(), "begin\n  Value := Missing(1);\n  Value := 2 +;\n  Value := Nope(3);\nend\n");

  // Revert brings back the text from the first compile, not the failing text stored since. It also
  // clears the messages and the mark.
  QTest::mouseClick(&workspace_->RevertButton(), Qt::LeftButton);
  // The editor holds the text without a final newline, while the stored source ends with one.
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("begin\n  Value := 6 * 7;\nend"));
  EXPECT_EQ(Stored(), "begin\n  Value := 6 * 7;\nend\n");
  EXPECT_EQ(workspace_->Messages().count(), 0);
  EXPECT_EQ(editor.MarkedLine(), 0);
}

TEST_F(CalcWorkspace, RevertBeforeAnyCompileGoesBackToTheTextTheReportCameWith) {
  // The script is stored before the tab is rebuilt, as if the report had been loaded with it.
  report_->CodeModule().SetProgram("varAnswer", kCalcEventName, "Value := 1;\n");
  // The report as the designer opens it: with its script before the tab is made.
  workspace_.reset(dynamic_cast<gui::TCalcWorkspace*>(gui::MakeCalcWorkspace(*session_, nullptr)));
  workspace_->show();
  gui::TCalcCodeEditor& editor = workspace_->Editor();
  editor.setPlainText(QStringLiteral("Value := 2;"));
  // Apply stores the editor's text without the Compile button.
  ASSERT_TRUE(workspace_->Apply());
  EXPECT_EQ(Stored(), "Value := 2;\n");
  QTest::mouseClick(&workspace_->RevertButton(), Qt::LeftButton);
  // No compile succeeded in this tab, so Revert falls back to the text the report had when the tab
  // was made.
  EXPECT_EQ(Stored(), "Value := 1;\n");
}

TEST_F(CalcWorkspace, TheListBesideTheEditorPutsFunctionsAndVariablesInAtTheCursor) {
  // Registered before Reload so the rebuilt name list contains the function. It is unregistered
  // right after the search, before any ASSERT can end the test early and leave it registered.
  FunctionRegistry().Register("CalcHalf", FunctionClassOf<TCalcHalfFunction>());
  workspace_->Reload();
  workspace_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(workspace_.get()));
  gui::TCalcNameList& names = workspace_->Names();
  QTreeWidgetItem* half = nullptr;
  QTreeWidgetItem* answer = nullptr;
  // Walks every item at every depth, matching items by the text each would insert.
  for (QTreeWidgetItemIterator it(&names); *it; ++it) {
    const QString insert = gui::TCalcNameList::InsertText(**it);
    if (insert.startsWith(QStringLiteral("CalcHalf"))) half = *it;
    if (insert == QStringLiteral("varAnswer")) answer = *it;
  }
  FunctionRegistry().Unregister("CalcHalf");
  ASSERT_NE(half, nullptr);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(gui::TCalcNameList::InsertText(*half), QStringLiteral("CalcHalf(x)"));
  EXPECT_EQ(half->toolTip(0), QStringLiteral("function CalcHalf(x: Extended): Extended;"));

  gui::TCalcCodeEditor& editor = workspace_->Editor();
  editor.setPlainText(QStringLiteral("Value := "));
  editor.moveCursor(QTextCursor::End);
  // The function's category opened, a double-click on the function, then Enter on the variable.
  names.expandItem(half->parent());
  names.scrollToItem(half);
  // Lets the expanded tree lay out and scroll, so visualItemRect gives the item's real place.
  QApplication::processEvents();
  const QRect at = names.visualItemRect(half);
  // A double-click: the first click, then the second, which the system reports as double.
  QTest::mouseClick(names.viewport(), Qt::LeftButton, {}, at.center());
  QTest::mouseDClick(names.viewport(), Qt::LeftButton, {}, at.center());
  // Typed at the cursor, which stands after the inserted "CalcHalf(x)".
  editor.insertPlainText(QStringLiteral(" + "));
  names.setFocus();
  names.setCurrentItem(answer);
  QTest::keyClick(&names, Qt::Key_Return);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Value := CalcHalf(x) + varAnswer"));
  // Inserting from the list hands focus back to the editor, so typing can go on.
  EXPECT_TRUE(editor.hasFocus());
}

TEST_F(CalcWorkspace, WhatIsTypedReachesTheReportAfterAPause) {
  workspace_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(workspace_.get()));
  workspace_->Editor().setFocus();
  QTest::keyClicks(&workspace_->Editor(), QStringLiteral("Value := 1"));
  // Typing is stored after a pause, not on each key, so the test waits up to 3000 ms for the
  // single change.
  EXPECT_TRUE(QTest::qWaitFor([&] { return session_->Changes() == 1; }, 3000));
  EXPECT_EQ(Stored(), "Value := 1\n");
  EXPECT_EQ(session_->Changes(), 1);  // one step for the whole burst of typing
}

TEST_F(CalcWorkspace, HighlighterColoursWordsStringsNumbersAndComments) {
  gui::TCalcCodeEditor& editor = workspace_->Editor();
  editor.setPlainText(
      QStringLiteral("var s: String; { note\n still }\nbegin s := 'it''s'#9; Value := $1F + 2.5E3 "
                     "// done\nend"));
  gui::TCalcScriptHighlighter& h = workspace_->Highlighter();
  // The colour at a (line, column), both from 0.
  auto colour_at = [&](int line, int column) {
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
      // Text with no format range, such as a plain name, gives an invalid QColor. The "Value" case
      // expects exactly that.
      if (column >= r.start && column < r.start + r.length) return r.format.foreground().color();
    }
    return QColor();
  };
  struct TCase {
    int Line, Column;
    QColor Expected;
  };
  const TCase cases[] = {
      {0, 0, h.KeywordFormat().foreground().color()},   // var
      {0, 7, h.TypeFormat().foreground().color()},      // String
      {0, 15, h.CommentFormat().foreground().color()},  // { note
      {1, 2, h.CommentFormat().foreground().color()},   // still } (carried over)
      {2, 0, h.KeywordFormat().foreground().color()},   // begin
      {2, 11, h.StringFormat().foreground().color()},   // 'it''s'#9
      {2, 18, h.StringFormat().foreground().color()},   // #9
      {2, 31, h.NumberFormat().foreground().color()},   // $1F
      {2, 37, h.NumberFormat().foreground().color()},   // 2.5E3
      {2, 43, h.CommentFormat().foreground().color()},  // // done
      {2, 22, QColor()},                                // Value: a name, not coloured
  };
  for (const TCase& c : cases) {
    // Tags each failure with its line and column, since the loop checks many cases in one place.
    SCOPED_TRACE(::testing::Message() << c.Line << ":" << c.Column);
    EXPECT_EQ(colour_at(c.Line, c.Column), c.Expected);
  }
}

}  // namespace
}  // namespace zorv
