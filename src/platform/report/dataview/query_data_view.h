// SPDX-License-Identifier: Apache-2.0
// TdaQueryDataView: a data view whose records are the rows of the query its TdaSQL defines.
// It owns its TdaSQL, the pipeline it feeds (a TppBDEPipeline whose DataView is this view)
// and the TQuery and TDataSource under that pipeline (unnamed, so templates hold none of
// them). Lives in the data module of a report's template.
//
// When the pipeline opens (Open, or First while closed), the query takes SQL's text (which
// regenerates it and fires AfterCreateSQL while Regenerate is set), the database SQL names,
// and each of SQL's Params bound by name as its data type; an open pipeline runs the query it
// has. A parameter the text no longer holds (a hook dropped it) is left out.
#pragma once

#include <vector>

#include "core/export.h"
#include "core/method.h"
#include "report/dataview/data_view.h"

namespace zorv {

class TdaSQL;
class TDataSource;
class TppBDEPipeline;
class TQuery;

// A data view over the query its TdaSQL defines (see the outline above).
class ZORV_API TdaQueryDataView : public TdaDataView {
  ZORV_DECLARE_CLASS()
 public:
  // Makes the TdaSQL, the query, the data source and the pipeline, wired together: an empty
  // definition.
  explicit TdaQueryDataView(TComponent* owner);

  // The query's definition and text; owned by the view.
  TdaSQL& SQL() const { return *sql_; }

  TppDataPipeline& DataPipeline() const override;
  // The parts under the pipeline, made with the view and owned by it: the pipeline (also
  // DataPipeline), the query it opens and the data source between them.
  TppBDEPipeline& Pipeline() const { return *pipeline_; }
  TQuery& Query() const { return *query_; }
  TDataSource& DataSource() const { return *data_source_; }

  // Fired by SQL each time it has generated its text (see TdaSQL): the same slot as
  // SQL().AfterCreateSQL, shaped as TdaAfterCreateSQLProc.
  TMethod AfterCreateSQL() const;
  void SetAfterCreateSQL(TMethod m);

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;

  // Closes the query and gives it SQL's text, database and parameters, as opening the pipeline
  // does. Raises EInvalidOperation when the definition cannot be made into SQL, EConvertError
  // naming the parameter whose value is not of its type.
  void PrepareQuery();

 private:
  TdaSQL* sql_;
  TQuery* query_;
  TDataSource* data_source_;
  TppBDEPipeline* pipeline_;
};

}  // namespace zorv
