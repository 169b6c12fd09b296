// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/calc_name_list.h"

#include <QHeaderView>
#include <map>

#include "core/exception.h"
#include "gui/qt_text.h"
#include "report/dataview/data_pipeline.h"
#include "report/engine/report_name_resolver.h"
#include "report/report.h"
#include "report/variable.h"
#include "script/function_registry.h"

namespace zorv::gui {

namespace {

// Item data role for the text an entry puts into the editor; heading items never set it, so
// InsertText returns an empty string for them.
constexpr int kInsertRole = Qt::UserRole + 1;

// Creates a child of parent that shows one text, inserts another and carries a tooltip; the item
// is handed to parent, which owns it from then on.
QTreeWidgetItem* Leaf(QTreeWidgetItem* parent, const QString& shown, const QString& insert,
                      const QString& tip) {
  auto* item = new QTreeWidgetItem(parent, {shown});
  item->setData(0, kInsertRole, insert);
  item->setToolTip(0, tip);
  return item;
}

// The pipeline's field names; none when it cannot open (the names are then typed).
std::vector<std::string> FieldsOf(TppDataPipeline& pipeline) {
  std::vector<std::string> out;
  try {
    // The pipeline is opened only when it was closed, and closed again afterwards, so a pipeline
    // that was already open is left open.
    const bool was_open = pipeline.Active();
    if (!was_open) pipeline.Open();
    for (int i = 0; i < pipeline.FieldCount(); ++i) out.push_back(pipeline.FieldName(i));
    if (!was_open) pipeline.Close();
  } catch (const Exception&) {
    // A failure partway through drops any names already read, so a pipeline shows either all of
    // its fields or none of them.
    out.clear();
  }
  return out;
}

// Two category names get translated captions, an empty category becomes "Other", and any other
// category is shown as it is.
QString CategoryCaption(const std::string& category) {
  if (category == "String") return TCalcNameList::tr("Text");
  if (category == "Math") return TCalcNameList::tr("Numbers");
  return category.empty() ? TCalcNameList::tr("Other") : FromPlatform(category);
}

}  // namespace

TCalcNameList::TCalcNameList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("CalcNames"));
  setAccessibleName(tr("Functions, fields and variables"));
  setHeaderLabels({tr("Functions, fields and variables")});
  header()->setStretchLastSection(true);
  setIndentation(12);
  setUniformRowHeights(true);
  // A double-click, or Enter.
  connect(this, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item, int) { Insert(item); });
}

QString TCalcNameList::InsertText(const QTreeWidgetItem& item) {
  return item.data(0, kInsertRole).toString();
}

void TCalcNameList::Insert(QTreeWidgetItem* item) {
  // There is nothing to do without a handler or an item.
  if (item == nullptr || !OnInsert) return;
  const QString text = InsertText(*item);
  // Activating a heading does nothing, because headings have empty insert text.
  if (!text.isEmpty()) OnInsert(text);
}

void TCalcNameList::Show(TppReport* report) {
  // Every item is removed first, so calling Show again rebuilds the whole list instead of adding
  // to it.
  clear();
  auto* functions = new QTreeWidgetItem(this, {tr("Functions")});
  std::map<std::string, QTreeWidgetItem*> categories;
  for (const TraFunctionListing& f : FunctionRegistry().Listing()) {
    // operator[] adds a null entry for a category it has not seen, so the first function of a
    // category creates its node and later ones reuse it; two "Math" functions therefore share one
    // "Numbers" node.
    QTreeWidgetItem*& category = categories[f.Category];
    if (category == nullptr) {
      category = new QTreeWidgetItem(functions, {CategoryCaption(f.Category)});
    }
    // The call with its parameters' names, as it is written in a script.
    QString call = FromPlatform(f.CallText.empty() ? f.Name : f.CallText);
    while (call.endsWith(QLatin1Char(';'))) call.chop(1);
    // The shown text and the inserted text are the same, with trailing semicolons already cut off:
    // "Round(X, Digits);" is shown and inserted as "Round(X, Digits)".
    Leaf(category, call, call, FromPlatform(f.Signature));
  }
  // Sorting is by the shown captions, so categories are ordered by their translated names.
  functions->sortChildren(0, Qt::AscendingOrder);
  if (report != nullptr) {
    TppReportNameResolver names(*report);
    auto* fields = new QTreeWidgetItem(this, {tr("Fields")});
    for (TppDataPipeline* p : names.Pipelines()) {
      const QString pipeline = FromPlatform(p->Name());
      auto* node = new QTreeWidgetItem(fields, {pipeline});
      node->setToolTip(0, FromPlatform(p->UserName()));
      for (const std::string& field : FieldsOf(*p)) {
        // For pipeline plOrders and field Amount, this builds plOrders['Amount'], which is both
        // the inserted text and the tooltip.
        const QString text = QStringLiteral("%1['%2']").arg(pipeline, FromPlatform(field));
        Leaf(node, FromPlatform(field), text, text);
      }
    }
    auto* variables = new QTreeWidgetItem(this, {tr("Variables")});
    for (TppVariable* v : names.Variables()) {
      const QString name = FromPlatform(v->Name());
      // A variable inserts its bare name, and its tooltip shows that name followed by .Value.
      Leaf(variables, name, name, name + QStringLiteral(".Value"));
    }
    // Fields and Variables open expanded; Functions stays collapsed.
    fields->setExpanded(true);
    variables->setExpanded(true);
  }
}

}  // namespace zorv::gui
