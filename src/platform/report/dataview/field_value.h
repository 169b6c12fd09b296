// SPDX-License-Identifier: Apache-2.0
// TppFieldValue: the value of one field of a pipeline's current record. A value type.
#pragma once

#include <string>
#include <variant>

#include "core/export.h"
#include "report/report_types.h"

namespace zorv {

// One field's value with the pipeline's type for it.
struct ZORV_API TppFieldValue {
  TppDataType DataType = TppDataType::dtNotKnown;  // the field's type; dtNotKnown by default
  // Null is monostate. Text (string, char, memo) is platform text; dates and times are days
  // since 1899-12-30 with the time of day as the fraction; BLOBs are their bytes.
  std::variant<std::monostate, std::string, long long, double, bool> Value;

  // Whether Value is null (monostate), whatever DataType says.
  bool IsNull() const { return std::holds_alternative<std::monostate>(Value); }
  // The text of a text field; empty for null and for other types.
  std::string AsText() const {
    const auto* s = std::get_if<std::string>(&Value);
    return s != nullptr && IsCharacterType(DataType) ? *s : std::string();
  }
};

}  // namespace zorv
