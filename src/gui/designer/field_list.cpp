// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/field_list.h"

#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "core/exception.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_session.h"
#include "gui/qt_text.h"
#include "report/band.h"
#include "report/band_kinds.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_text.h"
#include "report/design/data_catalog.h"
#include "report/design/designer.h"
#include "report/design/report_fields.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/report.h"
#include "report/variable.h"

namespace zorv::gui {

namespace {

// The roles keep platform-text data beside the shown captions. Only field rows set kFieldRole,
// which is how pipeline rows are told apart from fields.
constexpr int kFieldRole = Qt::UserRole + 1;  // "pipeline\nfield" of a field's item
constexpr int kTypeRole = Qt::UserRole + 2;
constexpr int kCaptionRole = Qt::UserRole + 3;

// Numeric types are tested first, so every numeric type reads "number" before the switch is
// reached. An unknown type gets an empty caption, and every other type reads "text".
QString TypeCaption(TppDataType type) {
  if (IsNumericType(type)) return TFieldList::tr("number");
  switch (type) {
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime:
      return TFieldList::tr("date");
    case TppDataType::dtNotKnown:
      return QString();
    default:
      return TFieldList::tr("text");
  }
}

}  // namespace

// The tree can only start drags, and only one row can be selected at a time, so a drag always
// carries a single field.
TFieldList::TFieldList(TDesignerSession& session, QWidget* parent)
    : QTreeWidget(parent), session_(session) {
  setObjectName(QStringLiteral("FieldList"));
  setAccessibleName(tr("Field list"));
  setColumnCount(2);
  setHeaderLabels({tr("Field"), tr("Type")});
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  setIndentation(14);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setToolTip(
      tr("Drag a field onto a band; hold Ctrl when dropping to add its heading in the "
         "page header too"));
  // A hint is sent only for field rows, never for pipeline headings, and only when a hint callback
  // has been set.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr && item->data(0, kFieldRole).isValid() && on_hint_) {
      on_hint_(
          tr("Drag %1 onto a band (Ctrl: with its heading in the page header)").arg(item->text(0)));
    }
  });
}

// While hidden, the list only remembers that it is stale; showEvent reloads it later.
void TFieldList::MarkStale() {
  stale_ = true;
  if (isVisible()) Reload();
}

void TFieldList::showEvent(QShowEvent* event) {
  if (stale_) Reload();
  QTreeWidget::showEvent(event);
}

// stale_ is cleared first, so the list counts as read even when the fingerprint check below
// returns early.
void TFieldList::Reload() {
  stale_ = false;
  TppReport* report = session_.Designer().Report();
  // Most changes leave the data views as they were: the database is asked for the fields'
  // types only when the pipelines or their fields changed.
  std::string shown;
  if (report != nullptr) {
    // The fingerprint is built without a catalog, so only pipeline names, captions and field names
    // and captions are compared, never the types. Each pipeline ends in a newline and each field
    // is written as name, tab and caption.
    for (const TReportPipeline& p : ReportPipelines(*report, nullptr)) {
      shown += p.Pipeline->Name() + '\n' + p.Caption + '\n';
      for (const TReportField& f : p.Fields) shown += f.Name + '\t' + f.Caption + '\n';
    }
  }
  // The first call always rebuilds, because shown_ starts empty. After that, an unchanged
  // fingerprint keeps the current tree and opens no catalog.
  if (shown_ && shown == *shown_) return;
  shown_ = std::move(shown);
  clear();
  // With no report, the tree stays empty, and the empty fingerprint is remembered.
  if (report == nullptr) return;
  std::unique_ptr<TDataCatalog> catalog;
  try {
    // If building the catalog throws, catalog stays null. The pipelines are then listed without
    // it, and TypeCaption shows an empty type.
    catalog = std::make_unique<TDataCatalog>(session_.Designer());
  } catch (const Exception&) {
    // Without the database the fields show with their types unknown.
  }
  for (const TReportPipeline& p : ReportPipelines(*report, catalog.get())) {
    auto* top = new QTreeWidgetItem(this, {FromPlatform(p.Caption)});
    // Pipeline rows are only enabled: they can be neither selected nor dragged.
    top->setFlags(Qt::ItemIsEnabled);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    for (const TReportField& f : p.Fields) {
      auto* item = new QTreeWidgetItem(top, {FromPlatform(f.Caption), TypeCaption(f.DataType)});
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
      // Platform text, as the model holds it.
      item->setData(0, kFieldRole, QByteArray::fromStdString(p.Pipeline->Name() + "\n" + f.Name));
      item->setData(0, kTypeRole, static_cast<int>(f.DataType));
      item->setData(0, kCaptionRole, QByteArray::fromStdString(f.Caption));
    }
  }
  expandAll();
}

QStringList TFieldList::mimeTypes() const { return {QString::fromLatin1(kFieldMimeType)}; }

// Returning nullptr for an empty list, or for a pipeline row, means no drag starts.
QMimeData* TFieldList::mimeData(const QList<QTreeWidgetItem*>& items) const {
  if (items.isEmpty() || !items.front()->data(0, kFieldRole).isValid()) return nullptr;
  const QTreeWidgetItem& item = *items.front();
  auto* mime = new QMimeData;
  // pipeline, field, type, caption: a line each (platform text).
  const QByteArray bytes = item.data(0, kFieldRole).toByteArray() + '\n' +
                           QByteArray::number(item.data(0, kTypeRole).toInt()) + '\n' +
                           item.data(0, kCaptionRole).toByteArray();
  mime->setData(QString::fromLatin1(kFieldMimeType), bytes);
  mime->setText(item.text(0));
  return mime;
}

// The payload must split into exactly four lines. The pipeline is matched by name among the
// report's current pipelines, so a drag whose pipeline is no longer there yields none. The type
// and caption are taken as sent.
std::optional<TFieldRef> DraggedField(const QMimeData& mime, const TppReport& report) {
  if (!mime.hasFormat(QString::fromLatin1(kFieldMimeType))) return std::nullopt;
  const QList<QByteArray> parts = mime.data(QString::fromLatin1(kFieldMimeType)).split('\n');
  if (parts.size() != 4) return std::nullopt;
  for (const TReportPipeline& p : ReportPipelines(report, nullptr)) {
    if (p.Pipeline->Name() != parts[0].toStdString()) continue;
    TFieldRef field;
    field.Pipeline = p.Pipeline;
    field.Field = parts[1].toStdString();
    field.DataType = static_cast<TppDataType>(parts[2].toInt());
    field.Caption = parts[3].toStdString();
    return field;
  }
  return std::nullopt;
}

void DropField(TDesignerSession& session, TDesignCanvas& canvas, const TFieldRef& field,
               TppBand& band, TMicrons left, TMicrons top, bool heading, QPoint at) {
  std::optional<TFieldTotal> total;
  // Only group footers and the summary offer totals, and only for numeric fields.
  const bool totals_band = band.Rank() == kGroupFooterBandRank || band.Rank() == kSummaryBandRank;
  if (totals_band && IsNumericType(field.DataType)) {
    QMenu ask(&canvas);
    ask.setObjectName(QStringLiteral("FieldTotalMenu"));
    QAction* sum = ask.addAction(TFieldList::tr("&Sum"));
    QAction* count = ask.addAction(TFieldList::tr("&Count"));
    ask.addAction(TFieldList::tr("&Value"));  // the field itself
    ask.setActiveAction(sum);
    // exec blocks until a choice is made. A dismissed menu cancels the whole drop, and choosing
    // Value leaves total empty, so a plain data text is placed.
    QAction* chosen = ask.exec(at, sum);
    if (chosen == nullptr) return;
    if (chosen == sum) total = TFieldTotal::Sum;
    if (chosen == count) total = TFieldTotal::Count;
  }
  // Filled inside the change step with the name of the component made there, then selected on the
  // canvas.
  std::vector<std::string> made;
  const QString caption = FromPlatform(field.Caption);
  session.Change(
      total ? TFieldList::tr("Total of %1").arg(caption) : TFieldList::tr("Place %1").arg(caption),
      [&] {
        if (total) {
          made.push_back(AddFieldTotal(band, field, *total, left, top).Name());
        } else {
          made.push_back(AddFieldText(band, field, left, top).Name());
        }
        // No heading is added when the field is dropped in the header band itself, or when the
        // band has no report. The heading takes the same left position as the field, and only the
        // field, not its heading, is selected afterwards.
        if (heading && band.Report() != nullptr && band.Rank() != kHeaderBandRank) {
          AddFieldHeading(*band.Report(), field, left);
        }
      });
  canvas.SelectByNames(made);
  // Focus returns to the canvas, so keys act on the new selection.
  canvas.setFocus();
}

}  // namespace zorv::gui
