// SPDX-License-Identifier: Apache-2.0
// What the amount and number functions share: the GBK characters they write, and the digits
// of a value's number text.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/float_text.h"

namespace zorv::rapfuncs {

// Each character is two GBK bytes.
inline constexpr std::string_view kCapitalDigits[10] = {
    "\xC1\xE3", "\xD2\xBC", "\xB7\xA1", "\xC8\xFE", "\xCB\xC1",   // 零壹贰叁肆
    "\xCE\xE9", "\xC2\xBD", "\xC6\xE2", "\xB0\xC6", "\xBE\xC1"};  // 伍陆柒捌玖
// Unit after an integer digit, by its position counted from the units digit.
inline constexpr std::string_view kIntegerUnits[12] = {
    "\xD4\xAA", "\xCA\xB0", "\xB0\xDB", "\xC7\xAA",   // 元拾佰仟
    "\xCD\xF2", "\xCA\xB0", "\xB0\xDB", "\xC7\xAA",   // 万拾佰仟
    "\xD2\xDA", "\xCA\xB0", "\xB0\xDB", "\xC7\xAA"};  // 亿拾佰仟
// Unit after a decimal digit, by its position after the point.
inline constexpr std::string_view kDecimalUnits[2] = {"\xBD\xC7", "\xB7\xD6"};  // 角分
inline constexpr std::string_view kZheng = "\xD5\xFB";                          // 整
inline constexpr std::string_view kZero = "\xC1\xE3";                           // 零
inline constexpr std::string_view kYuan = "\xD4\xAA";                           // 元
inline constexpr std::string_view kTen = "\xCA\xB0";                            // 拾
inline constexpr std::string_view kHundred = "\xB0\xDB";                        // 佰
inline constexpr std::string_view kThousand = "\xC7\xAA";                       // 仟
inline constexpr std::string_view kWan = "\xCD\xF2";                            // 万
inline constexpr std::string_view kYi = "\xD2\xDA";                             // 亿
inline constexpr std::string_view kMinus = "\xB8\xBA";                          // 负
inline constexpr std::string_view kPoint = "\xB5\xE3";                          // 点

// The number text of a value, held without allocating.
class TNumberText {
 public:
  explicit TNumberText(long double value) : length_(FloatToText(value, buffer_)) {}
  std::string_view Text() const { return {buffer_, length_}; }

 private:
  char buffer_[kFloatTextCapacity];
  std::size_t length_;
};

// A number text split at its first ".": the integer part before it, the decimal part after it
// (empty without a point).
struct TDigitParts {
  std::string_view Integer;
  std::string_view Decimal;
};

// Splits text and checks that both parts hold only digits. A text that is not plain digits
// (NAN, INF, or the exponent form of magnitudes from 10^15 and of those below 0.0001) raises
// EConvertError "<what> <text>: <limit>" (what: "BigAmount cannot write the amount"; limit:
// what the function takes), or "<what> <text>: it is not a finite number".
TDigitParts SplitDigits(std::string_view text, std::string_view what, std::string_view limit);

// What the capital amounts take, for messages.
inline constexpr std::string_view kAmountLimit =
    "it takes at most 12 integer digits (below 1000000000000) and 2 decimal digits";

// The unit tables of the capital amounts reach 12 integer digits (amounts below 10^12) and 2
// decimal digits.
inline constexpr std::size_t kMaxAmountIntegerDigits = 12;
inline constexpr std::size_t kMaxAmountDecimalDigits = 2;

// Raises Exception naming the function, the amount's number text and the limit when the
// digits do not fit the unit tables.
void CheckAmountLimits(const char* function, std::string_view text, const TDigitParts& parts);

// The value of a digit character that SplitDigits has checked.
inline int DigitOf(char c) { return c - '0'; }

}  // namespace zorv::rapfuncs
