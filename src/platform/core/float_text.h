// SPDX-License-Identifier: Apache-2.0
// The platform's number text: a floating-point value written as decimal text, and decimal text
// read back as a value.
//
// Number text (FloatToText / FloatToStr): general form with at most 15 significant digits.
// The exact binary value is rounded to 15 significant digits, the 16th digit rounding the 15th
// half up (never to even); trailing zeros are dropped. Magnitudes from 0.0001 up to, but not
// including, 10^15 after that rounding are written in fixed notation ("1234.56", "0.0001",
// "100"); every other non-zero magnitude in exponent form: the first digit, "." and the other
// digits if any, "E" and the power of ten with "-" when negative ("1E15", "1.5E-6"). A negative
// value gets a leading "-". Zero and negative zero give "0"; NaN gives "NAN", the infinities
// "INF" and "-INF". The decimal point is always ".": the process locale plays no part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv {

// Room FloatToText needs; no text is longer than this (the longest is about 24 bytes).
inline constexpr std::size_t kFloatTextCapacity = 32;

// Writes the number text of value into buffer (kFloatTextCapacity bytes at least, not
// NUL-terminated) and returns its length. Never allocates for values whose text is in fixed
// notation; exponent-form magnitudes beyond about 1e27 or below about 1e-12 take an exact
// arbitrary-precision path that does.
ZORV_API std::size_t FloatToText(long double value, char* buffer);
ZORV_API std::string FloatToStr(long double value);

// Reads decimal text as the nearest extended value (round to nearest, ties to even on the
// exact decimal value). Accepted: optional blanks, an optional sign, digits with at most one
// ".", at least one digit, and an optional exponent "E" or "e" with an optional sign and at
// least one digit, then optional blanks. Hexadecimal forms, "INF" and "NAN" are not numbers
// here. Magnitudes too small for an extended give 0 or the nearest denormal.
//
// StrToFloat raises EConvertError "'<text>' is not a valid floating point value" for any other
// text, and EConvertError "'<text>' is beyond the range of a floating point value" for a
// magnitude too large for an extended. TryStrToFloat returns false in both cases.
ZORV_API long double StrToFloat(std::string_view text);
ZORV_API bool TryStrToFloat(std::string_view text, long double& value);

// What StrToFloat gives for a plain decimal of at most kMaxExactDecimalDigits digits (no sign,
// no exponent), from the digits' value read as one integer and the count of those after the
// point: for a reader that has gone through the digits already. Both are exact in an extended,
// so one division gives the nearest value.
inline constexpr int kMaxExactDecimalDigits = 19;
ZORV_API long double ExactDecimalToFloat(std::uint64_t digits, int fraction_digits);

}  // namespace zorv
