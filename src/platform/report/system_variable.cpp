// SPDX-License-Identifier: Apache-2.0

#include "report/system_variable.h"

#include "core/exception.h"
#include "core/prop_helpers.h"
#include "data/date_time.h"
#include "report/display_format.h"

namespace zorv {

namespace {
using S = TppSystemVariable;
const std::vector<TPropInfo>& SystemVariableProps() {
  static const std::vector<TPropInfo> p{
      props::String<S>("DisplayFormat", &S::DisplayFormat, &S::SetDisplayFormat),
      props::Enum<S, TppVarType>("VarType", VarTypeNames(), &S::VarType, &S::SetVarType,
                                 TppVarType::vtPrintDateTime),
  };
  return p;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TppSystemVariable, TppCustomText, &CreateComponentOf<TppSystemVariable>,
                     &SystemVariableProps)

std::string FormatDateTime(std::string_view format, std::time_t when) {
  // tm_year counts years from 1900 and tm_mon starts at 0, hence the +1900 and +1; milliseconds
  // are always 0.
  std::tm t{};
  localtime_r(&when, &t);
  return FormatDateTimeValue(format, EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                                    t.tm_hour, t.tm_min, t.tm_sec, 0));
}

std::string TppSystemVariable::Text(int page_no, int page_count, std::time_t printed) const {
  switch (var_type_) {
    case TppVarType::vtPageNo:
      return std::to_string(page_no);
    case TppVarType::vtPageCount:
      return std::to_string(page_count);
    case TppVarType::vtPageNoDesc:
      return Format("Page %d of %d", page_no, page_count);
    // An empty DisplayFormat falls back to the default for the variable's type: date and time,
    // date only, or time only.
    case TppVarType::vtPrintDateTime:
      return FormatDateTime(display_format_.empty() ? "yyyy-mm-dd hh:nn:ss" : display_format_,
                            printed);
    case TppVarType::vtDate:
      return FormatDateTime(display_format_.empty() ? "yyyy-mm-dd" : display_format_, printed);
    case TppVarType::vtTime:
      return FormatDateTime(display_format_.empty() ? "hh:nn:ss" : display_format_, printed);
  }
  // Reached only for a value outside the declared enumerators, which prints as empty text.
  return {};
}

}  // namespace zorv
