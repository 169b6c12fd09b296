// SPDX-License-Identifier: Apache-2.0
// Values of the report language: the four types a parameter slot or a script value holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv {

// Extended is the 80-bit extended-precision type; Integer is 32-bit signed; String is 8-bit
// platform text (GBK).
enum class TScriptType : std::uint8_t { Extended, Integer, String, Boolean };

// "Extended", "Integer", "String", "Boolean".
ZORV_API const char* ScriptTypeName(TScriptType type);

// A value with its type. A plain value: copied freely; the string keeps its capacity when a
// value is reused, so evaluating into the same value again does not allocate.
struct ZORV_API TScriptValue {
  TScriptType Type = TScriptType::Integer;  // which member holds the value; Integer 0 by default
  // The value for its Type; the other members keep whatever they held last and mean nothing.
  std::int32_t Integer = 0;
  bool Boolean = false;
  long double Extended = 0;
  std::string String;  // platform text (GBK)

  // A new value of that type.
  static TScriptValue OfInteger(std::int32_t v);
  static TScriptValue OfExtended(long double v);
  static TScriptValue OfString(std::string_view v);
  static TScriptValue OfBoolean(bool v);

  // Makes this a value of that type in place (SetString reuses the string's capacity).
  void SetInteger(std::int32_t v) {
    Type = TScriptType::Integer;
    Integer = v;
  }
  void SetExtended(long double v) {
    Type = TScriptType::Extended;
    Extended = v;
  }
  void SetString(std::string_view v) {
    Type = TScriptType::String;
    String.assign(v);
  }
  void SetBoolean(bool v) {
    Type = TScriptType::Boolean;
    Boolean = v;
  }
  // True for an Integer or an Extended.
  bool IsNumber() const { return Type == TScriptType::Integer || Type == TScriptType::Extended; }
  // The numeric value as an extended; only for numbers.
  long double AsExtended() const {
    return Type == TScriptType::Integer ? static_cast<long double>(Integer) : Extended;
  }
};

// The value as text: an Integer in decimal, an Extended as its number text, a String as it
// is, a Boolean as "True" or "False".
ZORV_API std::string ScriptValueToText(const TScriptValue& value);

}  // namespace zorv
