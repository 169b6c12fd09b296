// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/query_data_view.h"

#include "core/exception.h"
#include "core/float_text.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "data/data_source.h"
#include "data/date_time.h"
#include "data/query.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"

namespace zorv {

namespace {
using V = TdaQueryDataView;
// AfterCreateSQL is the one property streamed for the view itself; its accessors forward to the
// owned TdaSQL's slot.
const std::vector<TPropInfo>& QueryDataViewProps() {
  static const std::vector<TPropInfo> p{
      props::Method<V>("AfterCreateSQL", &V::AfterCreateSQL, &V::SetAfterCreateSQL),
  };
  return p;
}

// The view's pipeline: it has the view prepare the query before the query opens. It is the
// TppBDEPipeline it derives from in every other way, in templates too.
class TQueryViewPipeline final : public TppBDEPipeline {
 public:
  explicit TQueryViewPipeline(TdaQueryDataView& view) : TppBDEPipeline(&view), view_(view) {}

  // The query is rebuilt only while closed, so opening a pipeline that is already active keeps the
  // query it is running.
  void Open() override {
    if (!Active()) view_.PrepareQuery();
    TppBDEPipeline::Open();
  }
  // Opening through the virtual Open makes First on a closed pipeline prepare the query too,
  // rather than opening it with stale text.
  void First() override {
    if (!Active()) Open();
    TppBDEPipeline::First();
  }

 private:
  TdaQueryDataView& view_;
};

// Accepts "True" or "False" in any case, or "1" and "0"; e.g. "yes" raises EConvertError quoting
// the text.
bool BooleanValue(const std::string& text) {
  if (SameText(text, "True") || text == "1") return true;
  if (SameText(text, "False") || text == "0") return false;
  throw EConvertError(Format(N_("'%s' is not a valid boolean value"), text.c_str()));
}

// Turns a parameter's stored text into the typed setter for its data type: date and time types are
// read as ISO text, BLOB and graphic take the raw bytes, and an unknown type is bound as a string.
void Bind(TParam& param, const TdaParam& p) {
  const std::string& v = p.Value;
  switch (p.DataType) {
    case TppDataType::dtBoolean:
      param.SetAsBoolean(BooleanValue(v));
      break;
    case TppDataType::dtInteger:
      param.SetAsInteger(StrToInt(v));
      break;
    case TppDataType::dtLargeInt:
      param.SetAsLargeInt(StrToInt64(v));
      break;
    case TppDataType::dtSingle:
    case TppDataType::dtDouble:
    case TppDataType::dtCurrency:
      param.SetAsFloat(static_cast<double>(StrToFloat(v)));
      break;
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime:
      param.SetAsDateTime(IsoToDateTime(v));
      break;
    case TppDataType::dtMemo:
      param.SetAsMemo(v);
      break;
    case TppDataType::dtBLOB:
    case TppDataType::dtGraphic:
      param.SetAsBlob(v);
      break;
    case TppDataType::dtNotKnown:
    case TppDataType::dtString:
    case TppDataType::dtChar:
      param.SetAsString(v);
      break;
  }
}
}  // namespace

// Unlike the abstract base, this class registers a factory, so designers and templates can create
// it.
ZORV_IMPLEMENT_CLASS(TdaQueryDataView, TdaDataView, &CreateComponentOf<TdaQueryDataView>,
                     &QueryDataViewProps)

TdaQueryDataView::TdaQueryDataView(TComponent* owner)
    : TdaDataView(owner),
      sql_(new TdaSQL(this)),
      query_(new TQuery(this)),
      data_source_(new TDataSource(this)),
      pipeline_(new TQueryViewPipeline(*this)) {
  // The query feeds the data source, which feeds the pipeline; the pipeline is told this view
  // feeds it so its DataView is not null.
  data_source_->SetDataSet(query_);
  pipeline_->SetDataSource(data_source_);
  pipeline_->SetDataView(this);
}

TppDataPipeline& TdaQueryDataView::DataPipeline() const { return *pipeline_; }

TMethod TdaQueryDataView::AfterCreateSQL() const { return sql_->AfterCreateSQL(); }
void TdaQueryDataView::SetAfterCreateSQL(TMethod m) { sql_->SetAfterCreateSQL(m); }

void TdaQueryDataView::PrepareQuery() {
  // Closed first so the new text and parameter values replace those of a query that may still be
  // open.
  query_->Close();
  const TStrings& text = sql_->SQLText();
  query_->SetDatabaseName(sql_->DatabaseName());
  // The text is assigned before the parameters are looked up, so each FindParam searches the
  // parameters of the new text.
  query_->SQL().Assign(text);
  for (const TdaParam& p : sql_->Params()) {
    TParam* param = query_->Params().FindParam(p.Name);
    // A parameter the definition holds but the text does not is skipped rather than treated as an
    // error.
    if (param == nullptr) continue;
    try {
      Bind(*param, p);
    } catch (const EConvertError& e) {
      throw EConvertError(Format(N_("Parameter %s of data view %s: %s"), p.Name.c_str(),
                                 Name().c_str(), e.Message().c_str()));
    }
  }
}

// Only the SQL definition and the pipeline are streamed; the query and data source are rebuilt by
// the constructor.
std::vector<TPersistent*> TdaQueryDataView::StreamChildren() const { return {sql_, pipeline_}; }

// A child is matched by exact class and read into the part the constructor already made, so
// loading never creates a second TdaSQL or pipeline; any other class raises EInvalidOperation.
TPersistent& TdaQueryDataView::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  if (&cls == &TdaSQL::StaticClass()) return *sql_;
  if (&cls == &pipeline_->ClassType()) return *pipeline_;
  throw EInvalidOperation(Format(N_("A %s cannot be placed in a query data view"), cls.Name));
}

}  // namespace zorv
