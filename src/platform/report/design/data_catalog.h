// SPDX-License-Identifier: Apache-2.0
// What the data workspace's query builder offers to choose from: tables and their fields under
// the names designers see. From the designer's data dictionary when its data settings use one,
// else from the tables of the settings' database (names as the database spells them, no
// aliases). A value owned by the workspace; read again when the workspace reloads.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "report/report_types.h"

namespace zorv {
class TppDesigner;

// A field of a catalog table.
struct ZORV_API TCatalogField {
  std::string FieldName;   // as the database spells it
  std::string FieldAlias;  // the name designers see: the dictionary's alias, else FieldName
  // The dictionary's type; from a database, the type of the column's field.
  TppDataType DataType = TppDataType::dtNotKnown;
  // Whether the query builder offers the field for the field list, the criteria and the
  // order: the dictionary's flags; every field of a database has all three.
  bool Selectable = true;
  bool Searchable = true;
  bool Sortable = true;
};

// A table the catalog offers.
struct ZORV_API TCatalogTable {
  std::string TableName;   // as the database spells it
  std::string TableAlias;  // the name designers see: the dictionary's alias, else TableName
};

// The tables and fields a designer's data workspace offers, read through its data settings.
class ZORV_API TDataCatalog {
 public:
  // Reads the table list. Raises what the dictionary or the database raise.
  explicit TDataCatalog(TppDesigner& designer);

  // Whether the tables come from the data dictionary (UseDataDictionary and a dictionary set).
  bool FromDictionary() const { return from_dictionary_; }
  // The data settings' DatabaseName when read; empty gives no tables without a dictionary.
  const std::string& DatabaseName() const { return database_name_; }
  // The dictionary's order, or the order the database lists its tables in.
  const std::vector<TCatalogTable>& Tables() const { return tables_; }
  // The table of that name (without regard to case), or null.
  const TCatalogTable* FindTable(std::string_view table) const;
  // The fields of a table, read from the database on first use for a table not in a dictionary.
  // Raises what the database raises.
  const std::vector<TCatalogField>& Fields(std::string_view table);
  // The field of a table, or null.
  const TCatalogField* FindField(std::string_view table, std::string_view field);
  // The names designers see; the name itself when the catalog has no alias for it.
  std::string TableAlias(std::string_view table) const;
  std::string FieldAlias(std::string_view table, std::string_view field);

 private:
  bool from_dictionary_ = false;
  std::string database_name_;
  std::vector<TCatalogTable> tables_;
  std::map<std::string, std::vector<TCatalogField>> fields_;  // by upper-case table name
};

}  // namespace zorv
