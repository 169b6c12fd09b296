// SPDX-License-Identifier: Apache-2.0

#include "report/detail_band.h"

#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"
#include "report/report.h"

namespace zorv {

namespace {
using D = TppDetailBand;
// The band's only published property, the pipeline reference, read and written through
// DataPipeline and SetDataPipeline. The list is built once, on the first call.
const std::vector<TPropInfo>& DetailBandProps() {
  static const std::vector<TPropInfo> p{
      props::Ref<D, TppDataPipeline>("DataPipeline", &D::DataPipeline, &D::SetDataPipeline),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppDetailBand, TppBand, &CreateComponentOf<TppDetailBand>, &DetailBandProps)

void TppDetailBand::SetDataPipeline(TppDataPipeline* pipeline) {
  pipeline_ = pipeline;
  // Asks the pipeline to notify this band when it is freed, so Notification can clear pipeline_
  // before it dangles. Setting null only clears the field.
  if (pipeline != nullptr) FreeNotification(pipeline);
}

TppDataPipeline* TppDetailBand::EffectiveDataPipeline() const {
  if (pipeline_ != nullptr) return pipeline_;
  // Falls back to the report's pipeline. The result is null when the band has no report or the
  // report has no pipeline.
  return Report() != nullptr ? Report()->DataPipeline() : nullptr;
}

void TppDetailBand::Notification(TComponent* component, TOperation operation) {
  TppBand::Notification(component, operation);
  // The base handles its part first; only the removal of the band's own pipeline clears the
  // reference.
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

}  // namespace zorv
