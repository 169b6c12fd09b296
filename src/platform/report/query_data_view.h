// TdaQueryDataView: a data view whose records are the rows of the query its TdaSQL defines.
// It owns its TdaSQL and the pipeline it feeds (a TppBDEPipeline whose DataView is this
// view). Lives in the data module of a report's template.
//
// Data layer wiring: the view will also own the query and data source that run SQL's text
// with its Params, the pipeline's DataSource being that source.
#pragma once

#include <vector>

#include "core/method.h"
#include "report/data_view.h"

namespace zorv {

class TdaSQL;
class TppBDEPipeline;

class TdaQueryDataView : public TdaDataView {
  ZORV_DECLARE_CLASS()
 public:
  explicit TdaQueryDataView(TComponent* owner);

  TdaSQL& SQL() const { return *sql_; }
  TppDataPipeline& DataPipeline() const override;
  TppBDEPipeline& Pipeline() const { return *pipeline_; }

  // Fired by SQL each time it has generated its text (see TdaSQL): the same slot as
  // SQL().AfterCreateSQL, shaped as TdaAfterCreateSQLProc.
  TMethod AfterCreateSQL() const;
  void SetAfterCreateSQL(TMethod m);

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;

 private:
  TdaSQL* sql_;
  TppBDEPipeline* pipeline_;
};

}  // namespace zorv
