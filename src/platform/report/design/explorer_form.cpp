// SPDX-License-Identifier: Apache-2.0

#include "report/design/explorer_form.h"

#include <chrono>
#include <ctime>
#include <set>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "data/data_set.h"
#include "data/date_time.h"
#include "report/design/designer.h"
#include "report/design/language_table.h"
#include "report/design/report_explorer.h"
#include "report/report.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppExplorerForm, TForm, nullptr, &NoProperties)

namespace {

// A null field reads as null_value, so each caller chooses what a missing value means. Callers
// pass 0 for keys and types, and kTopFolderParent for parent and folder references.
int IntOf(const TField& f, int null_value) { return f.IsNull() ? null_value : f.AsInteger(); }

// The current wall-clock time in the local zone as a TDateTime, to whole seconds; the milliseconds
// are always 0.
TDateTime LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts years from 1900 and tm_mon counts months from 0, hence the offsets; for
  // example, tm_mon 0 becomes month 1.
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec, 0);
}

// Positions ds on the row whose field holds key; false when none does.
bool LocateInt(TDataSet& ds, const std::string& field, int key) {
  // A linear scan from the first row. On a match the cursor stays on that row; otherwise it is
  // left at Eof. A null key never matches.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const TField& f = ds.FieldByName(field);
    if (!f.IsNull() && f.AsInteger() == key) return true;
  }
  return false;
}

}  // namespace

TppExplorerForm::TppExplorerForm(TppReportExplorer& explorer)
    : TForm(&explorer), explorer_(explorer) {}

namespace {
TppLanguage LanguageOf(const TppReportExplorer& e) {
  // A report is needed to pick a language; without one, messages are in English.
  return e.Report() != nullptr ? e.Report()->Language() : TppLanguage::lgEnglish;
}
}  // namespace

// One entry per row, in data set order, with no filtering. The walk moves the folder data set's
// cursor, so callers locate their row again before writing.
std::vector<TppExplorerFolder> TppExplorerForm::Folders() {
  const TppFolderFieldNames& n = explorer_.FolderFieldNames();
  TDataSet& ds = explorer_.FolderDataSet();
  std::vector<TppExplorerFolder> out;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    out.push_back({IntOf(ds.FieldByName(n.FolderId), 0), ds.FieldByName(n.Name).AsString(),
                   IntOf(ds.FieldByName(n.ParentId), kTopFolderParent)});
  }
  return out;
}

std::vector<TppExplorerItem> TppExplorerForm::Items(int folder_id) {
  const TppItemFieldNames& n = explorer_.ItemFieldNames();
  TDataSet& ds = explorer_.ItemDataSet();
  std::vector<TppExplorerItem> out;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // A row with a null folder counts as kTopFolderParent, so Items(kTopFolderParent) lists it
    // along with the top-level items.
    if (IntOf(ds.FieldByName(n.FolderId), kTopFolderParent) != folder_id) continue;
    TppExplorerItem item{IntOf(ds.FieldByName(n.ItemId), 0), folder_id,
                         ds.FieldByName(n.Name).AsString(), IntOf(ds.FieldByName(n.ItemType), 0)};
    // Size and Modified are optional columns. When the data set lacks them or they are null, the
    // struct keeps its defaults of -1 and 0.
    if (const TField* f = ds.FindField(n.Size); f != nullptr && !f->IsNull()) {
      item.Size = f->AsLargeInt();
    }
    if (const TField* f = ds.FindField(n.Modified); f != nullptr && !f->IsNull()) {
      item.Modified = f->AsDateTime();
    }
    out.push_back(std::move(item));
  }
  return out;
}

void TppExplorerForm::CheckName(const std::string& name, bool folder) const {
  // Any character other than a space counts as content, so a tab passes. An empty name, or one
  // made only of spaces, raises.
  if (name.find_first_not_of(' ') != std::string::npos) return;
  throw Exception(LanguageText(LanguageOf(explorer_), folder ? TppLanguageText::ltFolderNameEmpty
                                                             : TppLanguageText::ltReportNameEmpty));
}

void TppExplorerForm::CheckFolderNameFree(int parent_id, const std::string& name, int except_id) {
  for (const TppExplorerFolder& f : Folders()) {
    // except_id lets a rename or move skip the folder's own row. Names are compared exactly, so
    // "Sales" and "sales" are different names.
    if (f.ParentId == parent_id && f.FolderId != except_id && f.Name == name) {
      throw Exception(
          LanguageMessage(LanguageOf(explorer_), TppLanguageText::ltFolderExists, name));
    }
  }
}

void TppExplorerForm::CheckReportNameFree(int folder_id, const std::string& name, int except_id) {
  for (const TppExplorerItem& i : Items(folder_id)) {
    // Only rows of kReportItemType are checked, so an item of another type may share a report's
    // name.
    if (i.ItemType == kReportItemType && i.ItemId != except_id && i.Name == name) {
      throw Exception(
          LanguageMessage(LanguageOf(explorer_), TppLanguageText::ltReportExists, name));
    }
  }
}

void TppExplorerForm::LocateFolder(int folder_id) {
  if (LocateInt(explorer_.FolderDataSet(), explorer_.FolderFieldNames().FolderId, folder_id)) {
    return;
  }
  throw Exception(LanguageMessage(LanguageOf(explorer_), TppLanguageText::ltFolderNotFound,
                                  std::to_string(folder_id)));
}

void TppExplorerForm::LocateItem(int item_id) {
  if (LocateInt(explorer_.ItemDataSet(), explorer_.ItemFieldNames().ItemId, item_id)) return;
  throw Exception(LanguageMessage(LanguageOf(explorer_), TppLanguageText::ltReportNotFound,
                                  std::to_string(item_id)));
}

int TppExplorerForm::AddFolder(int parent_id, const std::string& name) {
  CheckName(name, true);
  // The top level has no row to find; any other parent must exist, or LocateFolder raises before
  // anything is written.
  if (parent_id != kTopFolderParent) LocateFolder(parent_id);
  // The new folder has no row yet, so kTopFolderParent stands in as except_id rather than a real
  // key.
  CheckFolderNameFree(parent_id, name, kTopFolderParent);
  const TppFolderFieldNames& n = explorer_.FolderFieldNames();
  TDataSet& ds = explorer_.FolderDataSet();
  PostRow(ds, true, [&] {
    ds.FieldByName(n.Name).SetAsString(name);
    ds.FieldByName(n.ParentId).SetAsInteger(parent_id);
  });
  // Read from the row just posted, so the caller gets the key the database assigned.
  const int id = ds.FieldByName(n.FolderId).AsInteger();
  CommitWrites(ds);
  return id;
}

void TppExplorerForm::RenameFolder(int folder_id, const std::string& name) {
  CheckName(name, true);
  LocateFolder(folder_id);
  const TppFolderFieldNames& n = explorer_.FolderFieldNames();
  // The parent comes from the located row, so the sibling check runs under the folder's current
  // parent.
  int parent = IntOf(explorer_.FolderDataSet().FieldByName(n.ParentId), kTopFolderParent);
  CheckFolderNameFree(parent, name, folder_id);
  // CheckFolderNameFree walks the data set through Folders(), which moves the cursor, so the row
  // must be located again before the edit.
  LocateFolder(folder_id);
  TDataSet& ds = explorer_.FolderDataSet();
  PostRow(ds, false, [&] { ds.FieldByName(n.Name).SetAsString(name); });
  CommitWrites(ds);
}

void TppExplorerForm::MoveFolder(int folder_id, int new_parent_id) {
  std::vector<TppExplorerFolder> folders = Folders();
  const TppExplorerFolder* moved = nullptr;
  for (const TppExplorerFolder& f : folders) {
    if (f.FolderId == folder_id) moved = &f;
  }
  if (moved == nullptr) LocateFolder(folder_id);  // raises
  if (new_parent_id != kTopFolderParent) LocateFolder(new_parent_id);
  // Walk up from the new parent: meeting the moved folder means a loop. The walk is bounded
  // by the folder count, so a loop already in the table cannot hold it.
  int at = new_parent_id;
  // Example: moving folder 5 under folder 9, whose parent is 5. at=9 differs from 5, so next=5;
  // then at=5 equals folder_id, and the move raises. A move to the top skips the loop.
  for (size_t steps = 0; at != kTopFolderParent && steps <= folders.size(); ++steps) {
    if (at == folder_id) {
      throw Exception(
          LanguageMessage(LanguageOf(explorer_), TppLanguageText::ltFolderIntoItself, moved->Name));
    }
    int next = kTopFolderParent;
    for (const TppExplorerFolder& f : folders) {
      // A key that no folder has yields kTopFolderParent, which ends the walk.
      if (f.FolderId == at) next = f.ParentId;
    }
    at = next;
  }
  // Moving a folder to the parent it already has passes this check, because its own key is
  // excluded.
  CheckFolderNameFree(new_parent_id, moved->Name, folder_id);
  LocateFolder(folder_id);
  TDataSet& ds = explorer_.FolderDataSet();
  PostRow(ds, false, [&] {
    ds.FieldByName(explorer_.FolderFieldNames().ParentId).SetAsInteger(new_parent_id);
  });
  CommitWrites(ds);
}

void TppExplorerForm::DeleteFolder(int folder_id) {
  LocateFolder(folder_id);
  // The folder and all below it, found breadth first; a loop in the table ends the walk.
  std::vector<TppExplorerFolder> folders = Folders();
  // doomed also serves as the breadth-first queue: i walks along it while the children found are
  // appended behind.
  std::vector<int> doomed{folder_id};
  std::set<int> seen{folder_id};
  for (size_t i = 0; i < doomed.size(); ++i) {
    for (const TppExplorerFolder& f : folders) {
      // seen.insert returns false in second for a key already queued, so each folder is queued
      // once.
      if (f.ParentId == doomed[i] && seen.insert(f.FolderId).second) doomed.push_back(f.FolderId);
    }
  }
  // One commit for the whole folder: it goes with everything in it, or not at all.
  for (int id : doomed) {
    // Items are deleted folder by folder with DeleteItemRow, which leaves the commits for the end.
    for (const TppExplorerItem& item : Items(id)) DeleteItemRow(item.ItemId);
  }
  // Deleting in reverse queue order removes the deepest folders before their parents.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    LocateFolder(*it);
    explorer_.FolderDataSet().Delete();
  }
  CommitWrites(explorer_.FolderDataSet());
  CommitWrites(explorer_.ItemDataSet());
}

int TppExplorerForm::AddReport(int folder_id, const std::string& name) {
  CheckName(name, false);
  // A new report has no key yet, so 0 is passed as except_id.
  CheckReportNameFree(folder_id, name, 0);
  const TppItemFieldNames& n = explorer_.ItemFieldNames();
  TDataSet& ds = explorer_.ItemDataSet();
  // An empty layout, in the form the template column holds.
  TppReport blank(nullptr);
  TField* tf = ds.FindField(n.Template);
  if (tf == nullptr) {
    throw EInvalidOperation(Format(N_("The item data set %s has no field '%s'"),
                                   ds.Describe().c_str(), n.Template.c_str()));
  }
  // A memo column takes the ASCII layout form and a BLOB the binary form. Any other type raises
  // before a row is posted.
  bool memo = tf->DataType() == TFieldType::ftMemo;
  if (!memo && tf->DataType() != TFieldType::ftBlob) {
    throw EInvalidOperation(
        Format(N_("The template field '%s' is neither a memo nor a BLOB"), n.Template.c_str()));
  }
  std::string bytes =
      blank.Template().LayoutBytes(memo ? TppFormatType::ftASCII : TppFormatType::ftBinary);
  PostRow(ds, true, [&] {
    ds.FieldByName(n.FolderId).SetAsInteger(folder_id);
    ds.FieldByName(n.Name).SetAsString(name);
    ds.FieldByName(n.ItemType).SetAsInteger(kReportItemType);
    if (memo) {
      ds.FieldByName(n.Template).SetAsString(bytes);
    } else {
      ds.FieldByName(n.Template).SetAsBlob(bytes);
    }
    // The size is the byte length of the layout just stored.
    if (TField* f = ds.FindField(n.Size)) f->SetAsLargeInt(static_cast<long long>(bytes.size()));
    if (TField* f = ds.FindField(n.Modified)) f->SetAsDateTime(LocalNow());
  });
  const int id = ds.FieldByName(n.ItemId).AsInteger();
  CommitWrites(ds);
  return id;
}

void TppExplorerForm::RenameReport(int item_id, const std::string& name) {
  CheckName(name, false);
  LocateItem(item_id);
  const TppItemFieldNames& n = explorer_.ItemFieldNames();
  // The report's current folder is where the new name must be free.
  int folder = IntOf(explorer_.ItemDataSet().FieldByName(n.FolderId), kTopFolderParent);
  CheckReportNameFree(folder, name, item_id);
  // CheckReportNameFree walks the item data set through Items(), so the row is located again
  // before the edit.
  LocateItem(item_id);
  TDataSet& ds = explorer_.ItemDataSet();
  PostRow(ds, false, [&] { ds.FieldByName(n.Name).SetAsString(name); });
  CommitWrites(ds);
}

void TppExplorerForm::MoveReport(int item_id, int folder_id) {
  LocateItem(item_id);
  const TppItemFieldNames& n = explorer_.ItemFieldNames();
  // A moved report keeps its name, so the name is checked against the reports in the target
  // folder, skipping the report itself.
  std::string name = explorer_.ItemDataSet().FieldByName(n.Name).AsString();
  CheckReportNameFree(folder_id, name, item_id);
  // Items() moved the cursor during the check, so the row is located again.
  LocateItem(item_id);
  TDataSet& ds = explorer_.ItemDataSet();
  PostRow(ds, false, [&] { ds.FieldByName(n.FolderId).SetAsInteger(folder_id); });
  CommitWrites(ds);
}

void TppExplorerForm::DeleteItemRow(int item_id) {
  // LocateItem raises for an unknown key, so nothing is deleted in that case.
  LocateItem(item_id);
  explorer_.ItemDataSet().Delete();
}

void TppExplorerForm::DeleteReport(int item_id) {
  DeleteItemRow(item_id);
  CommitWrites(explorer_.ItemDataSet());
}

bool TppExplorerForm::OpenReport(int folder_id, const std::string& name) {
  // The explorer takes the name first and the folder second.
  return explorer_.Open(name, folder_id);
}

bool TppExplorerForm::PreviewReport(int folder_id, const std::string& name) {
  return explorer_.PrintPreview(name, folder_id);
}

}  // namespace zorv
