// SPDX-License-Identifier: Apache-2.0

#include "report_lookup.h"

#include <algorithm>
#include <vector>

#include "cli_error.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "report_store_io.h"

namespace zorv::cli {

// Reads every report row and filters in memory, comparing the converted name for exact string
// equality; a folder_id narrows the match to that folder.
TStoredItem FindStoredReport(TStoreConnection& store, const std::string& name_utf8,
                             std::optional<long long> folder_id) {
  // Converted first so the comparison runs in the stored encoding; a name with no platform form
  // raises EConvertError headed "The report name".
  const std::string name = ArgToPlatform(name_utf8, "The report name");
  const std::vector<TStoredItem> reports = ReadReports(store);
  std::vector<const TStoredItem*> matches;
  for (const TStoredItem& i : reports) {
    if (i.Name == name && (!folder_id || i.FolderId == *folder_id)) matches.push_back(&i);
  }
  const std::string where =
      folder_id ? Format(N_("folder %lld of the store"), *folder_id) : N_("the store");
  if (matches.empty()) {
    std::vector<std::string> names;
    for (const TStoredItem& i : reports) names.push_back(PlatformToUtf8(i.Name));
    std::sort(names.begin(), names.end());
    // Sorted and deduplicated so a name held in several folders is offered once, with its folders
    // gathered below.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string nearest;
    // At most three suggestions, and NearestNames returns at least one whenever the store has any
    // report, so an empty nearest list means an empty store and picks the "holds no reports"
    // wording.
    for (const std::string& n : NearestNames(name_utf8, names, 3)) {
      std::string folders;
      for (const TStoredItem& i : reports) {
        // Folders come out in ItemId order, as ReadReports returns rows, e.g. "'Sales' (folder 4,
        // 9)".
        if (PlatformToUtf8(i.Name) == n) {
          folders += (folders.empty() ? "" : ", ") + std::to_string(i.FolderId);
        }
      }
      // Translated here: the list is one value of the message below.
      nearest += (nearest.empty() ? "" : ", ") +
                 UserText(Format(N_("'%s' (folder %s)"), n.c_str(), folders.c_str()));
    }
    throw ECliError(
        nearest.empty()
            ? Format(N_("There is no report '%s' in %s in %s; the store holds no reports"),
                     name_utf8.c_str(), where.c_str(), store.DisplayName().c_str())
            : Format(N_("There is no report '%s' in %s in %s; the nearest names: %s"),
                     name_utf8.c_str(), where.c_str(), store.DisplayName().c_str(),
                     nearest.c_str()));
  }
  if (matches.size() > 1) {
    // Several rows of the name in one folder: a store without the unique key holds them
    // after concurrent imports. Naming them all is all that can be done; "give --folder"
    // would not help.
    std::vector<long long> in_first_folder;
    // Duplicates are judged within the first match's folder only; with folder_id given, every
    // match is in that folder.
    for (const TStoredItem* m : matches) {
      if (m->FolderId == matches.front()->FolderId) in_first_folder.push_back(m->ItemId);
    }
    if (in_first_folder.size() > 1) {
      throw ECliError(DuplicateReportsMessage(name, matches.front()->FolderId, in_first_folder));
    }
    std::string folders;
    for (const TStoredItem* m : matches) {
      folders += (folders.empty() ? "" : ", ") + std::to_string(m->FolderId);
    }
    // Reached only without folder_id, when the matches lie in different folders, e.g. folders 2
    // and 7 give "There are 2 reports 'X' in the store, in folders 2, 7: give --folder".
    throw ECliError(Format(N_("There are %zu reports '%s' in %s, in folders %s: give --folder"),
                           matches.size(), name_utf8.c_str(), where.c_str(), folders.c_str()));
  }
  // Exactly one match; the pointer targets the local reports vector, so the row is copied out
  // before that vector is destroyed.
  return *matches.front();
}

}  // namespace zorv::cli
