// SPDX-License-Identifier: Apache-2.0

#include "report/db_text.h"

#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
using D = TppDBText;
// Built once on the first call: the three properties the text publishes, each by name with its
// getter and setter.
const std::vector<TPropInfo>& DBTextProps() {
  static const std::vector<TPropInfo> p{
      props::String<D>("DataField", &D::DataField, &D::SetDataField),
      props::Ref<D, TppDataPipeline>("DataPipeline", &D::DataPipeline, &D::SetDataPipeline),
      props::String<D>("DisplayFormat", &D::DisplayFormat, &D::SetDisplayFormat),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppDBText, TppCustomText, &CreateComponentOf<TppDBText>, &DBTextProps)

void TppDBText::SetDataPipeline(TppDataPipeline* pipeline) {
  // Without FreeNotification the pipeline's removal would not reach Notification and pipeline_
  // would dangle; null skips registration.
  pipeline_ = pipeline;
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppDBText::Notification(TComponent* component, TOperation operation) {
  // The base handles the notification first; then the field is cleared only when the removed
  // component is the pipeline held.
  TppCustomText::Notification(component, operation);
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

}  // namespace zorv
