// SPDX-License-Identifier: Apache-2.0
// One page of the query builder that picks columns of the query's tables: the tables with
// their fields on the left, the chosen columns in order on the right, and the buttons between
// (add, remove, up, down). Double-clicking a field adds it, a chosen column removes it. The
// picker only shows: what the user asks for goes to its On* handlers, and the page shows the
// model anew through SetChosen.
#pragma once

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace zorv::gui {

// A field a picker offers: the query's alias of its table and the field's name (platform
// text), shown as Text.
struct TPickableField {
  std::string TableAlias;
  std::string FieldName;
  QString Text;
};
struct TPickableTable {
  QString Text;
  std::vector<TPickableField> Fields;
};
struct TPickedColumn {
  QString Text;
  bool Checked = false;
};

class TDataColumnPicker : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDataColumnPicker)

 public:
  // check_text: the meaning of a chosen column's check box ("Descending"), empty for none.
  TDataColumnPicker(const QString& chosen_title, const QString& check_text, QWidget* parent);

  void SetAvailable(const std::vector<TPickableTable>& tables);
  void SetChosen(const std::vector<TPickedColumn>& columns);

  QTreeWidget& Available() { return *available_; }
  QListWidget& Chosen() { return *chosen_; }
  QPushButton& AddButton() { return *add_; }
  QPushButton& RemoveButton() { return *remove_; }
  QPushButton& UpButton() { return *up_; }
  QPushButton& DownButton() { return *down_; }

  std::function<void(const TPickableField&)> OnAdd;
  std::function<void(int index)> OnRemove;
  std::function<void(int index, int delta)> OnMove;
  std::function<void(int index, bool checked)> OnCheck;

 private:
  void AddCurrent();
  void UpdateButtons();

  bool checkable_;
  bool filling_ = false;
  QTreeWidget* available_;
  QListWidget* chosen_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  std::vector<TPickableField> fields_;  // indexed by the items' data
};

}  // namespace zorv::gui
