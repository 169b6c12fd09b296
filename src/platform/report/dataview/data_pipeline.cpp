// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/data_pipeline.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_view.h"

namespace zorv {

namespace {
using P = TppDataPipeline;
// The property table, built once: DataView is not stored, and AutoCreateFields, OpenDataSource and
// Visible default to true.
const std::vector<TPropInfo>& DataPipelineProps() {
  static const std::vector<TPropInfo> p{
      props::Bool<P>("AutoCreateFields", &P::AutoCreateFields, &P::SetAutoCreateFields, true),
      props::Unstored(props::Ref<P, TdaDataView>("DataView", &P::DataView, &P::SetDataView)),
      props::Ref<P, TppDataPipeline>("MasterDataPipeline", &P::MasterDataPipeline,
                                     &P::SetMasterDataPipeline),
      props::Sub<P, TStrings>("MasterFieldLinks", &P::MasterFieldLinks),
      props::Bool<P>("OpenDataSource", &P::OpenDataSource, &P::SetOpenDataSource, true),
      props::String<P>("UserName", &P::UserName, &P::SetUserName),
      props::Bool<P>("Visible", &P::Visible, &P::SetVisible, true),
  };
  return p;
}
}  // namespace

// No creator is registered, so this class cannot be created by class name.
ZORV_IMPLEMENT_CLASS(TppDataPipeline, TComponent, nullptr, &DataPipelineProps)

void TppDataPipeline::SetMasterDataPipeline(TppDataPipeline* master) {
  // Only the pipeline itself is refused here; the chain of masters is not walked.
  if (master == this) {
    throw EInvalidOperation(Format(N_("Pipeline %s cannot be its own master"), Name().c_str()));
  }
  master_ = master;
  // The free notification lets Notification clear master_ when the master is freed.
  if (master != nullptr) FreeNotification(master);
}

void TppDataPipeline::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Clears master_ when the master is freed, so later reads see no master instead of a freed one.
  if (operation == TOperation::opRemove && component == master_) master_ = nullptr;
}

}  // namespace zorv
