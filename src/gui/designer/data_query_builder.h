// SPDX-License-Identifier: Apache-2.0
// The query builder of the data workspace, over one query data view of the report (found by
// name each time, so undo and redo may replace the view under it):
// - Tables: the catalog's tables to add, the query's tables with how each joins an earlier one;
// - Fields, Search (criteria with operator and value), Sort, Group: what the SQL selects,
//   filters on, orders and groups by;
// - SQL: the text the builder makes (the project's SQL builder, values as parameters), or the
//   hand-written text where the designer allows editing SQL as text;
// - Run: the first rows of the query on the report's database.
// Every change is one step of the session, written to the view's own TdaSQL.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "report/design/data_query_definition.h"

namespace zorv {
class TDataCatalog;
class TdaQueryDataView;
}  // namespace zorv

namespace zorv::gui {

class TDataColumnPicker;
class TDesignerSession;

class TDataQueryBuilder : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDataQueryBuilder)

 public:
  // The number of rows Run shows.
  static constexpr int kRunRows = 100;

  TDataQueryBuilder(TDesignerSession& session, QWidget* parent);
  ~TDataQueryBuilder() override;

  // Shows the view of that name (empty: none) over the catalog, which outlives the builder's
  // use of it (null: nothing to choose from).
  void Show(const std::string& view_name, TDataCatalog* catalog);
  // The view shown, or null when the report has none of that name.
  TdaQueryDataView* View() const;

  QTabWidget& Pages() { return *pages_; }
  QTreeWidget& CatalogTables() { return *catalog_tables_; }
  QPushButton& AddTableButton() { return *add_table_; }
  QTreeWidget& QueryTables() { return *query_tables_; }
  TDataColumnPicker& FieldPicker() { return *field_picker_; }
  // The calculation (none, sum, count, average, minimum, maximum) of the selected field.
  QComboBox& FieldAggregate() { return *aggregate_; }
  QComboBox& CriterionField() { return *criterion_field_; }
  QComboBox& CriterionOperator() { return *criterion_operator_; }
  QLineEdit& CriterionValue() { return *criterion_value_; }
  QComboBox& CriterionConnective() { return *criterion_connective_; }
  QPushButton& AddCriterionButton() { return *add_criterion_; }
  QPushButton& ReplaceCriterionButton() { return *replace_criterion_; }
  QTableWidget& CriteriaTable() { return *criteria_table_; }
  TDataColumnPicker& OrderPicker() { return *order_picker_; }
  TDataColumnPicker& GroupPicker() { return *group_picker_; }
  QPlainTextEdit& SqlText() { return *sql_text_; }
  QCheckBox& EditAsText() { return *edit_as_text_; }
  QPushButton& ApplyTextButton() { return *apply_text_; }
  QPushButton& RunButton() { return *run_; }
  QTableWidget& Rows() { return *rows_; }
  QLabel& Status() { return *status_; }

  // Runs the query and shows its first rows (what the Run button does).
  void Run();

 private:
  QWidget* BuildTablesPage();
  QWidget* BuildSearchPage();
  QWidget* BuildSqlPage();
  QWidget* BuildRunPanel();

  // Shows the view's definition, text and settings anew.
  void Refresh();
  void RefreshTables(const TQueryDefinition& d);
  void RefreshPickers(const TQueryDefinition& d);
  void RefreshCriteria(const TQueryDefinition& d);
  void RefreshSql();
  void RefreshJoinEditor();
  void RefreshAggregate();
  void RefreshValueHint();

  // One step of the session: edit changes a copy of the definition, which replaces the view's.
  void Edit(const QString& label, const std::function<void(TQueryDefinition&)>& edit);
  // One step that works on the view itself.
  void ChangeView(const QString& label, const std::function<void(TdaQueryDataView&)>& change);
  void ShowError(const QString& text);
  void ShowInfo(const QString& text);

  void AddCatalogTable();
  void AddField(const std::string& alias, const std::string& field);
  // A criterion from the form, added, or put in place of the one at replace.
  void AddCriterion(int replace = -1);
  // The selected criterion into the form, to change it.
  void ShowCriterion(int row);
  void ApplyJoin();
  // The name designers see for a field of a query table.
  QString FieldText(const std::string& alias, const std::string& field) const;
  std::string TableNameOf(const std::string& alias) const;

  TDesignerSession& session_;
  TDataCatalog* catalog_ = nullptr;
  std::string view_name_;
  TQueryDefinition shown_;
  bool refreshing_ = false;

  QLabel* caption_;
  QLabel* text_note_;
  QTabWidget* pages_;
  QTreeWidget* catalog_tables_;
  QPushButton* add_table_;
  QTreeWidget* query_tables_;
  QPushButton* remove_table_;
  QComboBox* join_table_;
  QComboBox* join_type_;
  QLineEdit* join_fields_;
  QPushButton* apply_join_;
  TDataColumnPicker* field_picker_;
  QCheckBox* distinct_;
  QComboBox* aggregate_;
  QComboBox* criterion_field_;
  QComboBox* criterion_operator_;
  QLineEdit* criterion_value_;
  QComboBox* criterion_connective_;
  QPushButton* add_criterion_;
  QPushButton* remove_criterion_;
  QPushButton* replace_criterion_;
  QTableWidget* criteria_table_;
  TDataColumnPicker* order_picker_;
  TDataColumnPicker* group_picker_;
  QPlainTextEdit* sql_text_;
  QLabel* sql_params_;
  QCheckBox* edit_as_text_;
  QPushButton* apply_text_;
  QPushButton* run_;
  QTableWidget* rows_;
  QLabel* status_;
};

}  // namespace zorv::gui
