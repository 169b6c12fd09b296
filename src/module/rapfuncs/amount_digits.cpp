// SPDX-License-Identifier: Apache-2.0

#include "rapfuncs/amount_digits.h"

#include <algorithm>
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv::rapfuncs {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Splits at the first '.', so "123.45" gives Integer "123" and Decimal "45", and a text without a
// point gives an empty Decimal. An empty part passes the digit test, because all_of over nothing
// is true.
TDigitParts SplitDigits(std::string_view text, std::string_view what, std::string_view limit) {
  TDigitParts parts;
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    parts.Integer = text;
  } else {
    parts.Integer = text.substr(0, point);
    parts.Decimal = text.substr(point + 1);
  }
  const bool plain = std::all_of(parts.Integer.begin(), parts.Integer.end(), IsDigit) &&
                     std::all_of(parts.Decimal.begin(), parts.Decimal.end(), IsDigit);
  if (!plain) {
    // Only NAN, INF and the exponent form hold other characters; no digit of theirs is read.
    const bool finite = text.find('N') == std::string_view::npos;
    throw EConvertError(std::string(what) + " " + std::string(text) + ": " +
                        (finite ? std::string(limit) : std::string("it is not a finite number")));
  }
  return parts;
}

void CheckAmountLimits(const char* function, std::string_view text, const TDigitParts& parts) {
  // For example, "1000000000000" has 13 integer digits and "0.125" has 3 decimal digits, so either
  // one raises.
  if (parts.Integer.size() <= kMaxAmountIntegerDigits &&
      parts.Decimal.size() <= kMaxAmountDecimalDigits) {
    return;
  }
  // The %.*s conversions carry explicit lengths because a string_view need not end in a NUL.
  throw Exception(Format(N_("%s cannot write the amount %.*s: %.*s"), function,
                         static_cast<int>(text.size()), text.data(),
                         static_cast<int>(kAmountLimit.size()), kAmountLimit.data()));
}

}  // namespace zorv::rapfuncs
