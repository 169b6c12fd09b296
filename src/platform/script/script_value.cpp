// SPDX-License-Identifier: Apache-2.0

#include "script/script_value.h"

#include "core/float_text.h"

namespace zorv {

const char* ScriptTypeName(TScriptType type) {
  switch (type) {
    case TScriptType::Extended:
      return "Extended";
    case TScriptType::Integer:
      return "Integer";
    case TScriptType::String:
      return "String";
    case TScriptType::Boolean:
      return "Boolean";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

TScriptValue TScriptValue::OfInteger(std::int32_t v) {
  // The factories go through the Set methods, so Type and its member are always set together.
  TScriptValue r;
  r.SetInteger(v);
  return r;
}
TScriptValue TScriptValue::OfExtended(long double v) {
  TScriptValue r;
  r.SetExtended(v);
  return r;
}
TScriptValue TScriptValue::OfString(std::string_view v) {
  TScriptValue r;
  r.SetString(v);
  return r;
}
TScriptValue TScriptValue::OfBoolean(bool v) {
  TScriptValue r;
  r.SetBoolean(v);
  return r;
}

std::string ScriptValueToText(const TScriptValue& value) {
  switch (value.Type) {
    case TScriptType::Integer:
      // An Integer of -5 gives "-5"; an Extended is formatted by FloatToStr.
      return std::to_string(value.Integer);
    case TScriptType::Extended:
      return FloatToStr(value.Extended);
    case TScriptType::String:
      return value.String;
    case TScriptType::Boolean:
      return value.Boolean ? "True" : "False";
  }
  // Reached only for a Type outside the four enumerators.
  return {};
}

}  // namespace zorv
