// SPDX-License-Identifier: Apache-2.0

#include "report_store_io.h"

#include <memory>

#include "cli_error.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "data/data_source.h"
#include "data/query.h"
#include "report/dataview/bde_pipeline.h"

namespace zorv::cli {

namespace {

// The rows of one report name in one folder, live, with the pipeline the template reads them
// through. The owner frees them all.
struct TItemAccess {
  // Parent of the query, data source and pipeline made in the constructor; they are freed with it
  // when the struct goes, so no member is deleted on its own.
  TComponent Owner{nullptr};
  TQuery* Query;
  TppBDEPipeline* Pipeline;

  TItemAccess() {
    Query = new TQuery(&Owner);
    Query->SetName("qryItem");
    // Reaches the connection by session name, so a TStoreConnection opened as kName must be open;
    // the caller adds the SQL before Wire.
    Query->SetDatabaseName(TStoreConnection::kName);
    // A live query lets the template write its columns back through the pipeline, not just read
    // them.
    Query->SetRequestLive(true);
    auto* source = new TDataSource(&Owner);
    source->SetDataSet(Query);
    Pipeline = new TppBDEPipeline(&Owner);
    Pipeline->SetName("plItem");
    Pipeline->SetDataSource(source);
  }

  // Points the template at this pipeline with its Name and Template columns; Unwire must undo it
  // before this access is destroyed.
  void Wire(TppReport& report, const std::string& name) {
    TppTemplateDatabaseSettings& s = report.Template().DatabaseSettings();
    s.SetDataPipeline(Pipeline);
    s.SetNameField("Name");
    s.SetTemplateField("Template");
    s.SetName(name);
    report.Template().SetSaveTo(TppSaveToType::stDatabase);
  }

  // Leaves the report holding no reference to the pipeline that is about to go.
  static void Unwire(TppReport& report) {
    report.Template().DatabaseSettings().SetDataPipeline(nullptr);
  }
};

// Report rows of this name in the folder, lowest ItemId first; two or more only where the unique
// key is absent.
std::vector<long long> ItemIds(const std::string& name, long long folder_id) {
  TQuery q(nullptr);
  q.SetDatabaseName(TStoreConnection::kName);
  q.SQL().Add(
      "select ItemId from rbItem where FolderId = :FolderId and ItemType = :ItemType and "
      "Name = :Name order by ItemId");
  q.ParamByName("FolderId").SetAsLargeInt(folder_id);
  q.ParamByName("ItemType").SetAsInteger(kReportItemType);
  q.ParamByName("Name").SetAsString(name);
  std::vector<long long> ids;
  for (q.Open(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ItemId").AsLargeInt());
  return ids;
}

}  // namespace

std::string DuplicateReportsMessage(const std::string& name, long long folder_id,
                                    const std::vector<long long>& item_ids) {
  std::string keys;
  // Comma-separated ids, e.g. ids {12, 30} in folder 4 give "Folder 4 holds 2 reports named ...
  // (reports 12, 30)".
  for (long long id : item_ids) keys += (keys.empty() ? "" : ", ") + std::to_string(id);
  return Format(
      "Folder %lld holds %zu reports named '%s' (reports %s), where one is expected; delete "
      "all but one in the report explorer (a store from init-store keeps names unique)",
      folder_id, item_ids.size(), PlatformToUtf8(name).c_str(), keys.c_str());
}

long long SaveReportToStore(TStoreConnection& store, TppReport& report, long long folder_id,
                            const std::string& name) {
  (void)store;
  // An existing row is updated in place and keeps its ItemId.
  std::vector<long long> ids = ItemIds(name, folder_id);
  if (ids.empty()) {
    // The template writes the name and the layout; the row's place in the tree comes first.
    TQuery insert(nullptr);
    insert.SetDatabaseName(TStoreConnection::kName);
    insert.SQL().Add(
        "insert into rbItem (FolderId, Name, ItemType, Size) values (:FolderId, :Name, "
        ":ItemType, 0)");
    insert.ParamByName("FolderId").SetAsLargeInt(folder_id);
    insert.ParamByName("Name").SetAsString(name);
    insert.ParamByName("ItemType").SetAsInteger(kReportItemType);
    insert.ExecSQL();
    // Read back by name rather than by a returned key, so one query serves both paths; a twin
    // inserted at the same time shows up as a second id and is refused below.
    ids = ItemIds(name, folder_id);
    if (ids.empty()) throw ECliError(N_("The new report row cannot be read back"));
  }
  if (ids.size() > 1) throw ECliError(DuplicateReportsMessage(name, folder_id, ids));
  const long long item_id = ids.front();
  TItemAccess access;
  access.Query->SQL().Add("select * from rbItem where ItemId = :ItemId");
  access.Query->ParamByName("ItemId").SetAsLargeInt(item_id);
  access.Wire(report, name);
  // Text form, matching the memo column the schema gives Template.
  report.Template().SetFormat(TppFormatType::ftASCII);
  try {
    report.Template().SaveToDatabase();
  } catch (...) {
    // Unwired on the failing path as on the normal one, so the report never keeps a pointer to the
    // pipeline freed with access.
    TItemAccess::Unwire(report);
    throw;
  }
  TItemAccess::Unwire(report);
  return item_id;
}

void LoadReportFromStore(TStoreConnection& store, TppReport& report, long long item_id,
                         const std::string& name) {
  (void)store;
  TItemAccess access;
  access.Query->SQL().Add("select * from rbItem where ItemId = :ItemId");
  access.Query->ParamByName("ItemId").SetAsLargeInt(item_id);
  // The same wiring as the save, with the row chosen by ItemId.
  access.Wire(report, name);
  try {
    report.Template().LoadFromDatabase();
  } catch (...) {
    TItemAccess::Unwire(report);
    throw;
  }
  TItemAccess::Unwire(report);
}

long long AddFolder(TStoreConnection& store, const std::string& name, long long parent_id) {
  (void)store;
  // Goes to the database through session name kName, not through store.
  TQuery insert(nullptr);
  insert.SetDatabaseName(TStoreConnection::kName);
  insert.SQL().Add("insert into rbFolder (Name, ParentId) values (:Name, :ParentId)");
  insert.ParamByName("Name").SetAsString(name);
  insert.ParamByName("ParentId").SetAsLargeInt(parent_id);
  insert.ExecSQL();
  TQuery q(nullptr);
  q.SetDatabaseName(TStoreConnection::kName);
  // Takes the highest key among siblings of this name, which is the row just inserted when keys
  // rise with each insert, so an older sibling of the same name does not hide it.
  q.SQL().Add(
      "select max(FolderId) as FolderId from rbFolder where Name = :Name and ParentId = "
      ":ParentId");
  q.ParamByName("Name").SetAsString(name);
  q.ParamByName("ParentId").SetAsLargeInt(parent_id);
  q.Open();
  // An aggregate over no rows still returns one row whose value is null, hence the IsNull check as
  // well as Eof.
  if (q.Eof() || q.FieldByName("FolderId").IsNull()) {
    throw ECliError(N_("The new folder cannot be read back"));
  }
  return q.FieldByName("FolderId").AsLargeInt();
}

}  // namespace zorv::cli
