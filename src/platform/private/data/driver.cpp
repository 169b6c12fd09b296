// SPDX-License-Identifier: Apache-2.0

#include "data/driver.h"

#include "data/field_type.h"

namespace zorv {

// Each embedded double quote is doubled, so a"b becomes "a""b", and an empty name gives a pair of
// quotes.
std::string QuoteIdentifier(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out.push_back('"');
  for (char c : name) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Each enumerator maps to its own spelling; the return after the switch covers any value outside
// the listed enumerators.
const char* FieldTypeName(TFieldType type) {
  switch (type) {
    case TFieldType::ftUnknown:
      return "ftUnknown";
    case TFieldType::ftString:
      return "ftString";
    case TFieldType::ftSmallint:
      return "ftSmallint";
    case TFieldType::ftInteger:
      return "ftInteger";
    case TFieldType::ftLargeint:
      return "ftLargeint";
    case TFieldType::ftBoolean:
      return "ftBoolean";
    case TFieldType::ftFloat:
      return "ftFloat";
    case TFieldType::ftDate:
      return "ftDate";
    case TFieldType::ftTime:
      return "ftTime";
    case TFieldType::ftDateTime:
      return "ftDateTime";
    case TFieldType::ftMemo:
      return "ftMemo";
    case TFieldType::ftBlob:
      return "ftBlob";
  }
  return "ftUnknown";
}

}  // namespace zorv
