// SPDX-License-Identifier: Apache-2.0
// The chart and crosstab editors driven through their widgets with the mouse and keyboard: what
// the user types and picks reaches the edited copy (never the original until the caller takes
// it), the preview follows each change, and every widget has a name a screen reader can say.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "gui/designer/chart_editor.h"
#include "gui/designer/cross_tab_editor.h"
#include "gui_fixture.h"
#include "report/chart/chart.h"
#include "report/crosstab/cross_tab.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Every input widget of the dialog is named for assistive tools.
void ExpectAccessibleNames(const QWidget& dialog) {
  for (const QWidget* w : dialog.findChildren<QWidget*>()) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QListWidget*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w)) {
      const auto* button = qobject_cast<const QAbstractButton*>(w);
      if (button != nullptr && !button->text().isEmpty()) continue;  // its text names it
      if (w->parentWidget() != nullptr && qobject_cast<const QComboBox*>(w->parentWidget())) {
        continue;  // an editable combo box's own line edit
      }
      bool inside_view = false;  // a view's own parts (its corner button)
      for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        inside_view = inside_view || qobject_cast<const QAbstractItemView*>(p) != nullptr;
      }
      if (inside_view) continue;
      EXPECT_FALSE(w->accessibleName().isEmpty())
          << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
  }
}

class ChartEditorTest : public ::testing::Test {
 protected:
  TGuiScope gui_;
  TppChart chart_{nullptr};

  void SetUp() override {
    chart_.SetName("chtSales");
    chart_.SetWidthMicrons(120000);
    chart_.SetHeightMicrons(80000);
    TppChartSeries& s = chart_.AddSeries();
    s.SetTitle("Revenue");
    s.Labels().Add("Q1");
    s.Values().Add("3");
  }
};

TEST_F(ChartEditorTest, TypedSettingsAndSeriesReachTheCopyAndThePreview) {
  gui::TChartEditor editor(chart_, nullptr);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  ExpectAccessibleNames(editor);
  const QImage before = editor.Preview().pixmap().toImage();

  QTest::keyClicks(&editor.TitleEdit(), "Quarterly sales");
  // A second series, a line, with points typed in.
  QTest::mouseClick(&editor.AddSeriesButton(), Qt::LeftButton);
  ASSERT_EQ(editor.SeriesList().count(), 2);
  EXPECT_EQ(editor.SeriesList().currentRow(), 1);
  editor.KindBox().setFocus();
  QTest::keyClick(&editor.KindBox(), Qt::Key_Down);  // Horizontal bars
  QTest::keyClick(&editor.KindBox(), Qt::Key_Down);  // Line
  editor.PointsEdit().setFocus();
  QTest::keyClicks(&editor.PointsEdit(), "Q1 = 4");
  QTest::keyClick(&editor.PointsEdit(), Qt::Key_Return);
  QTest::keyClicks(&editor.PointsEdit(), "Q2 = 6.5");

  const TppChart& result = editor.Result();
  EXPECT_EQ(result.Title(), "Quarterly sales");
  ASSERT_EQ(result.SeriesCount(), 2);
  EXPECT_EQ(result.Series(1).SeriesType(), TppChartSeriesType::stLine);
  ASSERT_EQ(result.Series(1).Values().Count(), 2);
  EXPECT_EQ(result.Series(1).Labels().Strings(1), "Q2");
  EXPECT_EQ(result.Series(1).Values().Strings(1), "6.5");
  EXPECT_NE(editor.Preview().pixmap().toImage(), before);
  // The original is untouched until the caller takes the result.
  EXPECT_TRUE(chart_.Title().empty());
  EXPECT_EQ(chart_.SeriesCount(), 1);

  // Removing the first series leaves the line.
  editor.SeriesList().setCurrentRow(0);
  QTest::mouseClick(&editor.DeleteSeriesButton(), Qt::LeftButton);
  ASSERT_EQ(result.SeriesCount(), 1);
  EXPECT_EQ(result.Series(0).SeriesType(), TppChartSeriesType::stLine);

  chart_.Assign(editor.Result());
  EXPECT_EQ(chart_.Title(), "Quarterly sales");
  EXPECT_EQ(chart_.SeriesCount(), 1);
  EXPECT_EQ(chart_.Name(), "chtSales");
}

TEST(CrossTabEditorTest, DimensionsValuesAndTotalsReachTheCopyAndThePreview) {
  TGuiScope gui;
  TppCrossTab crosstab(nullptr);
  crosstab.SetName("ctbOrders");
  crosstab.AddValue("amount", TppCrossTabCalc::vcSum);
  gui::TCrossTabEditor editor(crosstab, nullptr);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  ExpectAccessibleNames(editor);

  QTest::mouseClick(&editor.AddRowButton(), Qt::LeftButton);
  editor.FieldBox().setFocus();
  editor.FieldBox().lineEdit()->selectAll();
  QTest::keyClicks(editor.FieldBox().lineEdit(), "customer");
  QTest::mouseClick(&editor.AddColumnButton(), Qt::LeftButton);
  editor.FieldBox().lineEdit()->selectAll();
  QTest::keyClicks(editor.FieldBox().lineEdit(), "ordered");
  editor.GroupingBox().setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(&editor.GroupingBox(), Qt::Key_Down);  // Month
  editor.ValueList().setCurrentRow(0);
  editor.CalcBox().setFocus();
  QTest::keyClick(&editor.CalcBox(), Qt::Key_Down);  // Count
  auto* expression = editor.findChild<QLineEdit*>(QStringLiteral("Expression"));
  ASSERT_NE(expression, nullptr);
  QTest::keyClicks(expression, "amount * 2");

  const TppCrossTab& result = editor.Result();
  ASSERT_EQ(result.RowDimensions().size(), 1u);
  EXPECT_EQ(result.RowDimensions()[0]->DataField(), "customer");
  ASSERT_EQ(result.ColumnDimensions().size(), 1u);
  EXPECT_EQ(result.ColumnDimensions()[0]->DataField(), "ordered");
  EXPECT_EQ(result.ColumnDimensions()[0]->DateGrouping(), TppDateGrouping::dgMonth);
  EXPECT_EQ(result.Values()[0]->Calc(), TppCrossTabCalc::vcCount);
  EXPECT_EQ(result.Values()[0]->Expression(), "amount * 2");
  EXPECT_TRUE(crosstab.RowDimensions().empty());  // the original is untouched

  // The preview: a heading row for the column dimension, one of value captions, a body row
  // and the total row; the total column beside the cells.
  const QTableWidget& preview = editor.Preview();
  EXPECT_EQ(preview.rowCount(), 4);
  EXPECT_EQ(preview.columnCount(), 3);
  ASSERT_NE(preview.item(0, 1), nullptr);
  EXPECT_EQ(preview.item(0, 1)->text(), QStringLiteral("ordered (Month)"));
  ASSERT_NE(preview.item(3, 0), nullptr);
  EXPECT_EQ(preview.item(3, 0)->text(), QStringLiteral("Total"));
  // Totals off: the total row goes from the preview too.
  auto* column_totals = editor.findChild<QCheckBox*>(QStringLiteral("ShowColumnTotals"));
  ASSERT_NE(column_totals, nullptr);
  QTest::mouseClick(column_totals, Qt::LeftButton);
  EXPECT_FALSE(result.ShowColumnTotals());
  EXPECT_EQ(preview.rowCount(), 3);
}

}  // namespace
}  // namespace zorv
