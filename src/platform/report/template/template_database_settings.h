// SPDX-License-Identifier: Apache-2.0
// TppTemplateDatabaseSettings: where a report's template is kept in the database: the pipeline
// over the table of layouts, the column holding the report's name and the one holding its
// template, and the name of this report. A value-like persistent owned by the template.
#pragma once

#include <string>

#include "core/component.h"
#include "core/export.h"
#include "report/template/template_store.h"

namespace zorv {

class TppDataPipeline;
class TppReport;

// Where a report's template is kept in the report store: the pipeline over the table of
// layouts, its name and template columns, and the report's name there. All four must be set
// for a load or save from the store. Owned by the template.
class ZORV_API TppTemplateDatabaseSettings : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // report: the component that watches the pipeline for this object (may be null).
  explicit TppTemplateDatabaseSettings(TppReport* report = nullptr) : report_(report) {}

  // Not owned; cleared when the pipeline is freed.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // The columns holding the report's name and its template (a memo or a BLOB).
  const std::string& NameField() const { return name_field_; }
  void SetNameField(std::string v) { name_field_ = std::move(v); }
  const std::string& TemplateField() const { return template_field_; }
  void SetTemplateField(std::string v) { template_field_ = std::move(v); }
  // The report's name in the table (platform text).
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  // Further columns the row must match (not stored with the layout): set by whoever knows
  // more of where the report lives, such as the explorer's folder.
  const TppRowKeys& RowKeys() const { return row_keys_; }
  void SetRowKeys(TppRowKeys keys) { row_keys_ = std::move(keys); }

  void Assign(const TPersistent& source) override;

 private:
  friend class TppReport;
  TppReport* report_;
  TppDataPipeline* pipeline_ = nullptr;
  std::string name_field_;
  std::string template_field_;
  std::string name_;
  TppRowKeys row_keys_;
};

}  // namespace zorv
