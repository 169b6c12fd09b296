// SPDX-License-Identifier: Apache-2.0

#include "report/variable.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/code_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/group.h"
#include "report/report.h"

namespace zorv {

namespace {
using V = TppVariable;
// Built once, on the first call. Each enum entry carries its name table and, as its last argument,
// the same value the field starts with.
const std::vector<TPropInfo>& VariableProps() {
  static const std::vector<TPropInfo> p{
      props::Enum<V, TppCalcType>("CalcType", CalcTypeNames(), &V::CalcType, &V::SetCalcType,
                                  TppCalcType::ctScript),
      props::String<V>("DataField", &V::DataField, &V::SetDataField),
      props::Ref<V, TppDataPipeline>("DataPipeline", &V::DataPipeline, &V::SetDataPipeline),
      props::Enum<V, TppDataType>("DataType", DataTypeNames(), &V::DataType, &V::SetDataType,
                                  TppDataType::dtString),
      props::String<V>("DisplayFormat", &V::DisplayFormat, &V::SetDisplayFormat),
      props::Ref<V, TppGroup>("ResetGroup", &V::ResetGroup, &V::SetResetGroup),
      props::Enum<V, TppResetType>("ResetType", ResetTypeNames(), &V::ResetType, &V::SetResetType,
                                   TppResetType::rtReport),
  };
  return p;
}
}  // namespace

// Names are looked up by ordinal, so the order must match TppCalcType: "ctAverage" is ordinal 5.
const std::vector<std::string>& CalcTypeNames() {
  static const std::vector<std::string> n{"ctScript", "ctSum", "ctCount",
                                          "ctMin",    "ctMax", "ctAverage"};
  return n;
}

const std::vector<std::string>& ResetTypeNames() {
  // Must follow TppResetType's order, as above.
  static const std::vector<std::string> n{"rtReport", "rtPage", "rtGroup"};
  return n;
}

ZORV_IMPLEMENT_CLASS(TppVariable, TppCustomText, &CreateComponentOf<TppVariable>, &VariableProps)

void TppVariable::SetDataPipeline(TppDataPipeline* pipeline) {
  pipeline_ = pipeline;
  // Asks the pipeline to notify this variable when it is freed, so that Notification can clear the
  // pointer.
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppVariable::SetResetGroup(TppGroup* group) {
  reset_group_ = group;
  if (group != nullptr) FreeNotification(group);
}

void TppVariable::Notification(TComponent* component, TOperation operation) {
  TppCustomText::Notification(component, operation);
  // Only removal matters; each pointer is checked on its own against the freed component.
  if (operation != TOperation::opRemove) return;
  if (component == pipeline_) pipeline_ = nullptr;
  if (component == reset_group_) reset_group_ = nullptr;
}

const TraProgram* TppVariable::CalcProgram() const {
  TppReport* report = Report();
  // The program is looked up under the variable's current Name and "OnCalc", so which program is
  // found depends on that name.
  return report != nullptr ? report->CodeModule().FindProgram(Name(), kCalcEventName) : nullptr;
}

void TppVariable::SetCalcSource(std::string_view source) {
  TppReport* report = Report();
  // Without a report there is no code module to store the script in.
  if (report == nullptr) {
    throw EInvalidOperation(
        Format(N_("Variable %s is not placed in a report and has no code module"), Name().c_str()));
  }
  report->CodeModule().SetProgram(Name(), kCalcEventName, source);
}

}  // namespace zorv
