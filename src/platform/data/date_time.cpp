// SPDX-License-Identifier: Apache-2.0

#include "data/date_time.h"

#include <charconv>
#include <cmath>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {

// Gregorian leap rule: 1900 is not a leap year, 2000 is.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12 to index the table; EncodeDate checks the month before it calls here.
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
  // Adds the days already gone in this year to 365 per earlier year plus the leap days. Example
  // for 1899-12-30: py=1898 gives 692770+474-18+4=693230, plus 334 days for Jan..Nov and 29, which
  // makes 693593.
  long long days = d - 1;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  long long py = y - 1;
  return days + py * 365 + py / 4 - py / 100 + py / 400;
}

// Subtracting this makes 1899-12-30 encode as 0 and 1900-01-01 as 2.
constexpr long long kDelta = 693593;  // days from 0001-01-01 to 1899-12-30

// Peels off whole 400-year cycles (146097 days), centuries (36524), 4-year cycles (1461) and years
// (365). The min(...,3) clamps keep a cycle's final leap day in its last year. Example: n=1460
// gives y1=3 with 365 left, which is 0004-12-31.
void CivilFromDays(long long n, int& y, int& m, int& d) {
  // n: days since 0001-01-01.
  long long y400 = n / 146097;
  n %= 146097;
  long long y100 = std::min<long long>(n / 36524, 3);
  n -= y100 * 36524;
  long long y4 = n / 1461;
  n %= 1461;
  long long y1 = std::min<long long>(n / 365, 3);
  n -= y1 * 365;
  // Each count is of completed spans, so the year is one more than their sum.
  y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  m = 1;
  // Walks the months of the found year, subtracting their lengths until the rest fits.
  while (n >= DaysInMonth(y, m)) {
    n -= DaysInMonth(y, m);
    ++m;
  }
  d = static_cast<int>(n) + 1;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  // The day is checked against the month's length, so 2023-02-29 raises while 2024-02-29 passes.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw EConvertError(Format(N_("%04d-%02d-%02d is not a valid date"), year, month, day));
  }
  return static_cast<double>(DaysFromCivil(year, month, day) - kDelta);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    throw EConvertError(
        Format(N_("%02d:%02d:%02d.%03d is not a valid time"), hour, minute, second, millisecond));
  }
  // Milliseconds of the day over 86400000; 12:00 gives 43200000/86400000 = 0.5. The largest sum,
  // 86399999, fits in an int.
  return ((hour * 3600 + minute * 60 + second) * 1000 + millisecond) / 86400000.0;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  double date = EncodeDate(year, month, day);
  double time = EncodeTime(hour, minute, second, millisecond);
  // Before the epoch the fraction still counts forward within the day.
  return date < 0 ? date - time : date + time;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  TDateTimeParts p{};
  // trunc goes toward zero, so for negatives the whole part is the day and fabs gives the time.
  double whole = std::trunc(value);
  double frac = std::fabs(value - whole);
  auto ms = static_cast<long long>(std::llround(frac * 86400000.0));
  // Example: a fraction of 0.9999999999 rounds to 86400000 ms, so the day moves one further from
  // zero and the time becomes 00:00.
  if (ms >= 86400000) {  // rounded up into the next day
    ms -= 86400000;
    whole += value < 0 ? -1 : 1;
  }
  // Adding kDelta turns the TDateTime day back into days since 0001-01-01.
  CivilFromDays(static_cast<long long>(whole) + kDelta, p.Year, p.Month, p.Day);
  p.Hour = static_cast<int>(ms / 3600000);
  p.Minute = static_cast<int>(ms / 60000 % 60);
  p.Second = static_cast<int>(ms / 1000 % 60);
  p.Millisecond = static_cast<int>(ms % 1000);
  return p;
}

std::string DateTimeToIso(TDateTime value) {
  TDateTimeParts p = DecodeDateTime(value);
  if (p.Millisecond != 0) {
    return Format("%04d-%02d-%02d %02d:%02d:%02d.%03d", p.Year, p.Month, p.Day, p.Hour, p.Minute,
                  p.Second, p.Millisecond);
  }
  return Format("%04d-%02d-%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute,
                p.Second);
}

namespace {

// Each read moves the cursor only when it succeeds, so a caller can try alternatives such as
// Char(' ') || Char('T').
class TIsoReader {
 public:
  explicit TIsoReader(std::string_view s) : s_(s) {}
  bool Number(size_t digits, int& out) {
    if (pos_ + digits > s_.size()) return false;
    auto r = std::from_chars(s_.data() + pos_, s_.data() + pos_ + digits, out);
    // Requiring all the digits rejects "1a". from_chars takes a leading minus, so "-1" reads as
    // -1, which the range checks in the Encode functions reject.
    if (r.ec != std::errc() || r.ptr != s_.data() + pos_ + digits) return false;
    pos_ += digits;
    return true;
  }
  bool Char(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool AtEnd() const { return pos_ == s_.size(); }
  // Returns '\0' at the end so digit loops stop there.
  char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  size_t Pos() const { return pos_; }
  void Skip() { ++pos_; }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

// HH:MM[:SS[.fff...]]
bool ReadTime(TIsoReader& r, int& h, int& n, int& s, int& ms) {
  // Seconds and milliseconds default to 0 when omitted.
  s = ms = 0;
  if (!r.Number(2, h) || !r.Char(':') || !r.Number(2, n)) return false;
  if (r.Char(':')) {
    if (!r.Number(2, s)) return false;
    if (r.Char('.')) {
      // Digits weigh 100, 10, 1 and then 0, so ".5" gives 500 and ".123456" gives 123 (truncated,
      // not rounded).
      int scale = 100;
      bool any = false;
      while (r.Peek() >= '0' && r.Peek() <= '9') {
        ms += (r.Peek() - '0') * scale;
        scale /= 10;
        r.Skip();
        any = true;
      }
      // A dot with no digits after it fails.
      if (!any) return false;
    }
  }
  return true;
}

}  // namespace

TDateTime IsoToDateTime(std::string_view text) {
  // At most 64 bytes of the text are shown; %.*s is used because a string_view need not end in
  // NUL.
  auto fail = [&]() -> EConvertError {
    return EConvertError(Format(N_("'%.*s' is not a valid date and time"),
                                static_cast<int>(std::min<size_t>(text.size(), 64)), text.data()));
  };
  TIsoReader r(text);
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
  // A date begins with a four-digit year, so a colon at index 2 means the text is a time alone, as
  // in "12:30".
  if (text.size() >= 5 && text[2] == ':') {
    if (!ReadTime(r, h, n, s, ms) || !r.AtEnd()) throw fail();
    try {
      return EncodeTime(h, n, s, ms);
    } catch (const EConvertError&) {
      throw fail();
    }
  }
  if (!r.Number(4, y) || !r.Char('-') || !r.Number(2, m) || !r.Char('-') || !r.Number(2, d)) {
    throw fail();
  }
  if (!r.AtEnd()) {
    if (!(r.Char(' ') || r.Char('T')) || !ReadTime(r, h, n, s, ms)) throw fail();
    // A zone offset ("+08", "-05:30", "Z") is ignored: the wall-clock time is kept.
    char c = r.Peek();
    if (c == 'Z') {
      r.Skip();
    } else if (c == '+' || c == '-') {
      r.Skip();
      while (!r.AtEnd() && ((r.Peek() >= '0' && r.Peek() <= '9') || r.Peek() == ':')) r.Skip();
    }
    // Anything else after the time fails, e.g. "2024-01-01 10:00 x".
    if (!r.AtEnd()) throw fail();
  }
  try {
    // A date alone encodes at midnight, because h, n, s and ms are still 0.
    return EncodeDateTime(y, m, d, h, n, s, ms);
  } catch (const EConvertError&) {
    throw fail();
  }
}

}  // namespace zorv
