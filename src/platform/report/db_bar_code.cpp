// SPDX-License-Identifier: Apache-2.0

#include "report/db_bar_code.h"

#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
using D = TppDBBarCode;
// The published properties, made once on the first call and shared after; the class registration
// below is given this function.
const std::vector<TPropInfo>& DBBarCodeProps() {
  static const std::vector<TPropInfo> p{
      props::String<D>("DataField", &D::DataField, &D::SetDataField),
      props::Ref<D, TppDataPipeline>("DataPipeline", &D::DataPipeline, &D::SetDataPipeline),
      props::String<D>("DisplayFormat", &D::DisplayFormat, &D::SetDisplayFormat),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppDBBarCode, TppCustomBarCode, &CreateComponentOf<TppDBBarCode>,
                     &DBBarCodeProps)

void TppDBBarCode::SetDataPipeline(TppDataPipeline* pipeline) {
  // FreeNotification asks the pipeline to report its removal, which is what lets Notification
  // below clear pipeline_ before it dangles; a null pipeline registers nothing.
  pipeline_ = pipeline;
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppDBBarCode::Notification(TComponent* component, TOperation operation) {
  // The base class handles its own references first; only the removal of the pipeline held here
  // clears the field.
  TppCustomBarCode::Notification(component, operation);
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

}  // namespace zorv
