// SPDX-License-Identifier: Apache-2.0

#include "rapfuncs/amount_digits.h"

#include "core/exception.h"

namespace zorv::rapfuncs {

namespace {
// The platform's text-to-integer conversion of one character: a digit, or the conversion error
// that names the character.
void CheckDigit(char c) {
  if (c < '0' || c > '9') {
    StrToInt(std::string_view(&c, 1));  // raises "'c' is not a valid integer value"
    throw EConvertError(Format("'%c' is not a valid integer value", c));  // not reached
  }
}
}  // namespace

TDigitParts SplitDigits(std::string_view text) {
  TDigitParts parts;
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    parts.Integer = text;
  } else {
    parts.Integer = text.substr(0, point);
    parts.Decimal = text.substr(point + 1);
  }
  for (std::size_t i = parts.Integer.size(); i-- > 0;) CheckDigit(parts.Integer[i]);
  for (char c : parts.Decimal) CheckDigit(c);
  return parts;
}

void CheckAmountLimits(const char* function, std::string_view text, const TDigitParts& parts) {
  if (parts.Integer.size() <= kMaxAmountIntegerDigits &&
      parts.Decimal.size() <= kMaxAmountDecimalDigits) {
    return;
  }
  throw Exception(
      Format("%s cannot write the amount %.*s: it takes at most 12 integer digits "
             "(below 1000000000000) and 2 decimal digits",
             function, static_cast<int>(text.size()), text.data()));
}

}  // namespace zorv::rapfuncs
