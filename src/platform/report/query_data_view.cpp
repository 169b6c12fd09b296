/*
 * A data view that builds its own TdaSQL and TppBDEPipeline in the constructor and points the
 * pipeline back at itself. That pipeline is what it offers as its data pipeline. The
 * AfterCreateSQL property is forwarded to the TdaSQL, so there is one handler slot. Streaming
 * writes the SQL and then the pipeline, and reading hands back those same existing objects instead
 * of creating new ones.
 */
#include "report/query_data_view.h"

#include "core/exception.h"
#include "report/bde_pipeline.h"
#include "report/da_sql.h"
#include "report/prop_helpers.h"

namespace zorv {

namespace {
using V = TdaQueryDataView;
const std::vector<TPropInfo>& QueryDataViewProps() {
  static const std::vector<TPropInfo> p{
      props::Method<V>("AfterCreateSQL", &V::AfterCreateSQL, &V::SetAfterCreateSQL),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TdaQueryDataView, TdaDataView, &CreateComponentOf<TdaQueryDataView>,
                     &QueryDataViewProps)

TdaQueryDataView::TdaQueryDataView(TComponent* owner)
    : TdaDataView(owner), sql_(new TdaSQL(this)), pipeline_(new TppBDEPipeline(this)) {
  pipeline_->SetDataView(this);
}

TppDataPipeline& TdaQueryDataView::DataPipeline() const { return *pipeline_; }

TMethod TdaQueryDataView::AfterCreateSQL() const { return sql_->AfterCreateSQL(); }
void TdaQueryDataView::SetAfterCreateSQL(TMethod m) { sql_->SetAfterCreateSQL(m); }

std::vector<TPersistent*> TdaQueryDataView::StreamChildren() const { return {sql_, pipeline_}; }

TPersistent& TdaQueryDataView::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  if (&cls == &TdaSQL::StaticClass()) return *sql_;
  // The check compares against the pipeline's actual class, so only a child of exactly that class
  // maps onto it; anything else raises.
  if (&cls == &pipeline_->ClassType()) return *pipeline_;
  throw EInvalidOperation(Format("A %s cannot be placed in a query data view", cls.Name));
}

}  // namespace zorv
