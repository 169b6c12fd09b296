#include "report/dataview/data_pipeline.h"

#include "report/dataview/data_view.h"
#include "report/prop_helpers.h"

namespace zorv {

namespace {
using P = TppDataPipeline;
const std::vector<TPropInfo>& DataPipelineProps() {
  static const std::vector<TPropInfo> p{
      props::Bool<P>("AutoCreateFields", &P::AutoCreateFields, &P::SetAutoCreateFields, true),
      props::Unstored(props::Ref<P, TdaDataView>("DataView", &P::DataView, &P::SetDataView)),
      props::Bool<P>("OpenDataSource", &P::OpenDataSource, &P::SetOpenDataSource, true),
      props::String<P>("UserName", &P::UserName, &P::SetUserName),
      props::Bool<P>("Visible", &P::Visible, &P::SetVisible, true),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppDataPipeline, TComponent, nullptr, &DataPipelineProps)

}  // namespace zorv
