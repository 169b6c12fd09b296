// SPDX-License-Identifier: Apache-2.0
// A field's value as a report script sees it, and a script's result as a field value.
#pragma once

#include "core/export.h"
#include "report/dataview/field_value.h"
#include "script/script_value.h"

namespace zorv {

// Text as String (platform text), whole numbers as Integer (Extended beyond 32 bits), other
// numbers and dates as Extended, booleans as Boolean; a null as the empty value of its type.
ZORV_API TScriptValue ScriptValueOfField(const TppFieldValue& field);

// Integer as a whole number, Extended as a double, String as text, Boolean as a boolean.
ZORV_API TppFieldValue FieldValueOfScript(const TScriptValue& value);

}  // namespace zorv
