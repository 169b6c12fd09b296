// SPDX-License-Identifier: Apache-2.0
// The report store's four tables, defined once; the DDL for each engine is generated from it.
//
// Names are left unquoted, as the store's readers name them in their own statements
// ("select * from rbItem"): PostgreSQL folds them to lower case on both sides.
#pragma once

#include <string>
#include <vector>

namespace zorv::cli {

enum class TStoreEngine { seSqlite, sePostgres };

enum class TStoreColumnKind {
  sckKey,  // integer key given by the database on insert
  sckInteger,
  sckString,  // varchar of Length characters
  sckDateTime,
  sckMemo,  // text of any length: the template column holds the text form
};

struct TStoreColumn {
  const char* Name;
  TStoreColumnKind Kind;
  int Length = 0;  // sckString only
  bool Nullable = true;
};

struct TStoreTable {
  const char* Name;
  std::vector<TStoreColumn> Columns;
  // Columns no two rows may share all of; empty for none.
  std::vector<const char*> UniqueKey = {};
};

// The report kind of rbItem.ItemType.
inline constexpr int kReportItemType = 1;
// The ParentId of a folder at the top of the tree: no folder key the database gives is negative.
inline constexpr int kRootParentId = -1;

// rbFolder, rbItem, rbTable, rbField, in the order they are created.
const std::vector<TStoreTable>& StoreTables();

// One "create table" statement.
std::string CreateTableSql(const TStoreTable& table, TStoreEngine engine);

}  // namespace zorv::cli
