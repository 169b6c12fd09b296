// SPDX-License-Identifier: Apache-2.0
// Outline: building the window (trees, actions, menus, drag and drop); reading the form's
// folders and reports into the trees; the actions, each through one form operation.
#include "gui/explorer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <map>

#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/design/explorer_form.h"
#include "report/design/report_explorer.h"
#include "report/display_format.h"
#include "report/report.h"

namespace zorv::gui {

namespace {

// Window text in the explorer's language, converted from platform text.
QString Text(TppLanguage language, TppLanguageText id) {
  return FromPlatform(LanguageText(language, id));
}

// What a drag carries: the key of the folder or report dragged, under a type of its own.
const QString kFolderMime = QStringLiteral("application/x-zorv-folder");
const QString kReportMime = QStringLiteral("application/x-zorv-report");

// Only the first dragged item travels: its Qt::UserRole integer, written as decimal text; with no
// items the drag carries no data.
QMimeData* KeyMime(const QList<QTreeWidgetItem*>& items, const QString& type) {
  if (items.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  data->setData(type, QByteArray::number(items.front()->data(0, Qt::UserRole).toInt()));
  return data;
}

// The folder tree: a drop on a folder moves the folder or report dragged there, through the
// window; the trees are read again after, so Qt moves no item itself.
class TFolderTree : public QTreeWidget {
 public:
  TFolderTree(QWidget* parent, std::function<void(int target, bool report, int key)> on_drop)
      : QTreeWidget(parent), on_drop_(std::move(on_drop)) {}

 protected:
  // Accepting both types lets reports dragged from the list be dropped on a folder.
  QStringList mimeTypes() const override { return {kFolderMime, kReportMime}; }
  // A drag that starts in this tree always carries a folder.
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    return KeyMime(items, kFolderMime);
  }
  void dropEvent(QDropEvent* event) override {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    const QMimeData* dropped = event->mimeData();
    const bool report = dropped->hasFormat(kReportMime);
    // A drop outside every item, or one carrying neither type, changes nothing.
    if (target != nullptr && (report || dropped->hasFormat(kFolderMime))) {
      const int key = dropped->data(report ? kReportMime : kFolderMime).toInt();
      on_drop_(target->data(0, Qt::UserRole).toInt(), report, key);
    }
    // The drop is accepted with no action, so the dragging view removes no item; the trees change
    // only when the window reads the store again.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }

 private:
  std::function<void(int target, bool report, int key)> on_drop_;
};

class TReportList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  QStringList mimeTypes() const override { return {kReportMime}; }
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    return KeyMime(items, kReportMime);
  }
};

// What a list of rows showed, to tell whether the store changed since.
std::string Signature(const std::vector<TppExplorerFolder>& rows) {
  // One line per folder with its id, parent and name, so any added, removed, renamed or moved
  // folder changes the text.
  std::string text;
  for (const TppExplorerFolder& f : rows) {
    text += std::to_string(f.FolderId) + '/' + std::to_string(f.ParentId) + '/' + f.Name + '\n';
  }
  return text;
}

std::string Signature(const std::vector<TppExplorerItem>& rows) {
  // Size and modification time are part of the signature, so a report saved elsewhere counts as a
  // change even when its name stays.
  std::string text;
  for (const TppExplorerItem& i : rows) {
    text += std::to_string(i.ItemId) + '/' + std::to_string(i.ItemType) + '/' +
            std::to_string(i.Size) + '/' + std::to_string(i.Modified) + '/' + i.Name + '\n';
  }
  return text;
}

int KeyOf(const QTreeWidgetItem* item) {
  // A null item gives key 0.
  return item != nullptr ? item->data(0, TExplorerWindow::kKeyRole).toInt() : 0;
}

}  // namespace

// --- Building ---------------------------------------------------------------------------------

TExplorerWindow::TExplorerWindow(TppExplorerForm& form) : form_(form) {
  setObjectName(QStringLiteral("ExplorerWindow"));
  setWindowTitle(FromPlatform(form.Caption()));
  // Without a report the member's initial language stays.
  if (TppReport* report = form.Explorer().Report()) language_ = report->Language();
  auto* split = new QSplitter(this);
  folders_ = new TFolderTree(split, [this](int target, bool report, int key) {
    Guarded(this, [&] { DropOnFolder(target, report, key); });
  });
  folders_->setObjectName(QStringLiteral("Folders"));
  folders_->setHeaderHidden(true);
  // Double clicks start no rename; renaming begins only through editItem, from the Rename action
  // or after a new folder or report is added.
  folders_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  folders_->setDragDropMode(QAbstractItemView::DragDrop);
  folders_->setDefaultDropAction(Qt::MoveAction);
  reports_ = new TReportList(split);
  reports_->setObjectName(QStringLiteral("Reports"));
  reports_->setRootIsDecorated(false);
  reports_->setHeaderLabels({Text(language_, TppLanguageText::ltNameColumn),
                             Text(language_, TppLanguageText::ltSizeColumn),
                             Text(language_, TppLanguageText::ltModifiedColumn)});
  reports_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list is only a drag source: drops land on the folder tree.
  reports_->setDragDropMode(QAbstractItemView::DragOnly);
  reports_->setColumnWidth(0, 320);
  // When the window is resized, the report list takes more of the extra width than the folder
  // tree.
  split->setStretchFactor(1, 2);
  setCentralWidget(split);

  // The filters record which tree had the focus last, and Rename and Delete act on that one.
  folders_->installEventFilter(this);
  reports_->installEventFilter(this);
  // Rebuilds clear the tree and set its current item, which emits this signal; loading_ keeps
  // ShowReports from running in the middle of a rebuild.
  connect(folders_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!loading_) Guarded(this, [&] { ShowReports(); });
  });
  // setData on items during a rebuild emits itemChanged as well; loading_ lets only the user's
  // renames reach Renamed.
  connect(folders_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!loading_) Renamed(item, true);
  });
  connect(reports_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!loading_) Renamed(item, false);
  });
  // Activating a row (a double click or Enter) opens the designer, the same as the Design action.
  connect(reports_, &QTreeWidget::itemActivated, this, [this] {
    OnReport([this](int folder, const std::string& name) { form_.OpenReport(folder, name); });
  });
  BuildActions(language_);
  resize(900, 560);
}

TExplorerWindow::~TExplorerWindow() = default;

void TExplorerWindow::BuildActions(TppLanguage language) {
  QToolBar* bar = addToolBar(tr("Explorer"));
  bar->setObjectName(QStringLiteral("ExplorerToolBar"));
  bar->setMovable(false);
  QMenu* file = menuBar()->addMenu(Text(language, TppLanguageText::ltFileMenu));
  QMenu* report = menuBar()->addMenu(Text(language, TppLanguageText::ltReportMenu));
  // Every action's slot runs inside Guarded, and each action is added to the window too, so its
  // window-wide shortcut works wherever the focus is inside the window.
  auto add = [&](QMenu* menu, const char* name, TppLanguageText text, QList<QKeySequence> keys,
                 std::function<void()> slot) {
    auto* a = new QAction(Text(language, text), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [this, slot] { Guarded(this, slot); });
    menu->addAction(a);
    addAction(a);
    return a;
  };
  QAction* new_folder =
      add(file, "NewFolder", TppLanguageText::ltNewFolder, {}, [this] { NewFolder(); });
  QAction* new_report =
      add(file, "NewReport", TppLanguageText::ltNewReport, {}, [this] { NewReport(); });
  QAction* rename = add(file, "Rename", TppLanguageText::ltRename, {QKeySequence(Qt::Key_F2)},
                        [this] { Rename(); });
  QAction* remove = add(file, "Delete", TppLanguageText::ltDelete, {QKeySequence(Qt::Key_Delete)},
                        [this] { Delete(); });
  // Others may change the store while the window is open: F5 (and coming back to the window)
  // reads it again.
  QAction* refresh = add(file, "Refresh", TppLanguageText::ltRefresh, {QKeySequence(Qt::Key_F5)},
                         [this] { Reload(); });
  file->addSeparator();
  // Esc closes the window as well, except while a tree's rename editor takes the key first.
  add(file, "Close", TppLanguageText::ltClose,
      {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}, [this] { close(); });
  QAction* design = add(report, "Design", TppLanguageText::ltDesignReport, {}, [this] {
    OnReport([this](int folder, const std::string& name) { form_.OpenReport(folder, name); });
  });
  QAction* preview = add(report, "Preview", TppLanguageText::ltPreviewReport, {}, [this] {
    OnReport([this](int folder, const std::string& name) { form_.PreviewReport(folder, name); });
  });
  QAction* print = add(report, "Print", TppLanguageText::ltPrintReport, {}, [this] {
    OnReport([this](int folder, const std::string& name) { form_.Explorer().Print(name, folder); });
  });
  for (QAction* a : {new_folder, new_report, rename, remove, design, preview, print, refresh}) {
    bar->addAction(a);
  }
  // The context menus list these same QAction objects, so menu, toolbar, shortcut and right click
  // all run one slot.
  folders_->setContextMenuPolicy(Qt::ActionsContextMenu);
  folders_->addActions({new_folder, new_report, rename, remove});
  reports_->setContextMenuPolicy(Qt::ActionsContextMenu);
  reports_->addActions({design, preview, print, rename, remove, new_report});
}

// --- Running ----------------------------------------------------------------------------------

void TExplorerWindow::Run(const std::function<void(TExplorerWindow&)>& ready) {
  // The ready callback may close the window (closeEvent then sets closed_), in which case Run
  // returns without starting the loop; otherwise the local loop runs until closeEvent quits it.
  closed_ = false;
  setWindowModality(Qt::ApplicationModal);
  Reload();
  if (form_.WindowState() == TWindowState::wsMaximized) {
    showMaximized();
  } else {
    show();
  }
  // The events are handled here so the window is shown and laid out before ready runs.
  QApplication::processEvents();
  if (ready) ready(*this);
  if (closed_) return;
  QEventLoop loop;
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

bool TExplorerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == folders_ || watched == reports_)) {
    // reports_chosen_ stays true until the folder tree gets the focus again.
    reports_chosen_ = watched == reports_;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TExplorerWindow::event(QEvent* event) {
  // Back in the window (from another program, or a designer opened from here): what others
  // saved meanwhile shows, unless a name is being typed in a tree.
  auto editing = [](const QTreeWidget* tree) {
    const QWidget* focus = QApplication::focusWidget();
    // A rename editor is a descendant of its tree, so a focus widget inside the tree other than
    // the tree itself means a name is being typed.
    return focus != nullptr && focus != tree && tree->isAncestorOf(focus);
  };
  if (event->type() == QEvent::WindowActivate && !loading_ && !editing(folders_) &&
      !editing(reports_)) {
    // Only when the store changed: the trees keep their items (and a click under way its
    // target) when nothing did, as after a message box of this window.
    Guarded(this, [&] {
      // Both signatures are read from the store again: for example, a report saved in a designer
      // changes its size and time, so reports_shown_ no longer matches and the trees are read
      // again.
      if (Signature(form_.Folders()) != folders_shown_ ||
          Signature(form_.Items(CurrentFolderId())) != reports_shown_) {
        Reload();
      }
    });
  }
  return QMainWindow::event(event);
}

bool TExplorerWindow::ReportChosen() const {
  // True only when the list had the focus last and also has a current row; otherwise Rename and
  // Delete act on the folder.
  return reports_chosen_ && reports_->currentItem() != nullptr;
}

void TExplorerWindow::closeEvent(QCloseEvent* event) {
  // The form is told first; then the local loop is ended, or, if Run has not started it yet,
  // closed_ makes Run return.
  form_.Close();
  closed_ = true;
  if (loop_ != nullptr) loop_->quit();
  event->accept();
}

// --- Reading the form -------------------------------------------------------------------------

int TExplorerWindow::CurrentFolderId() const {
  QTreeWidgetItem* item = folders_->currentItem();
  // With no current folder item, kTopFolderParent stands for the root.
  return item != nullptr ? KeyOf(item) : kTopFolderParent;
}

int TExplorerWindow::CurrentReportId() const { return KeyOf(reports_->currentItem()); }

void TExplorerWindow::Reload() {
  // Before the first fill the tree is empty, so the explorer's stored folder is used; after that,
  // the folder on show is kept.
  const int folder =
      folders_->currentItem() != nullptr ? CurrentFolderId() : form_.Explorer().CurrentFolderId();
  const int report = CurrentReportId();
  loading_ = true;
  folders_->clear();
  auto* root = new QTreeWidgetItem(folders_, {Text(language_, TppLanguageText::ltAllFolders)});
  root->setData(0, kKeyRole, kTopFolderParent);
  // The root can be neither renamed nor dragged, but takes drops, so a folder can be moved to the
  // top.
  root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
  // Parents first where the table allows; a folder whose parent is missing stands at the top.
  const std::vector<TppExplorerFolder> rows = form_.Folders();
  folders_shown_ = Signature(rows);
  std::map<int, QTreeWidgetItem*> made{{kTopFolderParent, root}};
  // Each pass places every folder whose parent already has an item, and a pass that places none
  // ends the loop: with rows B (parent A) and A (parent top), the first pass places A, the second
  // B, and the third stops.
  bool progress = true;
  std::vector<bool> placed(rows.size(), false);
  while (progress) {
    progress = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (placed[i] || made.count(rows[i].ParentId) == 0) continue;
      auto* item = new QTreeWidgetItem(made[rows[i].ParentId], {FromPlatform(rows[i].Name)});
      item->setData(0, kKeyRole, rows[i].FolderId);
      item->setData(0, kNameRole, QByteArray::fromStdString(rows[i].Name));
      item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                     Qt::ItemIsDropEnabled);
      made[rows[i].FolderId] = item;
      placed[i] = progress = true;
    }
  }
  // The folders still left (parent missing or never reached) go under the root; they are not
  // entered in made, so a reread falls back to the first folder, and they take no drops.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (placed[i]) continue;
    auto* item = new QTreeWidgetItem(root, {FromPlatform(rows[i].Name)});
    item->setData(0, kKeyRole, rows[i].FolderId);
    item->setData(0, kNameRole, QByteArray::fromStdString(rows[i].Name));
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
  }
  folders_->expandAll();
  loading_ = false;
  // The folder chosen before, else the first one: the root holds no reports.
  int chosen = folder;
  // A folder that is gone, or the root, gives way to the first folder, since the root lists no
  // reports; with no folders at all the root is chosen.
  if ((made.count(chosen) == 0 || chosen == kTopFolderParent) && root->childCount() > 0) {
    chosen = KeyOf(root->child(0));
  }
  Select(made.count(chosen) != 0 ? chosen : kTopFolderParent, report);
}

void TExplorerWindow::Select(int folder_id, int report_id) {
  loading_ = true;
  // loading_ keeps currentItemChanged quiet here; the reports are read once, below.
  for (QTreeWidgetItemIterator it(folders_); *it != nullptr; ++it) {
    if (KeyOf(*it) == folder_id) folders_->setCurrentItem(*it);
  }
  loading_ = false;
  // ShowReports makes the first row current; a row with report_id then takes its place, and if
  // there is none the first stays.
  ShowReports();
  for (int i = 0; i < reports_->topLevelItemCount(); ++i) {
    if (KeyOf(reports_->topLevelItem(i)) == report_id) {
      reports_->setCurrentItem(reports_->topLevelItem(i));
    }
  }
}

void TExplorerWindow::ShowReports() {
  loading_ = true;
  reports_->clear();
  const int folder = CurrentFolderId();
  // The explorer keeps the folder shown, and Reload uses it while the tree is still empty.
  form_.Explorer().SetCurrentFolderId(folder);
  const std::vector<TppExplorerItem> items = form_.Items(folder);
  reports_shown_ = Signature(items);
  // The root shows no reports, but its items still set reports_shown_, so event compares like with
  // like.
  if (folder != kTopFolderParent) {
    for (const TppExplorerItem& item : items) {
      if (item.ItemType != kReportItemType) continue;
      auto* row = new QTreeWidgetItem(reports_);
      row->setText(0, FromPlatform(item.Name));
      // A negative size is left blank; otherwise the locale writes it in data-size units.
      if (item.Size >= 0) row->setText(1, QLocale().formattedDataSize(item.Size));
      // A time of 0 is left blank.
      if (item.Modified != 0) {
        row->setText(
            2, QString::fromStdString(FormatDateTimeValue("yyyy-mm-dd hh:nn", item.Modified)));
      }
      row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
      row->setData(0, kKeyRole, item.ItemId);
      row->setData(0, kNameRole, QByteArray::fromStdString(item.Name));
      row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    }
  }
  if (reports_->topLevelItemCount() > 0) reports_->setCurrentItem(reports_->topLevelItem(0));
  loading_ = false;
}

// --- Actions ----------------------------------------------------------------------------------

namespace {
// The default name with a number after it when a sibling has it already.
template <class Taken>
std::string FreeName(const std::string& base, Taken taken) {
  std::string name = base;
  // With base X, if "X" and "X (2)" are taken, the loop returns "X (3)".
  for (int n = 2; taken(name); ++n) name = base + " (" + std::to_string(n) + ")";
  return name;
}
}  // namespace

void TExplorerWindow::NewFolder() {
  // Only siblings under the same parent count, so two folders elsewhere may share the name.
  const int parent = CurrentFolderId();
  const std::vector<TppExplorerFolder> rows = form_.Folders();
  const std::string name =
      FreeName(LanguageText(language_, TppLanguageText::ltNewFolder), [&](const std::string& n) {
        for (const TppExplorerFolder& f : rows) {
          if (f.ParentId == parent && f.Name == n) return true;
        }
        return false;
      });
  const int id = form_.AddFolder(parent, name);
  Reload();
  // The new folder is made current and its name opened for typing; what is typed reaches the store
  // through Renamed.
  Select(id, 0);
  folders_->editItem(folders_->currentItem());
}

void TExplorerWindow::NewReport() {
  const int folder = CurrentFolderId();
  if (folder == kTopFolderParent) return;  // reports live in folders
  const std::vector<TppExplorerItem> rows = form_.Items(folder);
  const std::string name =
      FreeName(LanguageText(language_, TppLanguageText::ltNewReport), [&](const std::string& n) {
        // Only report items take names here; items of other types do not block a name.
        for (const TppExplorerItem& i : rows) {
          if (i.ItemType == kReportItemType && i.Name == n) return true;
        }
        return false;
      });
  const int id = form_.AddReport(folder, name);
  // Select reads the folder's items again, so the new report has a row to edit.
  Select(folder, id);
  reports_->setFocus();
  reports_->editItem(reports_->currentItem(), 0);
}

void TExplorerWindow::Rename() {
  if (ReportChosen()) {
    reports_->editItem(reports_->currentItem(), 0);
  } else if (CurrentFolderId() != kTopFolderParent) {
    folders_->editItem(folders_->currentItem(), 0);
  }
}

void TExplorerWindow::Renamed(QTreeWidgetItem* item, bool folder) {
  const int key = KeyOf(item);
  // kNameRole holds the name as stored; comparing against it lets an unchanged name skip the
  // store.
  const std::string before = item->data(0, kNameRole).toByteArray().toStdString();
  const QString typed = item->text(0);
  // After the editor has let go of the item: the trees are read again once the name is in.
  QMetaObject::invokeMethod(
      this,
      [this, key, before, typed, folder] {
        Guarded(this, [&] {
          // The destructor rereads the trees on every way out of the lambda, including an
          // exception from the rename, so a refused name shows the stored one again.
          struct TReload {
            TExplorerWindow& Window;
            ~TReload() {
              Guarded(&Window, [&] { Window.Reload(); });
            }
          } reload{*this};
          const std::string name = ToPlatform(typed);
          if (name == before) return;
          if (folder) {
            form_.RenameFolder(key, name);
          } else {
            form_.RenameReport(key, name);
          }
        });
      },
      Qt::QueuedConnection);
}

bool TExplorerWindow::Confirm(TppLanguageText question, const std::string& name) {
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  FromPlatform(LanguageMessage(language_, question, name)),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("ConfirmDelete"));
  // No is the default, so Enter alone deletes nothing.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void TExplorerWindow::Delete() {
  if (ReportChosen()) {
    QTreeWidgetItem* item = reports_->currentItem();
    const std::string name = item->data(0, kNameRole).toByteArray().toStdString();
    const int key = KeyOf(item);
    if (!Confirm(TppLanguageText::ltConfirmDeleteReport, name)) return;
    form_.DeleteReport(key);
    Reload();
    return;
  }
  const int folder = CurrentFolderId();
  if (folder == kTopFolderParent) return;
  const std::string name = folders_->currentItem()->data(0, kNameRole).toByteArray().toStdString();
  // The parent's key is read before the item is freed; Select makes the parent current, so the
  // Reload that follows keeps it chosen.
  const int parent = KeyOf(folders_->currentItem()->parent());
  if (!Confirm(TppLanguageText::ltConfirmDeleteFolder, name)) return;
  form_.DeleteFolder(folder);
  Select(parent, 0);
  Reload();
}

void TExplorerWindow::DropOnFolder(int target_id, bool report, int key) {
  if (report) {
    if (target_id == kTopFolderParent) return;  // reports live in folders
    form_.MoveReport(key, target_id);
  } else {
    // A folder dropped on itself is ignored.
    if (key == target_id) return;
    form_.MoveFolder(key, target_id);
  }
  Reload();
}

void TExplorerWindow::OnReport(
    const std::function<void(int folder_id, const std::string& name)>& operation) {
  // Acts on the list's current row whichever tree has the focus, unlike Rename and Delete.
  QTreeWidgetItem* item = reports_->currentItem();
  if (item == nullptr) return;
  const std::string name = item->data(0, kNameRole).toByteArray().toStdString();
  const int folder = CurrentFolderId();
  Guarded(this, [&] { operation(folder, name); });
  // A design may have saved the report: its size and time change.
  Guarded(this, [&] { Reload(); });
}

}  // namespace zorv::gui
