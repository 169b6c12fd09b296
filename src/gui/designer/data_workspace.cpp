// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/data_workspace.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "core/exception.h"
#include "core/object.h"
#include "gui/designer/data_query_builder.h"
#include "gui/qt_text.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/design/data_catalog.h"
#include "report/design/designer.h"
#include "report/report.h"

namespace zorv::gui {

namespace {
// Each list item keeps the view's name as raw bytes in its user data, so SelectedName gets back
// the very same std::string through toByteArray, with no conversion through QString.
QVariant Bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Only the data views that are query data views are kept, in the data module's order. A null
// report gives an empty list, so callers such as DeleteView need no check of their own.
std::vector<TdaQueryDataView*> QueryViews(TppReport* report) {
  std::vector<TdaQueryDataView*> views;
  if (report == nullptr) return views;
  TdaDataModule& module = report->DataModule();
  for (int i = 0; i < module.DataViewCount(); ++i) {
    if (auto* v = ObjectAs<TdaQueryDataView>(module.DataViews(i))) views.push_back(v);
  }
  return views;
}

// Whether some data view or its pipeline already has that name.
bool NameTaken(TppReport& report, const std::string& name) {
  // The view's name and its pipeline's name are both checked, because NewView names a view's
  // pipeline after the view and either name may already be in use.
  for (TdaQueryDataView* v : QueryViews(&report)) {
    if (SameText(v->Name(), name) || SameText(v->Pipeline().Name(), name)) return true;
  }
  return false;
}
}  // namespace

// The list of views and its buttons sit on the left and the query builder on the right, in one
// splitter. Reload at the end reads the catalog and fills the list.
TDataWorkspace::TDataWorkspace(TDesignerSession& session, QWidget* parent)
    : TDesignerWorkspace(parent), session_(session) {
  setObjectName(QStringLiteral("DataWorkspace"));
  auto* left = new QWidget(this);
  auto* title = new QLabel(tr("Data views"), left);
  title->setStyleSheet(QStringLiteral("font-weight: bold"));
  views_ = new QListWidget(left);
  views_->setIconSize(QSize(20, 20));
  new_ = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("New"), left);
  new_->setObjectName(QStringLiteral("NewDataView"));
  new_->setToolTip(tr("A new query data view with a pipeline of its own"));
  delete_ = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), tr("Delete"), left);
  source_ = new QLabel(left);
  source_->setWordWrap(true);
  source_->setStyleSheet(QStringLiteral("color: #555"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new_);
  buttons->addWidget(delete_);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(6, 6, 0, 6);
  left_layout->addWidget(title);
  left_layout->addWidget(views_, 1);
  left_layout->addLayout(buttons);
  left_layout->addWidget(source_);

  builder_ = new TDataQueryBuilder(session, this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(left);
  splitter->addWidget(builder_);
  // The builder takes any extra width when the window grows. setSizes gives the split it starts
  // with, 220 pixels for the list and 800 for the builder.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 800});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  // A change of the current row shows the newly selected view in the builder. ShowViews blocks
  // this signal while it refills the list and then calls Show itself.
  connect(views_, &QListWidget::currentRowChanged, this,
          [this] { builder_->Show(SelectedName(), catalog_.get()); });
  connect(new_, &QPushButton::clicked, this, [this] { NewView(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteView(); });
  Reload();
}

TDataWorkspace::~TDataWorkspace() = default;

void TDataWorkspace::Reload() {
  // The selection is read before the catalog and the list are rebuilt, so the same view stays
  // selected if it still exists.
  const std::string selected = SelectedName();
  try {
    // A new catalog is read on every call, so tables that changed in the dictionary or the
    // database show.
    catalog_ = std::make_unique<TDataCatalog>(session_.Designer());
    const QString database = FromPlatform(catalog_->DatabaseName());
    source_->setText(
        catalog_->FromDictionary()
            ? tr("Tables from the data dictionary (%1 tables).").arg(catalog_->Tables().size())
            : tr("Tables of the database %1.").arg(database));
    source_->setStyleSheet(QStringLiteral("color: #555"));
  } catch (const Exception& e) {
    catalog_.reset();
    source_->setText(ShownMessage(e.Message()));
    source_->setStyleSheet(QStringLiteral("color: #b00020"));
  }
  ShowViews(selected);
}

std::string TDataWorkspace::SelectedName() const {
  QListWidgetItem* item = views_->currentItem();
  return item != nullptr ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

void TDataWorkspace::ShowViews(const std::string& select) {
  // The blocker holds back currentRowChanged while the list is cleared and refilled, so the
  // builder is not shown once for each step.
  const QSignalBlocker quiet(views_);
  views_->clear();
  std::vector<TdaQueryDataView*> views = QueryViews(session_.Designer().Report());
  // The first view is selected by default, and -1 selects none when there are no views. A view
  // whose name matches select takes its place: with Query1 and Query2 listed, select "Query2"
  // gives row 1, and an empty select gives row 0.
  int current = views.empty() ? -1 : 0;
  for (size_t i = 0; i < views.size(); ++i) {
    TdaQueryDataView& v = *views[i];
    QString text = FromPlatform(v.Name());
    if (!v.Description().empty()) text += QStringLiteral("\n") + FromPlatform(v.Description());
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DriveNetIcon), text, views_);
    item->setData(Qt::UserRole, Bytes(v.Name()));
    item->setToolTip(tr("Pipeline %1").arg(FromPlatform(v.Pipeline().Name())));
    if (SameText(v.Name(), select)) current = static_cast<int>(i);
  }
  views_->setCurrentRow(current);
  // Delete needs a selected view, and New needs a report to add the view to.
  delete_->setEnabled(current >= 0);
  new_->setEnabled(session_.Designer().Report() != nullptr);
  // This call is made directly because the blocker held back the row signal that would otherwise
  // show the view.
  builder_->Show(SelectedName(), catalog_.get());
}

void TDataWorkspace::NewView() {
  TppDesigner& designer = session_.Designer();
  TppReport* report = designer.Report();
  if (report == nullptr) return;
  // n becomes the lowest number for which neither QueryN nor plQueryN is taken. With Query1 and
  // Query2 present, n stops at 3, which gives view Query3 with pipeline plQuery3.
  int n = 1;
  while (NameTaken(*report, "Query" + std::to_string(n)) ||
         NameTaken(*report, "plQuery" + std::to_string(n))) {
    ++n;
  }
  const std::string name = "Query" + std::to_string(n);
  try {
    session_.Change(tr("New data view"), [&designer, name] {
      TppReport* r = designer.Report();
      auto* view = new TdaQueryDataView(&r->DataModule());
      view->SetName(name);
      view->Pipeline().SetName("pl" + name);
      view->Pipeline().SetUserName(name);
      // The new view's SQL starts on the database set in the designer's data settings.
      view->SQL().SetDatabaseName(designer.DataSettings().DatabaseName());
      // The first data view is what the report walks unless the user says otherwise.
      if (r->DataPipeline() == nullptr) r->SetDataPipeline(&view->Pipeline());
    });
  } catch (const Exception& e) {
    builder_->Status().setText(ShownMessage(e.Message()));
  }
  // ShowViews runs even when the change threw. The new name then matches no view, and the first
  // view, if any, is selected.
  ShowViews(name);
}

void TDataWorkspace::DeleteView() {
  const std::string name = SelectedName();
  // With nothing selected there is nothing to delete, and no step is added to the session.
  if (name.empty()) return;
  TppDesigner& designer = session_.Designer();
  try {
    session_.Change(tr("Delete data view"), [&designer, name] {
      // Every view whose name matches is deleted. The loop walks a vector built before it starts,
      // so deleting views does not disturb the loop.
      for (TdaQueryDataView* v : QueryViews(designer.Report())) {
        if (SameText(v->Name(), name)) delete v;
      }
    });
  } catch (const Exception& e) {
    builder_->Status().setText(ShownMessage(e.Message()));
  }
  // The empty name matches no view, so after a deletion the first remaining view is selected.
  ShowViews({});
}

TDesignerWorkspace* MakeDataWorkspace(TDesignerSession& session, QWidget* parent) {
  return new TDataWorkspace(session, parent);
}

}  // namespace zorv::gui
