// SPDX-License-Identifier: Apache-2.0
// The data tab over the demo store (SQLite and PostgreSQL), driven through its widgets: a query
// of two fields, a criterion with a value and an order, built on the data dictionary, shows
// its SQL and first rows, previews exactly its rows, and once stored still takes the host's
// condition that zorv preview merges. SQL edited as text runs (a failed run leaves the
// designer's transaction usable) and stays read-only where the designer does not allow
// editing SQL. Without a dictionary the database's tables serve; a grouped count; an undo.
#include "gui/designer/data_workspace.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <memory>

#include "cli/zorv_runner.h"
#include "data/data_source.h"
#include "data/table.h"
#include "designer_test_session.h"
#include "engine/engine_test_support.h"
#include "gui/designer/data_column_picker.h"
#include "gui/designer/data_query_builder.h"
#include "gui_fixture.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_dictionary.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class DataWorkspace : public CliEngineTest {
 protected:
  void SetUp() override {
    CliEngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    TZorvRun init = Zorv("init-store", {"--demo"});
    ASSERT_EQ(init.Code, 0) << init.Err;
    store_ = NewConnection("zorvstore");
    store_->Open();

    owner_ = std::make_unique<TComponent>(nullptr);
    auto* dictionary = new TppDataDictionary(owner_.get());
    dictionary->SetTablePipeline(&TablePipeline("rbTable"));
    dictionary->SetFieldPipeline(&TablePipeline("rbField"));
    report_ = new TppReport(owner_.get());
    report_->SetName("rptReport");
    report_->SetUnits(TppUnitType::utMillimeters);
    auto* title = new TppTitleBand(report_);
    title->SetName("bndTitle");
    title->SetReport(report_);
    title->SetHeight(12);
    AddLabel(*title, "lblTitle", "Active customers", 0, 0, 100);
    detail_ = new TppDetailBand(report_);
    detail_->SetName("bndDetail");
    detail_->SetReport(report_);
    detail_->SetHeight(7);
    designer_ = new TppDesigner(owner_.get());
    designer_->SetReport(report_);
    designer_->DataSettings().SetDatabaseName("zorvstore");
    designer_->DataSettings().SetDataDictionary(dictionary);
    designer_->DataSettings().SetUseDataDictionary(true);
    designer_->DataSettings().SetAllowEditSQL(true);
    session_ = std::make_unique<TTestDesignerSession>(*designer_);
    gui_ = std::make_unique<TGuiScope>();
    workspace_.reset(
        dynamic_cast<gui::TDataWorkspace*>(gui::MakeDataWorkspace(*session_, nullptr)));
    workspace_->resize(1100, 720);
    workspace_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace_.get()));
  }

  void TearDown() override {
    workspace_.reset();
    gui_.reset();
    owner_.reset();
    store_.reset();
    CliEngineTest::TearDown();
  }

  TppBDEPipeline& TablePipeline(const char* table) {
    auto* t = new zorv::TTable(owner_.get());
    t->SetDatabaseName("zorvstore");
    t->SetTableName(table);
    auto* source = new TDataSource(owner_.get());
    source->SetDataSet(t);
    auto* pipeline = new TppBDEPipeline(owner_.get());
    pipeline->SetDataSource(source);
    return *pipeline;
  }

  // Shows the builder's page that holds widget, as a user turns to it before using it.
  static void TurnTo(QWidget& widget) {
    for (QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
      for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs != nullptr && tabs->indexOf(w) >= 0) {
          tabs->setCurrentWidget(w);
          return;
        }
      }
    }
  }

  // Chooses the field shown as alias (UTF-8) in a picker and presses its Add button.
  static void Pick(gui::TDataColumnPicker& picker, const char* alias) {
    TurnTo(picker);
    const QList<QTreeWidgetItem*> found = picker.Available().findItems(
        QString::fromUtf8(alias), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << alias;
    picker.Available().setCurrentItem(found.front());
    QTest::mouseClick(&picker.AddButton(), Qt::LeftButton);
  }

  // A DBText of the view's field in the detail band, in the demo's font (both scripts).
  void AddText(const char* name, TdaQueryDataView& view, const char* field, float left) {
    auto* text = new TppDBText(report_);
    text->SetName(name);
    text->SetBand(detail_);
    text->SetLeft(left);
    text->SetWidth(90);
    text->SetHeight(6);
    text->Font().SetName(Utf8ToGbk("宋体"));
    text->SetDataPipeline(&view.Pipeline());
    text->SetDataField(field);
  }

  std::unique_ptr<TDatabase> store_;
  std::unique_ptr<TComponent> owner_;
  TppReport* report_ = nullptr;
  TppDetailBand* detail_ = nullptr;
  TppDesigner* designer_ = nullptr;
  std::unique_ptr<TTestDesignerSession> session_;
  std::unique_ptr<TGuiScope> gui_;
  std::unique_ptr<gui::TDataWorkspace> workspace_;
};
INSTANTIATE_TEST_SUITE_P(Engines, DataWorkspace,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

// The rows each check expects, in the query's order (by customer number, descending).
const char* const kActiveByNumberDown[] = {"广州南方食品厂", "上海明珠电子 Pearl Electronics",
                                           "Acme Trading Ltd.", "北京华远贸易有限公司"};

TEST_P(DataWorkspace, BuiltQueryPreviewsItsRowsAndStillTakesTheHostCondition) {
  gui::TDataQueryBuilder& builder = workspace_->Builder();
  QTest::mouseClick(&workspace_->NewButton(), Qt::LeftButton);
  ASSERT_EQ(report_->DataModule().DataViewCount(), 1);
  auto* view = ObjectAs<TdaQueryDataView>(report_->DataModule().DataViews(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(report_->DataPipeline(), &view->Pipeline());

  // Tables: the dictionary's customers, shown under its alias.
  const QList<QTreeWidgetItem*> tables =
      builder.CatalogTables().findItems(QStringLiteral("customers"), Qt::MatchExactly, 1);
  ASSERT_EQ(tables.size(), 1);
  EXPECT_EQ(tables.front()->text(0), QString::fromUtf8("客户 Customers"));
  TurnTo(builder.CatalogTables());
  builder.CatalogTables().setCurrentItem(tables.front());
  QTest::mouseClick(&builder.AddTableButton(), Qt::LeftButton);
  ASSERT_EQ(builder.QueryTables().topLevelItemCount(), 1);

  // Fields, a criterion with its value, and an order (turned descending by its check box).
  Pick(builder.FieldPicker(), "名称 Name");
  Pick(builder.FieldPicker(), "城市 City");
  TurnTo(builder.CriterionField());
  const int active = builder.CriterionField().findText(QString::fromUtf8("customers.有效 Active"));
  ASSERT_GE(active, 0);
  builder.CriterionField().setCurrentIndex(active);
  builder.CriterionOperator().setCurrentIndex(builder.CriterionOperator().findText("="));
  QTest::keyClicks(&builder.CriterionValue(), QStringLiteral("0"));
  QTest::mouseClick(&builder.AddCriterionButton(), Qt::LeftButton);
  ASSERT_EQ(builder.CriteriaTable().rowCount(), 1);
  // Changed in place: the selected criterion comes back into the form.
  builder.CriteriaTable().selectRow(0);
  EXPECT_EQ(builder.CriterionValue().text(), QStringLiteral("0"));
  builder.CriterionValue().clear();
  QTest::keyClicks(&builder.CriterionValue(), QStringLiteral("1"));
  QTest::mouseClick(&builder.ReplaceCriterionButton(), Qt::LeftButton);
  ASSERT_EQ(builder.CriteriaTable().rowCount(), 1);
  Pick(builder.OrderPicker(), "客户编号 Customer No.");
  builder.OrderPicker().Chosen().item(0)->setCheckState(Qt::Checked);

  // What the template stores is the data view's own definition; its value is a parameter.
  TdaSQL& sql = view->SQL();
  ASSERT_EQ(sql.FieldCount(), 2);
  EXPECT_EQ(sql.Fields(1).FieldName(), "city");
  ASSERT_EQ(sql.CriteriaCount(), 1);
  EXPECT_EQ(sql.Criteria(0).Values().Lines(), std::vector<std::string>{"1"});
  EXPECT_EQ(sql.Criteria(0).DataType(), TppDataType::dtInteger);
  ASSERT_EQ(sql.OrderCount(), 1);
  EXPECT_TRUE(sql.Orders(0).Descending());
  EXPECT_FALSE(sql.EditSQLAsText());
  // New view, table, two fields, criterion and its change, order, descending.
  EXPECT_EQ(session_->Changes(), 8);
  const QString shown = builder.SqlText().toPlainText();
  EXPECT_EQ(shown, QStringLiteral("SELECT customers.name, customers.city\n"
                                  "FROM customers customers\n"
                                  "WHERE ( customers.active = :active )\n"
                                  "ORDER BY customers.cust_no DESC"));
  EXPECT_TRUE(builder.SqlText().isReadOnly());

  // Run shows the first rows, in order, under the dictionary's names.
  QTest::mouseClick(&builder.RunButton(), Qt::LeftButton);
  QTableWidget& rows = builder.Rows();
  ASSERT_EQ(rows.rowCount(), 4) << builder.Status().text().toStdString();
  EXPECT_EQ(rows.horizontalHeaderItem(0)->text(), QString::fromUtf8("名称 Name"));
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(rows.item(r, 0)->text(), QString::fromUtf8(kActiveByNumberDown[r]));

  // The preview prints those rows, and only those.
  AddText("txtName", *view, "name", 0);
  AddText("txtCity", *view, "city", 95);
  const std::string pdf = (work_ / "built.pdf").string();
  report_->SetDeviceType(kDevicePDF);
  report_->SetOutputFileName(pdf);
  report_->Print();
  std::string text = PdfText(pdf);
  size_t at = 0;
  for (const char* name : kActiveByNumberDown) {
    at = text.find(name, at);
    ASSERT_NE(at, std::string::npos) << name << "\n" << text;
  }
  EXPECT_EQ(text.find("O'Brien"), std::string::npos) << text;

  // Stored and previewed by zorv with a host condition: merged into the builder's query.
  const fs::path file = work_ / "Active customers.rtm";
  std::ofstream(file, std::ios::binary) << report_->Template().LayoutBytes(TppFormatType::ftASCII);
  TZorvRun imported = Zorv("import", {"--folder", "1", file.string()});
  ASSERT_EQ(imported.Code, 0) << imported.Err;
  const fs::path merged = work_ / "merged.pdf";
  TZorvRun preview = Zorv("preview", {"--report", "Active customers", "--where",
                                      "customers.city = 'London'", "--out", merged.string()});
  ASSERT_EQ(preview.Code, 0) << preview.Err;
  text = PdfText(merged.string());
  EXPECT_NE(text.find("Acme Trading Ltd."), std::string::npos) << text;
  for (const char* other : {"广州南方食品厂", "上海明珠电子", "北京华远贸易有限公司", "O'Brien"}) {
    EXPECT_EQ(text.find(other), std::string::npos) << other << "\n" << text;
  }
}

TEST_P(DataWorkspace, SqlEditedAsTextRunsAndIsReadOnlyWhereEditingSqlIsNotAllowed) {
  gui::TDataQueryBuilder& builder = workspace_->Builder();
  QTest::mouseClick(&workspace_->NewButton(), Qt::LeftButton);
  TurnTo(builder.CatalogTables());
  builder.CatalogTables().setCurrentItem(builder.CatalogTables().topLevelItem(0));
  QTest::mouseClick(&builder.AddTableButton(), Qt::LeftButton);

  TurnTo(builder.SqlText());
  builder.EditAsText().setChecked(true);
  EXPECT_FALSE(builder.SqlText().isReadOnly());
  auto* view = ObjectAs<TdaQueryDataView>(report_->DataModule().DataViews(0));
  EXPECT_TRUE(view->SQL().EditSQLAsText());
  // A failed run inside the designer's transaction leaves the transaction usable.
  store_->StartTransaction();
  builder.SqlText().setPlainText(QStringLiteral("SELECT nothing FROM customers"));
  QTest::mouseClick(&builder.ApplyTextButton(), Qt::LeftButton);
  QTest::mouseClick(&builder.RunButton(), Qt::LeftButton);
  EXPECT_TRUE(builder.Status().text().contains(QStringLiteral("nothing")))
      << builder.Status().text().toStdString();
  builder.SqlText().setPlainText(QStringLiteral("SELECT name FROM customers"));
  QTest::mouseClick(&builder.ApplyTextButton(), Qt::LeftButton);
  EXPECT_EQ(view->SQL().EditedSQL().Lines(),
            std::vector<std::string>{"SELECT name FROM customers"});
  QTest::mouseClick(&builder.RunButton(), Qt::LeftButton);
  EXPECT_EQ(builder.Rows().rowCount(), 5) << builder.Status().text().toStdString();
  store_->Commit();
  EXPECT_FALSE(builder.Pages().isTabEnabled(1));  // the builder's pages wait

  designer_->DataSettings().SetAllowEditSQL(false);
  workspace_->Reload();
  EXPECT_TRUE(builder.SqlText().isReadOnly());
  EXPECT_FALSE(builder.EditAsText().isEnabled());
  EXPECT_FALSE(builder.ApplyTextButton().isVisible());
}

TEST_P(DataWorkspace, WithoutADictionaryTheDatabaseTablesServeGroupsCountAndUndoReloads) {
  designer_->DataSettings().SetUseDataDictionary(false);
  workspace_->Reload();
  gui::TDataQueryBuilder& builder = workspace_->Builder();
  QTest::mouseClick(&workspace_->NewButton(), Qt::LeftButton);
  const QList<QTreeWidgetItem*> tables =
      builder.CatalogTables().findItems(QStringLiteral("customers"), Qt::MatchExactly, 0);
  ASSERT_EQ(tables.size(), 1);
  TurnTo(builder.CatalogTables());
  builder.CatalogTables().setCurrentItem(tables.front());
  QTest::mouseClick(&builder.AddTableButton(), Qt::LeftButton);
  Pick(builder.FieldPicker(), "city");
  Pick(builder.FieldPicker(), "cust_no");
  builder.FieldPicker().Chosen().setCurrentRow(1);
  builder.FieldAggregate().setCurrentIndex(static_cast<int>(TdaAggregate::agCount));
  Pick(builder.GroupPicker(), "city");
  EXPECT_EQ(builder.SqlText().toPlainText(),
            QStringLiteral("SELECT customers.city, COUNT(customers.cust_no) AS count_cust_no\n"
                           "FROM customers customers\n"
                           "GROUP BY customers.city"));
  QTest::mouseClick(&builder.RunButton(), Qt::LeftButton);
  EXPECT_EQ(builder.Rows().rowCount(), 5) << builder.Status().text().toStdString();
  EXPECT_EQ(builder.Rows().horizontalHeaderItem(1)->text(), QStringLiteral("count_cust_no"));

  // Undo as the window does it: the layout read back from its text, the tab shown anew. The
  // builder finds the new data view and goes on working on it.
  const QString sql = builder.SqlText().toPlainText();
  const std::string before = report_->Template().LayoutBytes(TppFormatType::ftASCII);
  Pick(builder.FieldPicker(), "phone");
  report_->Template().LoadFromBytes(before);
  workspace_->Reload();
  EXPECT_EQ(builder.SqlText().toPlainText(), sql);
  EXPECT_EQ(builder.FieldPicker().Chosen().count(), 2);
  Pick(builder.FieldPicker(), "phone");
  auto* view = ObjectAs<TdaQueryDataView>(report_->DataModule().DataViews(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->SQL().FieldCount(), 3);
}

}  // namespace
}  // namespace zorv
