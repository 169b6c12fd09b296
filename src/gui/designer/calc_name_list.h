// SPDX-License-Identifier: Apache-2.0
// TCalcNameList: beside the calc tab's editor, what a script can use: the registered functions
// by category with their parameter lists, the fields of the report's pipelines
// (plOrders['Amount']) and the report's variables. A double-click or Enter on one hands its
// text to OnInsert, which puts it at the editor's cursor.
#pragma once

#include <QCoreApplication>
#include <QTreeWidget>
#include <functional>

namespace zorv {
class TppReport;
}

namespace zorv::gui {

class TCalcNameList : public QTreeWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TCalcNameList)

 public:
  explicit TCalcNameList(QWidget* parent);

  // Lists what report's scripts reach (no fields or variables for a null report).
  void Show(TppReport* report);

  std::function<void(const QString&)> OnInsert;

  // The text an item inserts (empty for a heading).
  static QString InsertText(const QTreeWidgetItem& item);

 private:
  void Insert(QTreeWidgetItem* item);
};

}  // namespace zorv::gui
