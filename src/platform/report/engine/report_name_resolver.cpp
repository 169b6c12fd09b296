// SPDX-License-Identifier: Apache-2.0

#include "report/engine/report_name_resolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/band.h"
#include "report/dataview/data_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/dataview/data_view.h"
#include "report/dataview/field_script_value.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/report.h"
#include "report/variable.h"

namespace zorv {

namespace {

// Skips null, which covers a band or text with no pipeline and an owner's component that is not a
// pipeline, and skips one already listed, so each pipeline is kept once in first-seen order.
void AddPipeline(std::vector<TppDataPipeline*>& list, TppDataPipeline* p) {
  if (p != nullptr && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

// Splits "Name.Value" into "Name"; any other dotted name is not a variable's.
bool VariablePart(std::string_view name, std::string_view& variable) {
  // Splits at the first dot, so "Total.Value" gives "Total", but "A.B.Value" compares "B.Value"
  // with "Value" and fails.
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    variable = name;
    return true;
  }
  if (!SameText(name.substr(dot + 1), "Value")) return false;
  variable = name.substr(0, dot);
  return true;
}

}  // namespace

// The order here is the order FindPipeline searches: the report's own pipeline, then each band's
// pipelines in AllBands order, then the data views, then the owner's components. On a name clash
// the earlier one is found.
TppReportNameResolver::TppReportNameResolver(TppReport& report) {
  AddPipeline(pipelines_, report.DataPipeline());
  for (TppBand* band : report.AllBands()) {
    if (auto* detail = dynamic_cast<TppDetailBand*>(band)) {
      AddPipeline(pipelines_, detail->DataPipeline());
    }
    for (int i = 0; i < band->ObjectCount(); ++i) {
      TppComponent* c = band->Objects(i);
      // Both casts are tried on every object, and only variables placed on bands are collected.
      if (auto* v = dynamic_cast<TppVariable*>(c)) variables_.push_back(v);
      if (auto* t = dynamic_cast<TppDBText*>(c)) AddPipeline(pipelines_, t->DataPipeline());
    }
  }
  TdaDataModule& module = report.DataModule();
  for (int i = 0; i < module.DataViewCount(); ++i) {
    AddPipeline(pipelines_, &module.DataViews(i)->DataPipeline());
  }
  if (TComponent* owner = report.Owner()) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      AddPipeline(pipelines_, dynamic_cast<TppDataPipeline*>(owner->Components(i)));
    }
  }
}

// Linear search: the first variable whose Name, or non-empty UserName, matches by SameText is
// returned. The emptiness check keeps an empty name from matching every variable without a
// UserName.
TppVariable* TppReportNameResolver::FindVariable(std::string_view name) const {
  for (TppVariable* v : variables_) {
    if (SameText(v->Name(), name) || (!v->UserName().empty() && SameText(v->UserName(), name))) {
      return v;
    }
  }
  return nullptr;
}

// Same rule as FindVariable: Name, then a non-empty UserName, and the first match in pipelines_
// order wins.
TppDataPipeline* TppReportNameResolver::FindPipeline(std::string_view name) const {
  for (TppDataPipeline* p : pipelines_) {
    if (SameText(p->Name(), name) || (!p->UserName().empty() && SameText(p->UserName(), name))) {
      return p;
    }
  }
  return nullptr;
}

bool TppReportNameResolver::ReadName(std::string_view name, TScriptValue& value) {
  if (SameText(name, "Value")) {
    // Outside a calculation, a plain "Value" reads as an unknown name rather than as an empty
    // value.
    if (current_ == nullptr) return false;
    value = ScriptValueOfVariable(current_->Value());
    return true;
  }
  if (SameText(name, "Report.PageNo")) {
    value.SetInteger(page_no_);
    return true;
  }
  if (SameText(name, "Report.PageCount")) {
    value.SetInteger(page_count_);
    return true;
  }
  // Names such as "Total" or "Total.Value" reach here. "Report.Other" fails because its suffix is
  // not "Value".
  std::string_view variable;
  if (!VariablePart(name, variable)) return false;
  TppVariable* v = FindVariable(variable);
  if (v == nullptr) return false;
  value = ScriptValueOfVariable(v->Value());
  return true;
}

// Only variables can be written. The page names fail in VariablePart, and "Value" outside a
// calculation has no target. The value is converted to the target's DataType, which can raise
// EConvertError.
bool TppReportNameResolver::WriteName(std::string_view name, const TScriptValue& value) {
  TppVariable* target = nullptr;
  if (SameText(name, "Value")) {
    target = current_;
  } else if (std::string_view variable; VariablePart(name, variable)) {
    target = FindVariable(variable);
  }
  if (target == nullptr) return false;
  target->SetValue(VariableValueOf(value, target->DataType()));
  return true;
}

bool TppReportNameResolver::ReadIndexed(std::string_view object, const TScriptValue& index,
                                        TScriptValue& value) {
  TppDataPipeline* pipeline = FindPipeline(object);
  // Returning false for an unknown object lets the caller treat it as not this resolver's. A known
  // pipeline with a non-text index raises instead.
  if (pipeline == nullptr) return false;
  if (index.Type != TScriptType::String) {
    throw EInvalidOperation(Format(N_("Pipeline %s is indexed by a field name, not by %s"),
                                   pipeline->Name().c_str(), ScriptValueToText(index).c_str()));
  }
  // Reads the field from the pipeline's current record.
  value = ScriptValueOf(pipeline->FieldValue(index.String));
  return true;
}

TScriptValue TppReportNameResolver::ScriptValueOf(const TppFieldValue& field) {
  return ScriptValueOfField(field);
}

// Whole types start as long long 0, the floating and date types as long double 0, booleans as
// false. Every other type, character types and dtNotKnown included, starts as "".
TValue InitialVariableValue(TppDataType type) {
  switch (type) {
    case TppDataType::dtBoolean:
      return false;
    case TppDataType::dtInteger:
    case TppDataType::dtLargeInt:
      return 0LL;
    case TppDataType::dtSingle:
    case TppDataType::dtDouble:
    case TppDataType::dtCurrency:
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime:
      return 0.0L;
    default:
      return std::string();
  }
}

TValue VariableValueOf(const TScriptValue& value, TppDataType type) {
  // Character types come first, so any script value becomes its text. For example, Integer 7 is
  // stored as the text of 7.
  if (IsCharacterType(type)) return ScriptValueToText(value);
  // A Type outside the four cases falls through to the conversion switch below.
  if (type == TppDataType::dtNotKnown) {  // the value keeps its own type
    switch (value.Type) {
      case TScriptType::Integer:
        return static_cast<long long>(value.Integer);
      case TScriptType::Extended:
        return value.Extended;
      case TScriptType::Boolean:
        return value.Boolean;
      case TScriptType::String:
        return value.String;
    }
  }
  switch (value.Type) {
    case TScriptType::Integer:
      // Nonzero is true. For types that are not whole, such as dtDouble, 3 is stored as 3.0L.
      if (type == TppDataType::dtBoolean) return value.Integer != 0;
      if (type == TppDataType::dtInteger || type == TppDataType::dtLargeInt) {
        return static_cast<long long>(value.Integer);
      }
      return static_cast<long double>(value.Integer);
    case TScriptType::Extended:
      if (type == TppDataType::dtInteger || type == TppDataType::dtLargeInt) {
        // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The 9.2e18
        // bound stays below the long long maximum of about 9.22e18, so the cast cannot overflow.
        // NaN and infinities are refused.
        const long double r = std::round(value.Extended);
        if (!std::isfinite(r) || std::fabs(r) > 9.2e18L) {
          throw EConvertError(
              Format(N_("%s is not a valid integer value"), ScriptValueToText(value).c_str()));
        }
        return static_cast<long long>(r);
      }
      return value.Extended;
    case TScriptType::Boolean:
      // Booleans and strings are stored as they are, whatever the variable's type.
      return value.Boolean;
    case TScriptType::String:
      return value.String;
  }
  // Reached only for a Type outside the cases above. The resulting empty TValue reads back as ""
  // through ScriptValueOfVariable.
  return {};
}

TScriptValue ScriptValueOfVariable(const TValue& value) {
  if (const auto* i = std::get_if<long long>(&value)) {
    // Values in int32 range become Integer. Anything larger, for example 5,000,000,000, becomes
    // Extended 5e9.
    if (*i >= std::numeric_limits<std::int32_t>::min() &&
        *i <= std::numeric_limits<std::int32_t>::max()) {
      return TScriptValue::OfInteger(static_cast<std::int32_t>(*i));
    }
    return TScriptValue::OfExtended(static_cast<long double>(*i));
  }
  if (const auto* d = std::get_if<long double>(&value)) return TScriptValue::OfExtended(*d);
  if (const auto* b = std::get_if<bool>(&value)) return TScriptValue::OfBoolean(*b);
  if (const auto* s = std::get_if<std::string>(&value)) return TScriptValue::OfString(*s);
  // Any other alternative, such as an empty value, reads as "".
  return TScriptValue::OfString("");
}

}  // namespace zorv
