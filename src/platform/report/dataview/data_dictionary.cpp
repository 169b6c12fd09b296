// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/data_dictionary.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
// The settings' property table, built once: only DatabaseName.
const std::vector<TPropInfo>& BuilderSettingsProps() {
  using B = TppDataDictionaryBuilderSettings;
  static const std::vector<TPropInfo> p{
      props::String<B>("DatabaseName", &B::DatabaseName, &B::SetDatabaseName),
  };
  return p;
}

const std::vector<TPropInfo>& DataDictionaryProps() {
  using D = TppDataDictionary;
  // Pipelines are stored as references; both validation flags default to true.
  static const std::vector<TPropInfo> p{
      props::Sub<D, TppDataDictionaryBuilderSettings>("BuilderSettings", &D::BuilderSettings),
      props::Ref<D, TppDataPipeline>("FieldPipeline", &D::FieldPipeline, &D::SetFieldPipeline),
      props::Ref<D, TppDataPipeline>("TablePipeline", &D::TablePipeline, &D::SetTablePipeline),
      props::Bool<D>("ValidateFieldNames", &D::ValidateFieldNames, &D::SetValidateFieldNames, true),
      props::Bool<D>("ValidateTableNames", &D::ValidateTableNames, &D::SetValidateTableNames, true),
  };
  return p;
}

std::string Text(const TppDataPipeline& p, std::string_view field) {
  // Reads the named column of the pipeline's current record as text.
  return p.FieldValue(field).AsText();
}

// A flag in a column of another type is false whatever it holds, even a value that type
// cannot read (SQLite keeps 'T' in an integer column).
bool Flag(const TppDataPipeline& p, std::string_view field) {
  try {
    // Only EConvertError is caught; any other error from the pipeline reaches Refresh.
    return TppDataDictionary::FlagValue(p.FieldValue(field));
  } catch (const EConvertError&) {
    return false;
  }
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppDataDictionaryBuilderSettings, TPersistent,
                     &CreateObjectOf<TppDataDictionaryBuilderSettings>, &BuilderSettingsProps)
ZORV_IMPLEMENT_CLASS(TppDataDictionary, TComponent, &CreateComponentOf<TppDataDictionary>,
                     &DataDictionaryProps)

void TppDataDictionaryBuilderSettings::Assign(const TPersistent& source) {
  // From another settings object every property is copied; anything else goes to the base Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

void TppDataDictionary::SetTablePipeline(TppDataPipeline* p) {
  table_pipeline_ = p;
  // The free notification lets Notification clear the pointer when the pipeline is freed.
  if (p != nullptr) FreeNotification(p);
}

void TppDataDictionary::SetFieldPipeline(TppDataPipeline* p) {
  field_pipeline_ = p;
  if (p != nullptr) FreeNotification(p);
}

void TppDataDictionary::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  // Each pointer is checked separately, since one pipeline may be set as both lists.
  if (component == table_pipeline_) table_pipeline_ = nullptr;
  if (component == field_pipeline_) field_pipeline_ = nullptr;
}

void TppDataDictionary::Clear() {
  tables_.clear();
  fields_.clear();
}

std::string TppDataDictionary::TableAlias(std::string_view table) const {
  for (const TppDictionaryTable& t : tables_) {
    // Entries ("orders", "") and then ("ORDERS", "Orders") give "Orders": the first matching entry
    // with a non-empty alias wins, else the name as passed.
    if (SameText(t.TableName, table) && !t.TableAlias.empty()) return t.TableAlias;
  }
  return std::string(table);
}

const TppDictionaryField* TppDataDictionary::FindField(std::string_view table,
                                                       std::string_view field) const {
  // A linear scan; the first match wins when entries repeat.
  for (const TppDictionaryField& f : fields_) {
    if (SameText(f.TableName, table) && SameText(f.FieldName, field)) return &f;
  }
  return nullptr;
}

std::string TppDataDictionary::FieldAlias(std::string_view table, std::string_view field) const {
  const TppDictionaryField* f = FindField(table, field);
  return f != nullptr && !f->FieldAlias.empty() ? f->FieldAlias : std::string(field);
}

bool TppDataDictionary::FlagValue(const TppFieldValue& value) {
  std::string text = value.AsText();
  // "True" and "t" give true; "yes", "F" and empty give false.
  return !text.empty() && (text[0] == 'T' || text[0] == 't');
}

TppDataType TppDataDictionary::DataTypeValue(const TppFieldValue& value) {
  std::string text = value.AsText();
  // Empty text is dtNotKnown; other text goes to DataTypeFromName.
  return text.empty() ? TppDataType::dtNotKnown : DataTypeFromName(text);
}

void TppDataDictionary::Refresh() {
  // TablePipeline is checked first, so with neither set the message names TablePipeline.
  if (table_pipeline_ == nullptr || field_pipeline_ == nullptr) {
    throw EInvalidOperation(Format(N_("Data dictionary %s has no %s"), Name().c_str(),
                                   table_pipeline_ == nullptr ? "TablePipeline" : "FieldPipeline"));
  }
  // Rows are gathered into locals, so a raise part way leaves tables_ and fields_ as they were.
  std::vector<TppDictionaryTable> tables;
  TppDataPipeline& tp = *table_pipeline_;
  // Each pipeline is opened, then read from its first record to its end.
  tp.Open();
  for (tp.First(); !tp.Eof(); tp.Next()) {
    tables.push_back({Text(tp, "TableName"), Text(tp, "TableAlias")});
  }
  std::vector<TppDictionaryField> fields;
  TppDataPipeline& fp = *field_pipeline_;
  fp.Open();
  for (fp.First(); !fp.Eof(); fp.Next()) {
    TppDictionaryField f;
    f.TableName = Text(fp, "TableName");
    f.FieldName = Text(fp, "FieldName");
    f.FieldAlias = Text(fp, "FieldAlias");
    // A DataType conversion error is raised anew with the table and field names in front of its
    // message.
    try {
      f.DataType = DataTypeValue(fp.FieldValue("DataType"));
    } catch (const EConvertError& e) {
      throw EConvertError(Format(N_("Data dictionary field %s.%s: %s"), f.TableName.c_str(),
                                 f.FieldName.c_str(), e.Message().c_str()));
    }
    f.AutoSearch = Flag(fp, "AutoSearch");
    f.Mandatory = Flag(fp, "Mandatory");
    f.Searchable = Flag(fp, "Searchable");
    f.Selectable = Flag(fp, "Selectable");
    f.Sortable = Flag(fp, "Sortable");
    fields.push_back(std::move(f));
  }
  // Both lists are replaced only after both pipelines were read through.
  tables_ = std::move(tables);
  fields_ = std::move(fields);
}

}  // namespace zorv
