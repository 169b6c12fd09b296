// SPDX-License-Identifier: Apache-2.0

#include "report/devices/csv_values.h"

#include <cmath>

#include "core/exception.h"
#include "core/float_text.h"
#include "data/date_time.h"
#include "report/display_format.h"

namespace zorv {

namespace {

// The decimal placeholders of the format's first section ("00", "0#"), quoted text skipped.
std::string DecimalPlaces(std::string_view format) {
  // quote holds the quote character while inside quoted text and zero outside it. Example:
  // "#,##0.00;(#,##0.00)" gives "00", and "0.0'x'" gives "0".
  char quote = 0;
  bool after_point = false;
  std::string places;
  for (char c : format) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      // A ';' starts the next section, so only the first section's decimals count.
      break;
    } else if (c == '.' && !after_point) {
      after_point = true;
    } else if (after_point && (c == '0' || c == '#')) {
      places += c;
    }
  }
  return places;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign, digits with at most one '.', at least one digit, an optional exponent.
bool IsPlainNumber(std::string_view text) {
  // Examples: "-12.5", "+3" and "1e5" pass. "-" and "." fail for lack of a digit, "1e" fails for
  // lack of exponent digits, and "-12abc" fails because the scan stops before the end.
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

}  // namespace

std::string CsvNumberText(double value, std::string_view display_format) {
  // Negative zero compares equal to 0, so this assignment turns -0.0 into +0.0.
  if (value == 0) value = 0;  // no "-0"
  // Infinite and NaN values ignore the format and take the plain number text.
  if (display_format.empty() || !std::isfinite(value)) {
    return FloatToStr(static_cast<long double>(value));
  }
  const std::string places = DecimalPlaces(display_format);
  // Example: "#,##0.00" gives places "00" and plain "0.00", so 1234.567 becomes "1234.57", with no
  // separators.
  const std::string plain = places.empty() ? "0" : "0." + places;
  std::string text = FormatFloat(plain, static_cast<long double>(value));
  // Example: -0.004 with "0.00" formats as "-0.00". Only '0' and '.' follow the sign, so the sign
  // is dropped.
  if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);  // a negative value rounded to zero
  }
  return text;
}

std::string CsvDateText(double value, TppCellKind kind) {
  // The date is the first 10 characters and the time everything after the blank at index 10.
  const std::string iso = DateTimeToIso(value);  // "YYYY-MM-DD HH:MM:SS[.mmm]"
  switch (kind) {
    case TppCellKind::ckDate:
      return iso.substr(0, 10);
    case TppCellKind::ckTime:
      return iso.substr(11);
    default:
      // A date-time at midnight is a date (a database's date column often reads as one).
      return iso.ends_with(" 00:00:00") ? iso.substr(0, 10) : iso;
  }
}

bool StartsLikeAFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text[0]) {
    case '=':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '+':
    case '-':
      // A sign that starts a plain number, as in "-12.5", is not marked; "-A1" or a lone "+" is.
      return !IsPlainNumber(text);
    default:
      return false;
  }
}

std::string CsvFieldText(const TppPrintedCell& cell, bool raw) {
  switch (cell.Kind) {
    case TppCellKind::ckNumber:
      return CsvNumberText(cell.Number, cell.DisplayFormat);
    case TppCellKind::ckDate:
    case TppCellKind::ckTime:
    case TppCellKind::ckDateTime:
      return CsvDateText(cell.Number, cell.Kind);
    case TppCellKind::ckText:
      break;
  }
  // Only text cells reach here; numbers and dates are never given an apostrophe.
  if (!raw && StartsLikeAFormula(cell.Text)) return "'" + cell.Text;
  return cell.Text;
}

}  // namespace zorv
