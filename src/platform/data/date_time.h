// SPDX-License-Identifier: Apache-2.0
// TDateTime: the platform's date-time value, a double counting days since 1899-12-30, the
// fraction being the time of day. Databases store it as ISO text (SQLite) or timestamp
// (PostgreSQL); these helpers convert at that edge.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv {

// Days since 1899-12-30 with the time of day as the fraction (0.5 is noon); negative before.
using TDateTime = double;

// Raise EConvertError naming the values when they are not a valid date or time.
ZORV_API TDateTime EncodeDate(int year, int month, int day);
ZORV_API TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
ZORV_API TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond);

// A TDateTime taken apart into its calendar date and time of day.
struct ZORV_API TDateTimeParts {
  int Year,         // e.g. 2024; the Gregorian calendar throughout, before 1582 too
      Month,        // 1..12
      Day,          // 1..31
      Hour,         // 0..23
      Minute,       // 0..59
      Second,       // 0..59
      Millisecond;  // 0..999
};
// value's date and time, rounded to the nearest millisecond (into the next day when it rounds
// up to midnight).
ZORV_API TDateTimeParts DecodeDateTime(TDateTime value);

// "YYYY-MM-DD HH:MM:SS", with ".mmm" when the milliseconds are not zero.
ZORV_API std::string DateTimeToIso(TDateTime value);
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (a 'T' in place of the blank too; a
// trailing time-zone offset is ignored) and "HH:MM[:SS[.fff]]" (a time of day alone).
// Raises EConvertError("'<text>' is not a valid date and time") otherwise.
ZORV_API TDateTime IsoToDateTime(std::string_view text);

}  // namespace zorv
