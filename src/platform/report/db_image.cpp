// SPDX-License-Identifier: Apache-2.0

#include "report/db_image.h"

#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
using D = TppDBImage;
// Made once, on the first call, and handed to ZORV_IMPLEMENT_CLASS below as the image's property
// list.
const std::vector<TPropInfo>& DBImageProps() {
  static const std::vector<TPropInfo> p{
      props::String<D>("DataField", &D::DataField, &D::SetDataField),
      props::Ref<D, TppDataPipeline>("DataPipeline", &D::DataPipeline, &D::SetDataPipeline),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppDBImage, TppCustomImage, &CreateComponentOf<TppDBImage>, &DBImageProps)

void TppDBImage::SetDataPipeline(TppDataPipeline* pipeline) {
  // Registering with the pipeline is what makes its removal reach Notification, so pipeline_ is
  // cleared instead of left pointing at a freed pipeline.
  pipeline_ = pipeline;
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppDBImage::Notification(TComponent* component, TOperation operation) {
  // Base handling runs first; other removed components leave pipeline_ as it is.
  TppCustomImage::Notification(component, operation);
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

}  // namespace zorv
