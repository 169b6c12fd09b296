// SPDX-License-Identifier: Apache-2.0
// The manager object's connection to the report store and its transaction bracket.
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "manager/zorv_user.h"
#include "ui/ui_driver.h"

namespace zorv::manager {

namespace {

// The text a bracket failure shows before the NUL and carries after it.
[[noreturn]] void FailNoDatabase(const char* shown, const std::string& database_name) {
  std::string text = shown;
  text += '\0';
  text += "DBMSName=";
  text += database_name;
  MessageDlg(text, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK});
  throw Exception(text);
}

// The item query's statement: the table as the database spells it (quoted, so any name is
// taken as a name), the report name bound as a parameter.
std::string ItemStatement(TDatabase& db, const std::string& table, bool by_name) {
  std::string sql = "select * from " + db.TableIdentifier(table);
  if (by_name) sql += " where Name = :Name";
  return sql;
}

}  // namespace

bool TZorvUser::OpenDatabase() {
  TDatabase* db = Session().FindDatabase(database_name_);
  if (db == nullptr) {
    db = new TDatabase(this);
    db->SetAliasName(database_name_);
    db->SetDatabaseName(database_name_);
    db->SetKeepConnection(false);
    db->SetTemporary(true);
    db->SetLoginPrompt(false);
    db->Params().Add("USER NAME=" + user_name_);
    db->Params().Add("PASSWORD=" + password_);
  }
  db->Open();
  db->SetTransIsolation(db->IsSQLBased() ? TTransIsolation::tiReadCommitted
                                         : TTransIsolation::tiDirtyRead);

  folder_table_->SetDatabaseName(database_name_);
  folder_table_->Open();

  const bool by_name = !item_name_.empty();
  item_query_->SQL().SetText(ItemStatement(*db, item_tbl_name_, by_name));
  if (by_name) item_query_->ParamByName("Name").SetAsString(item_name_);
  item_query_->SetDatabaseName(database_name_);
  item_query_->Open();

  dict_main_table_->SetDatabaseName(database_name_);
  dict_main_table_->Open();
  dict_detl_table_->SetDatabaseName(database_name_);
  dict_detl_table_->Open();
  return true;
}

// The bracket begins at the first write, not at once: a window stays open for as long as a
// person likes, and a transaction begun at StartWork would hold the store's lock all that time
// (on SQLite, the whole file's), shutting every other writer out. The designer's saves and the
// explorer's changes commit as they happen and the bracket goes on (commit and continue), so
// CommitWork and RollbackWork end only what was written since the last save.
void TZorvUser::StartWork() {
  TDatabase* db = Session().FindDatabase(database_name_);
  if (db != nullptr && !db->InTransaction()) db->StartTransaction(TTransStart::tsFirstWrite);
}

void TZorvUser::CommitWork() {
  TDatabase* db = Session().FindDatabase(database_name_);
  if (db == nullptr) FailNoDatabase(N_("Can not find database"), database_name_);
  if (db->InTransaction()) db->Commit();
}

void TZorvUser::RollbackWork() {
  TDatabase* db = Session().FindDatabase(database_name_);
  if (db == nullptr) FailNoDatabase(N_("Can not Rollback"), database_name_);
  if (db->InTransaction()) db->Rollback();
}

}  // namespace zorv::manager
