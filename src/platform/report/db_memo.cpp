// SPDX-License-Identifier: Apache-2.0

#include "report/db_memo.h"

#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
using D = TppDBMemo;
// The memo's published properties, built on the first call and returned by reference after.
const std::vector<TPropInfo>& DBMemoProps() {
  static const std::vector<TPropInfo> p{
      props::String<D>("DataField", &D::DataField, &D::SetDataField),
      props::Ref<D, TppDataPipeline>("DataPipeline", &D::DataPipeline, &D::SetDataPipeline),
  };
  return p;
}
}  // namespace

// Registers TppDBMemo under TppCustomText, with CreateComponentOf as its factory and DBMemoProps
// as its property list.
ZORV_IMPLEMENT_CLASS(TppDBMemo, TppCustomText, &CreateComponentOf<TppDBMemo>, &DBMemoProps)

void TppDBMemo::SetDataPipeline(TppDataPipeline* pipeline) {
  // The pipeline is told to notify this memo when it goes, so Notification can null pipeline_.
  pipeline_ = pipeline;
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppDBMemo::Notification(TComponent* component, TOperation operation) {
  // Only an opRemove of the held pipeline clears it; the base sees every notification first.
  TppCustomText::Notification(component, operation);
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

}  // namespace zorv
