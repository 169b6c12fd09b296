// SPDX-License-Identifier: Apache-2.0
// zorv list: the store's folders and reports as a tree, with their keys.
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "cli_commands.h"
#include "store_connection.h"

namespace zorv::cli {

namespace {

// Prints folders depth-first with two spaces of indent per level: each folder's subfolders first,
// then its reports. shown_ keeps a folder from printing twice.
class TTreePrinter {
 public:
  TTreePrinter(std::vector<TStoredFolder> folders, std::vector<TStoredItem> items)
      : folders_(std::move(folders)) {
    // Reports are grouped by folder key. The map keeps the keys in ascending order for the listing
    // of reports whose folder does not exist.
    for (TStoredItem& i : items) items_[i.FolderId].push_back(std::move(i));
  }

  void Print() {
    std::set<long long> ids;
    for (const TStoredFolder& f : folders_) ids.insert(f.FolderId);
    // Top folders, then any a broken ParentId (or a cycle) keeps out of the tree.
    for (const TStoredFolder& f : folders_) {
      // A folder is a root when its ParentId is the root marker or names no folder in the store.
      if (f.ParentId == kRootParentId || ids.count(f.ParentId) == 0) Folder(f, 0);
    }
    // Folders still unshown sit in a parent cycle, such as 5→6→5. Each starts as its own root, and
    // shown_ stops the walk when it comes back to a folder.
    for (const TStoredFolder& f : folders_) {
      if (shown_.count(f.FolderId) == 0) Folder(f, 0);
    }
    // Reports whose folder key matches no folder print under a "(no folder N)" line, one level
    // indented.
    for (const auto& [folder_id, items] : items_) {
      if (ids.count(folder_id) != 0) continue;
      std::printf("(no folder %lld)\n", folder_id);
      Items(folder_id, 1);
    }
    if (folders_.empty() && items_.empty()) std::printf("The store holds no folders or reports.\n");
  }

 private:
  void Folder(const TStoredFolder& f, int depth) {
    if (!shown_.insert(f.FolderId).second) return;
    std::printf("%*s%s  (folder %lld)\n", depth * 2, "", PlatformToUtf8(f.Name).c_str(),
                f.FolderId);
    for (const TStoredFolder& child : folders_) {
      // A folder naming itself as its own parent is skipped here; shown_ would stop it as well.
      if (child.ParentId == f.FolderId && child.FolderId != f.FolderId) Folder(child, depth + 1);
    }
    Items(f.FolderId, depth + 1);
  }

  void Items(long long folder_id, int depth) {
    auto it = items_.find(folder_id);
    if (it == items_.end()) return;
    for (const TStoredItem& i : it->second) {
      // The saved time and the "deleted" mark are added only when present, e.g. "  Invoice
      // (report 12, 4096 bytes, deleted)".
      std::printf("%*s%s  (report %lld, %lld bytes%s%s%s)\n", depth * 2, "",
                  PlatformToUtf8(i.Name).c_str(), i.ItemId, i.Size,
                  i.Modified.empty() ? "" : ", saved ", i.Modified.c_str(),
                  i.Deleted ? ", deleted" : "");
    }
  }

  std::vector<TStoredFolder> folders_;
  std::map<long long, std::vector<TStoredItem>> items_;
  std::set<long long> shown_;
};

struct TListArgs {
  TStoreArgs Store;
  bool Names = false;
};

// The names of the reports that are not deleted, one a line, each once: what a script or the
// shell's completion reads.
void PrintNames(const std::vector<TStoredItem>& items) {
  // The set sorts the names and merges the same name found in several folders.
  std::set<std::string> names;
  for (const TStoredItem& i : items) {
    if (!i.Deleted) names.insert(PlatformToUtf8(i.Name));
  }
  for (const std::string& name : names) std::printf("%s\n", name.c_str());
}

int List(const TListArgs& args) {
  TStoreConnection store(args.Store, false);
  store.RequireStore();
  // --names reads only the reports, never the folders.
  if (args.Names) {
    PrintNames(ReadReports(store));
  } else {
    TTreePrinter(ReadFolders(store), ReadReports(store)).Print();
  }
  return 0;
}

}  // namespace

void AddListCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand("list",
                                 "Show the store's folders and reports as a tree, with "
                                 "the folder and report keys the other commands take");
  auto args = std::make_shared<TListArgs>();
  AddStoreOptions(*cmd, args->Store);
  cmd->add_flag("--names", args->Names,
                "Print only the reports' names, one a line, each once (for scripts and shell "
                "completion)");
  cmd->callback([&action, args] { action = [args] { return List(*args); }; });
}

}  // namespace zorv::cli
