// SPDX-License-Identifier: Apache-2.0
// TppExplorerForm: the report explorer's window model (kind kExplorerWindow): the folders and
// the reports in them, and what a user does there. Every action writes through the folder or
// item data set of the explorer's pipelines at once (posting each row; new keys are read back
// from the database). Opening and previewing a report
// load it as the by-name operations do, firing the template's load-end event and so running
// whatever load hook is installed.
//
// Names are platform text. A name that is empty, or taken by a sibling (a folder under the
// same parent, a report in the same folder), raises Exception in the report's language and
// writes nothing. A key that names no row raises Exception naming it.
//
// Each change is committed as soon as it is written, also inside a transaction (which goes
// on): a folder made in the window is there for every other user at once and outlives the
// process, and no lock is held while the window waits for the next change.
//
// Owned by its TppReportExplorer.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "ui/form.h"

namespace zorv {

class TppReportExplorer;
class TDataSet;

// ParentId of a folder at the top.
inline constexpr int kTopFolderParent = -1;

// A row of the folder table, as the window lists it.
struct ZORV_API TppExplorerFolder {
  int FolderId = 0;                 // the key; 0 for a null key
  std::string Name;                 // platform text
  int ParentId = kTopFolderParent;  // kTopFolderParent also for a null parent
};

// A row of the item table, as the window lists it.
struct ZORV_API TppExplorerItem {
  int ItemId = 0;       // the key; 0 for a null key
  int FolderId = 0;     // the folder holding it
  std::string Name;     // platform text
  int ItemType = 0;     // kReportItemType for a report
  long long Size = -1;  // bytes of the template; -1 when the table has no size
  double Modified = 0;  // TDateTime of the last save; 0 when unknown
};

// The report explorer's window model (kind kExplorerWindow): what it lists and what a user
// does there, each change written through the explorer's data sets and committed at once.
class ZORV_API TppExplorerForm : public TForm {
  ZORV_DECLARE_CLASS()
 public:
  // Owned by explorer, which makes it (see TppReportExplorer::Form).
  explicit TppExplorerForm(TppReportExplorer& explorer);
  // kExplorerWindow: a UI driver shows the window as the explorer.
  const char* Kind() const override { return kExplorerWindow; }

  // The explorer that owns the window.
  TppReportExplorer& Explorer() const { return explorer_; }

  // What the window lists, read from the data sets now.
  std::vector<TppExplorerFolder> Folders();
  std::vector<TppExplorerItem> Items(int folder_id);

  // Folders. parent: a folder's key or kTopFolderParent. Returns the new key.
  int AddFolder(int parent_id, const std::string& name);
  void RenameFolder(int folder_id, const std::string& name);
  // A folder cannot move under itself or one of its own sub-folders.
  void MoveFolder(int folder_id, int new_parent_id);
  // Deletes the folder, its sub-folders and every item in them.
  void DeleteFolder(int folder_id);

  // Reports. AddReport stores an empty layout (in the form the template column holds) and
  // returns the new item's key.
  int AddReport(int folder_id, const std::string& name);
  void RenameReport(int item_id, const std::string& name);
  void MoveReport(int item_id, int folder_id);
  void DeleteReport(int item_id);

  // The by-name operations on a report of a folder: false when it is not there.
  bool OpenReport(int folder_id, const std::string& name);
  bool PreviewReport(int folder_id, const std::string& name);

 private:
  void CheckName(const std::string& name, bool folder) const;
  void CheckFolderNameFree(int parent_id, const std::string& name, int except_id);
  void CheckReportNameFree(int folder_id, const std::string& name, int except_id);
  // Positions the data set on the row whose key field holds key; raises when none does.
  void LocateFolder(int folder_id);
  void LocateItem(int item_id);
  // Deletes the item's row, leaving the commit to the caller.
  void DeleteItemRow(int item_id);

  TppReportExplorer& explorer_;
};

}  // namespace zorv
