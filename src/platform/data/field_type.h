// SPDX-License-Identifier: Apache-2.0
// Data types of fields and parameters, and the values the drivers move.
#pragma once

#include <string>

#include "core/export.h"

namespace zorv {

// ftMemo is long text (SQLite TEXT/CLOB, PostgreSQL text), ftBlob binary data (BLOB, bytea);
// ftString is text of a declared size (VARCHAR(n), CHAR(n)).
enum class TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftDate,
  ftTime,
  ftDateTime,
  ftMemo,
  ftBlob
};

// The type's name as the platform spells it ("ftMemo").
ZORV_API const char* FieldTypeName(TFieldType type);

// How a value is held. Text is UTF-8 (the database's form); a blob is raw bytes; a date-time
// is a TDateTime in Float.
enum class TValueKind { vkNull, vkInteger, vkFloat, vkText, vkBlob, vkDateTime };

// One value of a row or a parameter. A value type, reused row after row so that its string
// keeps its capacity.
struct ZORV_API TDbValue {
  TValueKind Kind = TValueKind::vkNull;  // which member holds the value; null by default
  long long Int = 0;                     // vkInteger (a Boolean as 0 or 1)
  double Float = 0;                      // vkFloat, and vkDateTime as a TDateTime
  std::string Bytes;                     // vkText (UTF-8) and vkBlob

  // Makes the value null, keeping Bytes's capacity for the next row.
  void SetNull() {
    Kind = TValueKind::vkNull;
    Bytes.clear();
  }
  // True when Kind is vkNull.
  bool IsNull() const { return Kind == TValueKind::vkNull; }
};

}  // namespace zorv
