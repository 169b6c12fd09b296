// SPDX-License-Identifier: Apache-2.0

#include "report/design/data_catalog.h"

#include "core/object.h"
#include "core/strings.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/data_dictionary.h"
#include "report/design/designer.h"

namespace zorv {

// With UseDataDictionary on and a dictionary set, tables and fields all come from the dictionary
// and the database is not read; otherwise, given a database name, only table names are read here
// and each table's columns later, by Fields.
TDataCatalog::TDataCatalog(TppDesigner& designer) {
  const TppDesignerDataSettings& settings = designer.DataSettings();
  database_name_ = settings.DatabaseName();
  TppDataDictionary* dictionary = settings.DataDictionary();
  if (settings.UseDataDictionary() && dictionary != nullptr) {
    from_dictionary_ = true;
    // Refresh runs only when both pipelines are set; otherwise the dictionary's current lists are
    // used as they stand.
    if (dictionary->TablePipeline() != nullptr && dictionary->FieldPipeline() != nullptr) {
      dictionary->Refresh();
    }
    for (const TppDictionaryTable& t : dictionary->Tables()) {
      // An empty alias falls back to the table's name.
      tables_.push_back({t.TableName, t.TableAlias.empty() ? t.TableName : t.TableAlias});
      fields_[UpperCase(t.TableName)];  // a table without fields still has its (empty) list
    }
    for (const TppDictionaryField& f : dictionary->Fields()) {
      // Keys are upper-cased, so Fields finds a table's list however its name is cased.
      fields_[UpperCase(f.TableName)].push_back(
          {f.FieldName, f.FieldAlias.empty() ? f.FieldName : f.FieldAlias, f.DataType, f.Selectable,
           f.Searchable, f.Sortable});
    }
    return;
  }
  // No database name and no dictionary: the catalog stays empty.
  if (database_name_.empty()) return;
  TStringList names;
  Session().OpenDatabase(database_name_).GetTableNames(names);
  for (const std::string& name : names.Lines()) tables_.push_back({name, name});
}

const TCatalogTable* TDataCatalog::FindTable(std::string_view table) const {
  for (const TCatalogTable& t : tables_) {
    if (SameText(t.TableName, table)) return &t;
  }
  return nullptr;
}

// Each table's list is cached on its first ask, an empty one included, so the database is queried
// at most once for a table; in dictionary mode a table the dictionary lacks caches an empty list.
const std::vector<TCatalogField>& TDataCatalog::Fields(std::string_view table) {
  const std::string key = UpperCase(table);
  auto found = fields_.find(key);
  if (found != fields_.end()) return found->second;
  std::vector<TCatalogField> fields;
  if (!from_dictionary_ && !database_name_.empty()) {
    // No rows, only the columns: the name is the database's own, quoted as it spells it.
    TDatabase& db = Session().OpenDatabase(database_name_);
    TQuery q(nullptr);
    q.SetDatabaseName(database_name_);
    q.SQL().Add("SELECT * FROM " + db.TableIdentifier(table) + " WHERE 1 = 0");
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i) {
      const TField& f = q.Fields().Fields(i);
      // The column's name serves as its own alias.
      fields.push_back({f.FieldName(), f.FieldName(), PipelineDataType(f.DataType())});
    }
  }
  return fields_.emplace(key, std::move(fields)).first->second;
}

// Not const because Fields may read and cache the table's columns.
const TCatalogField* TDataCatalog::FindField(std::string_view table, std::string_view field) {
  for (const TCatalogField& f : Fields(table)) {
    if (SameText(f.FieldName, field)) return &f;
  }
  return nullptr;
}

// A table the catalog lacks keeps the name as given.
std::string TDataCatalog::TableAlias(std::string_view table) const {
  const TCatalogTable* t = FindTable(table);
  return t != nullptr ? t->TableAlias : std::string(table);
}

std::string TDataCatalog::FieldAlias(std::string_view table, std::string_view field) {
  const TCatalogField* f = FindField(table, field);
  return f != nullptr ? f->FieldAlias : std::string(field);
}

}  // namespace zorv
