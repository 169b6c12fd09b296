// SPDX-License-Identifier: Apache-2.0
// TppDataPipeline: the records a report walks, one at a time, whatever feeds them (a query
// data view, a host's data set). The page engine iterates it; components read its fields.
// An owned component; abstract: TppBDEPipeline (over a data source) is the usual kind.
#pragma once

#include <string>
#include <string_view>

#include "core/component.h"
#include "core/export.h"
#include "core/strings.h"
#include "report/dataview/field_value.h"

namespace zorv {

class TdaDataView;
class TDataSet;
class TppTemplateStore;

// The records a report walks, one at a time: the base of every pipeline.
class ZORV_API TppDataPipeline : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Visible, taking its fields from the data and opening it with the report; no data view,
  // master or links.
  explicit TppDataPipeline(TComponent* owner) : TComponent(owner) {}

  // The data view that feeds this pipeline, or null when something else feeds it. Set by
  // the data view that owns the pipeline; not owned here.
  TdaDataView* DataView() const { return data_view_; }
  void SetDataView(TdaDataView* view) { data_view_ = view; }

  // The name designers and scripts show.
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string v) { user_name_ = std::move(v); }
  // Whether designers list the pipeline.
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // Whether the field list is taken from the data when it opens.
  bool AutoCreateFields() const { return auto_create_fields_; }
  void SetAutoCreateFields(bool v) { auto_create_fields_ = v; }
  // A detail pipeline follows its master: printed under a master record (in a subreport), it
  // shows only the records whose link fields equal the master's. Links are
  // "DetailField=MasterField" lines; the detail's records of one master record must come
  // together (the detail sorted by its link fields, in the master's order, walks fastest).
  // The master is not owned and is cleared when freed.
  TppDataPipeline* MasterDataPipeline() const { return master_; }
  void SetMasterDataPipeline(TppDataPipeline* master);
  TStrings& MasterFieldLinks() { return master_field_links_; }
  const TStrings& MasterFieldLinks() const { return master_field_links_; }
  // Whether the pipeline opens its data when a report starts and closes it when it ends.
  bool OpenDataSource() const { return open_data_source_; }
  void SetOpenDataSource(bool v) { open_data_source_ = v; }

  // Iteration. Each raises Exception naming the pipeline when its data cannot be reached.
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool Active() const = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  virtual int FieldCount() const = 0;
  virtual std::string FieldName(int index) const = 0;
  // The field of that name (without regard to case) in the current record; raises Exception
  // naming the field and the pipeline when there is none.
  virtual TppFieldValue FieldValue(std::string_view field) const = 0;

  // The data set under this pipeline, or null when its rows are not a data set (the default).
  // A template stored in a table reaches it through this.
  virtual TDataSet* DataSet() const { return nullptr; }
  // A store of its own for a pipeline whose rows are not a data set, or null (the default).
  // Owned by the pipeline.
  virtual TppTemplateStore* TemplateStore() { return nullptr; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* master_ = nullptr;
  TStringList master_field_links_;
  TdaDataView* data_view_ = nullptr;
  std::string user_name_;
  bool visible_ = true;
  bool auto_create_fields_ = true;
  bool open_data_source_ = true;
};

}  // namespace zorv
