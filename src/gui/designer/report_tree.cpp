// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/report_tree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <algorithm>

#include "gui/designer/component_kinds.h"
#include "gui/qt_text.h"
#include "report/band.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {
// Band items keep their position in Show's bands vector under this role, while component items
// keep their name under Qt::UserRole, so Picked tells the two apart by whether this role holds a
// value.
constexpr int kBandRole = Qt::UserRole + 1;  // a band item's index; components have none
}

TReportTree::TReportTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("ReportTree"));
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setIndentation(14);
  setAccessibleName(tr("Report tree"));
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Picked(); });
}

void TReportTree::Show(const std::vector<std::pair<TppBand*, QString>>& bands,
                       const std::vector<TppComponent*>& selected, const TppBand* selected_band) {
  // Clearing and re-marking the selection emits itemSelectionChanged; while showing_ is set,
  // Picked ignores it, so a rebuild never reports a pick back to the caller.
  showing_ = true;
  clear();
  for (size_t b = 0; b < bands.size(); ++b) {
    TppBand* band = bands[b].first;
    auto* item = new QTreeWidgetItem(this, {bands[b].second});
    // The index is the position in the caller's vector, so on_picked_'s band index refers to the
    // caller's own order.
    item->setData(0, kBandRole, static_cast<int>(b));
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    if (band == selected_band) item->setSelected(true);
    for (int i = 0; i < band->ObjectCount(); ++i) {
      TppComponent* c = band->Objects(i);
      auto* child = new QTreeWidgetItem(item, {FromPlatform(c->Name()) + QStringLiteral("  (") +
                                               ClassCaption(c->ClassName()) + QLatin1Char(')')});
      child->setData(0, Qt::UserRole, QString::fromStdString(c->Name()));
      if (std::find(selected.begin(), selected.end(), c) != selected.end()) {
        child->setSelected(true);
        // With several selected components, the last one in band order is the one left in view.
        scrollToItem(child);
      }
    }
  }
  expandAll();
  showing_ = false;
}

void TReportTree::Picked() {
  if (showing_ || !on_picked_) return;
  std::vector<std::string> names;
  int band = -1;
  for (QTreeWidgetItem* item : selectedItems()) {
    const QVariant b = item->data(0, kBandRole);
    if (b.isValid()) {
      band = b.toInt();
    } else {
      const std::string name = item->data(0, Qt::UserRole).toString().toStdString();
      if (!name.empty()) names.push_back(name);
    }
  }
  // A band counts only when no component is picked; with several band items selected, the last in
  // selectedItems order wins; with nothing selected the callback gets no names and -1.
  on_picked_(names, names.empty() ? band : -1);
}

void TReportTree::contextMenuEvent(QContextMenuEvent* event) {
  // A mouse's menu comes through the viewport, in its coordinates.
  if (QTreeWidgetItem* item = itemAt(event->pos())) {
    // A right click on an unselected item makes it current, so the menu acts on that item; a click
    // on an item already selected keeps a multiple selection as it is.
    if (!item->isSelected()) setCurrentItem(item);
  }
  if (on_context_menu_) on_context_menu_(event->globalPos());
}

}  // namespace zorv::gui
