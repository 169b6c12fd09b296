// SPDX-License-Identifier: Apache-2.0
// TppDataDictionary: the names report designers see for tables and fields, and what they may
// do with each field. Read from two pipelines: the table list (columns TableName, TableAlias)
// and the field list (TableName, FieldName, FieldAlias, DataType and the five flags
// AutoSearch, Mandatory, Searchable, Selectable, Sortable). An owned component.
//
// Flags: a flag is true when its column is of a character type and its text begins with "T"
// or "t"; empty, null, any other text, or a column of another type is false. DataType holds
// the name of a TppDataType ("dtString"); empty or null leaves the type unknown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "report/dataview/field_value.h"

namespace zorv {

class TppDataPipeline;

// A row of the table list.
struct ZORV_API TppDictionaryTable {
  std::string TableName;   // the database's name for the table
  std::string TableAlias;  // the name designers show; empty: TableName
};

// A row of the field list.
struct ZORV_API TppDictionaryField {
  std::string TableName;                           // the table, as in the table list
  std::string FieldName;                           // the database's name for the column
  std::string FieldAlias;                          // the name designers show; empty: FieldName
  TppDataType DataType = TppDataType::dtNotKnown;  // dtNotKnown: not given
  bool AutoSearch = false;                         // kept as read; nothing acts on it
  bool Mandatory = false;                          // kept as read; nothing acts on it
  bool Searchable = false;                         // the query builder offers it for criteria
  bool Selectable = false;                         // the query builder offers it to select
  bool Sortable = false;                           // the query builder offers it to sort by
};

// Settings for the query builder that uses the dictionary. A value-like persistent owned by
// its dictionary.
class ZORV_API TppDataDictionaryBuilderSettings : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // The database the dictionary describes (platform text); stored and copied with the
  // settings. The runtime does not read it: designers query the database of their own data
  // settings.
  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string v) { database_name_ = std::move(v); }

  void Assign(const TPersistent& source) override;

 private:
  std::string database_name_;
};

// The names designers see for tables and fields, read from two pipelines (see the outline
// above). A designer whose data settings use it reads it through Refresh.
class ZORV_API TppDataDictionary : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // With empty lists, no pipelines, and both validation flags on.
  explicit TppDataDictionary(TComponent* owner) : TComponent(owner) {}

  // Owned by the dictionary and stored with it.
  TppDataDictionaryBuilderSettings& BuilderSettings() { return builder_settings_; }
  const TppDataDictionaryBuilderSettings& BuilderSettings() const { return builder_settings_; }
  // Not owned; cleared when freed.
  TppDataPipeline* TablePipeline() const { return table_pipeline_; }
  void SetTablePipeline(TppDataPipeline* p);
  TppDataPipeline* FieldPipeline() const { return field_pipeline_; }
  void SetFieldPipeline(TppDataPipeline* p);
  // Whether designers check table and field names against the database.
  bool ValidateTableNames() const { return validate_table_names_; }
  void SetValidateTableNames(bool v) { validate_table_names_ = v; }
  bool ValidateFieldNames() const { return validate_field_names_; }
  void SetValidateFieldNames(bool v) { validate_field_names_ = v; }

  // The lists as Refresh last read them (or as added), in the pipelines' order. References
  // into them last until the lists change.
  const std::vector<TppDictionaryTable>& Tables() const { return tables_; }
  const std::vector<TppDictionaryField>& Fields() const { return fields_; }
  // Append one entry as it is, unchecked; the next Refresh replaces the lists.
  void AddTable(TppDictionaryTable table) { tables_.push_back(std::move(table)); }
  void AddField(TppDictionaryField field) { fields_.push_back(std::move(field)); }
  // Empties both lists; the pipelines and settings stay.
  void Clear();

  // Names compare without regard to case. An alias not in the dictionary is the name itself.
  std::string TableAlias(std::string_view table) const;
  std::string FieldAlias(std::string_view table, std::string_view field) const;
  // The first entry for that field of that table (names without regard to case), or null.
  const TppDictionaryField* FindField(std::string_view table, std::string_view field) const;

  // Reads both lists anew from the pipelines, first record to last. Raises EInvalidOperation
  // when a pipeline is not set, and Exception naming the table, field and text of a DataType
  // that is not a data type name. The lists are replaced only when all was read.
  void Refresh();

  // The flag rule above.
  static bool FlagValue(const TppFieldValue& value);
  // The DataType rule above; raises EConvertError naming the text.
  static TppDataType DataTypeValue(const TppFieldValue& value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataDictionaryBuilderSettings builder_settings_;
  TppDataPipeline* table_pipeline_ = nullptr;
  TppDataPipeline* field_pipeline_ = nullptr;
  bool validate_table_names_ = true;
  bool validate_field_names_ = true;
  std::vector<TppDictionaryTable> tables_;
  std::vector<TppDictionaryField> fields_;
};

}  // namespace zorv
