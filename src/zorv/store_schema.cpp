// SPDX-License-Identifier: Apache-2.0

#include "store_schema.h"

namespace zorv::cli {

// Built once on the first call and shared; MissingStoreTable walks it in this order, so the first
// missing table is the one named.
const std::vector<TStoreTable>& StoreTables() {
  using K = TStoreColumnKind;
  // A dictionary flag is one character, "T" or "F".
  static const std::vector<TStoreTable> tables = {
      {"rbFolder",
       {{"FolderId", K::sckKey},
        {"Name", K::sckString, 60, false},
        {"ParentId", K::sckInteger, 0, false}}},
      {"rbItem",
       {{"ItemId", K::sckKey},
        {"FolderId", K::sckInteger, 0, false},
        {"Name", K::sckString, 60, false},
        {"ItemType", K::sckInteger, 0, false},
        {"Size", K::sckInteger},
        {"Modified", K::sckDateTime},
        {"Deleted", K::sckDateTime},
        {"Template", K::sckMemo}},
       // One report of a name per folder: a lookup by name never has to pick among several,
       // and two imports of one new name cannot both insert it.
       {"FolderId", "ItemType", "Name"}},
      {"rbTable", {{"TableName", K::sckString, 60, false}, {"TableAlias", K::sckString, 60}}},
      {"rbField",
       {{"TableName", K::sckString, 60, false},
        {"FieldName", K::sckString, 60, false},
        {"FieldAlias", K::sckString, 60},
        {"DataType", K::sckString, 20},
        {"AutoSearch", K::sckString, 1},
        {"Mandatory", K::sckString, 1},
        {"Searchable", K::sckString, 1},
        {"Selectable", K::sckString, 1},
        {"Sortable", K::sckString, 1}}},
  };
  return tables;
}

namespace {

// Key columns get each engine's auto-numbering type, so the database gives the key on insert.
std::string ColumnType(const TStoreColumn& c, TStoreEngine engine) {
  const bool pg = engine == TStoreEngine::sePostgres;
  switch (c.Kind) {
    case TStoreColumnKind::sckKey:
      return pg ? "serial primary key" : "integer primary key autoincrement";
    case TStoreColumnKind::sckInteger:
      return "integer";
    case TStoreColumnKind::sckString:
      // Length counts characters, e.g. Name with 60 gives varchar(60).
      return "varchar(" + std::to_string(c.Length) + ")";
    case TStoreColumnKind::sckDateTime:
      return pg ? "timestamp" : "datetime";
    case TStoreColumnKind::sckMemo:
      return "text";
  }
  // Reached only for a value outside the listed kinds.
  return "text";
}

}  // namespace

std::string CreateTableSql(const TStoreTable& table, TStoreEngine engine) {
  std::string sql = std::string("create table ") + table.Name + " (";
  bool first = true;
  for (const TStoreColumn& c : table.Columns) {
    if (!first) sql += ", ";
    first = false;
    sql += std::string(c.Name) + " " + ColumnType(c, engine);
    // Key columns get no "not null"; e.g. rbFolder on SQLite yields "create table rbFolder
    // (FolderId integer primary key autoincrement, Name varchar(60) not null, ParentId integer not
    // null)".
    if (!c.Nullable && c.Kind != TStoreColumnKind::sckKey) sql += " not null";
  }
  // Only rbItem has a unique key, adding ", unique (FolderId, ItemType, Name)" before the closing
  // parenthesis.
  if (!table.UniqueKey.empty()) {
    sql += ", unique (";
    for (size_t i = 0; i < table.UniqueKey.size(); ++i) {
      sql += (i == 0 ? "" : ", ") + std::string(table.UniqueKey[i]);
    }
    sql += ")";
  }
  return sql + ")";
}

}  // namespace zorv::cli
