// SPDX-License-Identifier: Apache-2.0
// TppDataSetTemplateStore: the report store over a data set of the data layer, a table or a
// live query of one table, one row per report. A value handed out (and owned) by the
// TppBDEPipeline over that data set; it refers to the data set without owning it and is
// meant for one load or save, while the data set lives.
//
// The data set is opened when it is closed, and left open. Locate runs its statement again
// and walks its rows from the first, so a query that already selects the one report is the
// quick form. The template
// column's kind comes from the field's type: ftMemo is a memo (text held as platform text,
// converted to the database's encoding), ftBlob a BLOB (bytes as they are); any other type is
// tckOther, named by its field type ("ftInteger").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/export.h"
#include "report/template/template_store.h"

namespace zorv {

class TDataSet;
class TField;

// The report store over a data set: a table, or a live query of one table, one row per report.
// The template makes one over its pipeline's data set (TppDataPipeline::DataSet) when the
// pipeline has no store of its own, for one load or save.
class ZORV_API TppDataSetTemplateStore final : public TppTemplateStore {
 public:
  // data_set: not owned, and must outlive the store; opened on first use when it is closed.
  explicit TppDataSetTemplateStore(TDataSet& data_set) : data_set_(data_set) {}

  // A row whose name field cannot be read as platform text is not the one asked for.
  bool Locate(std::string_view name_field, std::string_view name, const TppRowKeys& keys) override;
  // From the field's type: ftMemo is tckMemo, ftBlob tckBlob, any other tckOther named by its
  // type ("ftInteger"). EFilerError when the data set has no such field.
  TppTemplateColumn TemplateColumn(std::string_view template_field) override;
  // Raises EInvalidOperation when no row was located.
  std::string ReadTemplate(std::string_view template_field) override;
  // An update needs a located row. Size and Modified (local time) are written where the data
  // set has fields of those names; an insert also sets the name field and nothing else.
  void WriteTemplate(const TppTemplateWrite& write) override;
  // The data set's field named "Modified"; raises EInvalidOperation when no row was located.
  std::optional<double> ReadModified() override;
  // Commits through the data set's connection when it is in a transaction.
  void CommitWrites() override;

 private:
  TDataSet& OpenDataSet();
  // The field, or EFilerError naming it and the data set.
  TField& RequireField(std::string_view name, const char* role);
  void RequireLocated(const char* action) const;
  static bool KeysMatch(const std::vector<std::pair<TField*, long long>>& key_fields);

  TDataSet& data_set_;
  bool located_ = false;
};

}  // namespace zorv
