#include "report/variable.h"

#include "core/exception.h"
#include "report/code_module.h"
#include "report/prop_helpers.h"
#include "report/report.h"

namespace zorv {

namespace {
using V = TppVariable;
const std::vector<TPropInfo>& VariableProps() {
  static const std::vector<TPropInfo> p{
      props::Enum<V, TppDataType>("DataType", DataTypeNames(), &V::DataType, &V::SetDataType,
                                  TppDataType::dtString),
      props::String<V>("DisplayFormat", &V::DisplayFormat, &V::SetDisplayFormat),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppVariable, TppCustomText, &CreateComponentOf<TppVariable>, &VariableProps)

const TraProgram* TppVariable::CalcProgram() const {
  TppReport* report = Report();
  return report != nullptr ? report->CodeModule().FindProgram(Name(), kCalcEventName) : nullptr;
}

void TppVariable::SetCalcSource(std::string_view source) {
  TppReport* report = Report();
  if (report == nullptr) {
    throw EInvalidOperation(
        Format("Variable %s is not placed in a report and has no code module", Name().c_str()));
  }
  report->CodeModule().SetProgram(Name(), kCalcEventName, source);
}

}  // namespace zorv
