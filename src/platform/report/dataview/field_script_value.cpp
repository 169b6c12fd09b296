// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/field_script_value.h"

#include <cstdint>
#include <limits>

namespace zorv {

// Checks the held alternative first and the declared DataType only when the value is null, so a
// filled value is converted by what it holds even if DataType says otherwise.
TScriptValue ScriptValueOfField(const TppFieldValue& field) {
  if (const auto* s = std::get_if<std::string>(&field.Value)) return TScriptValue::OfString(*s);
  // Whole numbers that fit 32 bits become Integer; wider ones fall back to Extended, e.g.
  // 3000000000 is outside int32 and comes back as Extended 3000000000.
  if (const auto* i = std::get_if<long long>(&field.Value)) {
    if (*i >= std::numeric_limits<std::int32_t>::min() &&
        *i <= std::numeric_limits<std::int32_t>::max()) {
      return TScriptValue::OfInteger(static_cast<std::int32_t>(*i));
    }
    return TScriptValue::OfExtended(static_cast<long double>(*i));
  }
  if (const auto* d = std::get_if<double>(&field.Value)) {
    return TScriptValue::OfExtended(static_cast<long double>(*d));
  }
  if (const auto* b = std::get_if<bool>(&field.Value)) return TScriptValue::OfBoolean(*b);
  // Null: the empty value of the field's type.
  switch (field.DataType) {
    case TppDataType::dtBoolean:
      return TScriptValue::OfBoolean(false);
    case TppDataType::dtInteger:
    case TppDataType::dtLargeInt:
      return TScriptValue::OfInteger(0);
    case TppDataType::dtSingle:
    case TppDataType::dtDouble:
    case TppDataType::dtCurrency:
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime:
      return TScriptValue::OfExtended(0);
    default:
      return TScriptValue::OfString("");
  }
}

// Integers widen to long long and Extended narrows to double; a Type outside these four cases
// leaves the default dtNotKnown with a null value.
TppFieldValue FieldValueOfScript(const TScriptValue& value) {
  TppFieldValue out;
  switch (value.Type) {
    case TScriptType::Integer:
      out.DataType = TppDataType::dtInteger;
      out.Value = static_cast<long long>(value.Integer);
      break;
    case TScriptType::Extended:
      out.DataType = TppDataType::dtDouble;
      out.Value = static_cast<double>(value.Extended);
      break;
    case TScriptType::String:
      out.DataType = TppDataType::dtString;
      out.Value = value.String;
      break;
    case TScriptType::Boolean:
      out.DataType = TppDataType::dtBoolean;
      out.Value = value.Boolean;
      break;
  }
  return out;
}

}  // namespace zorv
