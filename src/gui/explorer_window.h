// SPDX-License-Identifier: Apache-2.0
// TExplorerWindow: the report explorer's form shown as a window: the folder tree on the left
// (under a root that stands for the top), the chosen folder's reports on the right (name,
// size, modified). Toolbar, menus and context menus offer New folder, New report, Rename (F2,
// edited in place), Delete (Del, asks first), Design (double click, Enter), Preview, Print and
// Refresh (F5; the window also reads the store again whenever it becomes active);
// a report or folder dragged onto a folder moves there; Esc or Ctrl+W closes the window.
//
// Every change goes through the form's operations, which write the store's rows at once; a
// refused one shows its message and the window shows the rows as they are.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <functional>
#include <string>

#include "report/design/language_table.h"
#include "report/report_types.h"

class QEventLoop;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;

namespace zorv {
class TppExplorerForm;
}

namespace zorv::gui {

class TExplorerWindow : public QMainWindow {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TExplorerWindow)

 public:
  // Item data roles: the row's key, and its name as stored (platform text).
  static constexpr int kKeyRole = Qt::UserRole;
  static constexpr int kNameRole = Qt::UserRole + 1;

  explicit TExplorerWindow(TppExplorerForm& form);
  ~TExplorerWindow() override;

  // Shows the window, calls ready (if any) once it is painted, and returns when it is closed.
  void Run(const std::function<void(TExplorerWindow&)>& ready);

  QTreeWidget& FolderTree() const { return *folders_; }
  QTreeWidget& ReportList() const { return *reports_; }
  // Reads the folders and the chosen folder's reports from the form again.
  void Reload();
  // The folder chosen in the tree (kTopFolderParent for the root).
  int CurrentFolderId() const;
  // The report chosen in the list, or 0.
  int CurrentReportId() const;
  // Moves the report or folder of that key into the folder target_id (a folder may go to
  // the top, kTopFolderParent).
  void DropOnFolder(int target_id, bool report, int key);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Reads the store again when the window becomes active.
  bool event(QEvent* event) override;
  // Notes which of the two trees the user last worked in: Rename and Delete act there.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildActions(TppLanguage language);
  void ShowReports();
  bool ReportChosen() const;
  void Select(int folder_id, int report_id);
  void NewFolder();
  void NewReport();
  void Rename();
  void Delete();
  void Renamed(QTreeWidgetItem* item, bool folder);
  // Runs a by-name operation on the chosen report (design, preview, print).
  void OnReport(const std::function<void(int folder_id, const std::string& name)>& operation);
  bool Confirm(TppLanguageText question, const std::string& name);

  TppExplorerForm& form_;
  TppLanguage language_ = TppLanguage::lgEnglish;
  QTreeWidget* folders_ = nullptr;
  QTreeWidget* reports_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool closed_ = false;
  bool loading_ = false;
  bool reports_chosen_ = false;
  // The rows the trees were made from, to refresh them when the store changed.
  std::string folders_shown_;
  std::string reports_shown_;
};

}  // namespace zorv::gui
