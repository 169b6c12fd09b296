// SPDX-License-Identifier: Apache-2.0
// TCrossTabEditor: the dialog that edits a crosstab: its row and column dimensions (added,
// removed, moved, each with its field, caption, date grouping and order), its values (field,
// calculation, caption, format) and its totals, on a copy, with the table's shape shown live
// as it will print (headings, a sample cell per value, the totals). Accepted, Result() is the
// crosstab as edited; the caller puts it in the report as one undoable step.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zorv {
class TppCrossTab;
class TppCrossTabDimension;
}  // namespace zorv

namespace zorv::gui {

class TCrossTabEditor : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TCrossTabEditor)

 public:
  // crosstab is read, not changed.
  TCrossTabEditor(const TppCrossTab& crosstab, QWidget* parent);
  ~TCrossTabEditor() override;

  const TppCrossTab& Result() const { return *copy_; }

  // Widgets, for tests that drive them.
  QListWidget& RowList() const { return *rows_; }
  QListWidget& ColumnList() const { return *columns_; }
  QListWidget& ValueList() const { return *values_; }
  QPushButton& AddRowButton() const { return *add_row_; }
  QPushButton& AddColumnButton() const { return *add_column_; }
  QPushButton& AddValueButton() const { return *add_value_; }
  QComboBox& FieldBox() const { return *field_; }
  QComboBox& GroupingBox() const { return *grouping_; }
  QComboBox& CalcBox() const { return *calc_; }
  QTableWidget& Preview() const { return *preview_; }

 private:
  // Which list the item being edited is in.
  enum class TTarget { None, Row, Column, Value };
  void Pick(TTarget target);
  void ShowItem();
  void StoreItem();
  void FillLists();
  void Redraw();
  TppCrossTabDimension* CurrentDimension() const;

  std::unique_ptr<TppCrossTab> copy_;
  TTarget target_ = TTarget::None;
  bool loading_ = false;
  QListWidget* rows_;
  QListWidget* columns_;
  QListWidget* values_;
  QPushButton* add_row_;
  QPushButton* add_column_;
  QPushButton* add_value_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  QComboBox* field_;
  QLineEdit* caption_;
  QLineEdit* expression_;
  QComboBox* grouping_;
  QComboBox* sort_;
  QComboBox* calc_;
  QLineEdit* format_;
  QCheckBox* row_totals_;
  QCheckBox* column_totals_;
  QCheckBox* grand_total_;
  QLineEdit* total_caption_;
  QTableWidget* preview_;
};

}  // namespace zorv::gui
