// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_database_settings.h"

#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"
#include "report/report.h"

namespace zorv {

namespace {
using S = TppTemplateDatabaseSettings;
// The property table for this class, in template order: DataPipeline as a reference, then the
// three strings; RowKeys has no entry here.
const std::vector<TPropInfo>& DatabaseSettingsProps() {
  // Built once, on the first call, and shared by every instance.
  static const std::vector<TPropInfo> p{
      props::Ref<S, TppDataPipeline>("DataPipeline", &S::DataPipeline, &S::SetDataPipeline),
      props::String<S>("Name", &S::Name, &S::SetName),
      props::String<S>("NameField", &S::NameField, &S::SetNameField),
      props::String<S>("TemplateField", &S::TemplateField, &S::SetTemplateField),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppTemplateDatabaseSettings, TPersistent,
                     &CreateObjectOf<TppTemplateDatabaseSettings>, &DatabaseSettingsProps)

void TppTemplateDatabaseSettings::SetDataPipeline(TppDataPipeline* pipeline) {
  pipeline_ = pipeline;
  // With a report, the report is told of the pipeline so it can clear this pointer when the
  // pipeline is freed; without a report nothing watches it. Setting null registers nothing.
  if (pipeline != nullptr && report_ != nullptr) report_->FreeNotification(pipeline);
}

void TppTemplateDatabaseSettings::Assign(const TPersistent& source) {
  // A source of this class or a descendant is copied property by property; any other goes to the
  // base class.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
