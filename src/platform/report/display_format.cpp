// SPDX-License-Identifier: Apache-2.0

#include "report/display_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "core/exception.h"
#include "core/float_text.h"

namespace zorv {

namespace {

// Splits format into its sections at ';' outside quotes.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(format.substr(start));
  return out;
}

struct TNumberPattern {
  std::string Prefix, Suffix;  // literal text before the first and after the last placeholder
  int IntZeros = 0;            // '0's before the point
  int MinDecimals = 0;         // '0's after it
  int MaxDecimals = 0;         // '0's and '#'s after it
  bool Thousands = false;
  bool HasDigits = false;
};

TNumberPattern ParsePattern(std::string_view section) {
  TNumberPattern p;
  bool after_point = false;
  bool seen_placeholder = false;
  std::string pending;  // literals seen since the last placeholder
  char quote = 0;
  for (char c : section) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        pending += c;
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (!seen_placeholder) p.Prefix = std::move(pending);
      pending.clear();
      seen_placeholder = true;
      p.HasDigits = true;
      if (after_point) {
        ++p.MaxDecimals;
        if (c == '0') p.MinDecimals = p.MaxDecimals;
      } else if (c == '0') {
        ++p.IntZeros;
      }
    } else if (c == '.' && !after_point) {
      if (!seen_placeholder) p.Prefix = std::move(pending);
      pending.clear();
      seen_placeholder = true;
      after_point = true;
    } else if (c == ',' && !after_point) {
      p.Thousands = true;
    } else {
      pending += c;
    }
  }
  if (seen_placeholder) {
    p.Suffix = std::move(pending);
  } else {
    p.Prefix = std::move(pending);
  }
  return p;
}

// The text "%.*Lf" gives for value (not negative) with decimals decimals, without printf where
// its rounding cannot differ: the value scaled by 10^decimals is below 10^15 (so the scaling is
// off by far less than a thousandth) and not within a thousandth of a half. False otherwise.
bool FixedDigits(long double value, int decimals, std::string& out) {
  static constexpr std::uint64_t kPowers[] = {
      1,           10,           100,           1000,           10000,
      100000,      1000000,      10000000,      100000000,      1000000000,
      10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
  if (decimals < 0 || decimals >= static_cast<int>(std::size(kPowers))) return false;
  const std::uint64_t power = kPowers[decimals];
  const long double scaled = value * static_cast<long double>(power);
  if (!(scaled >= 0 && scaled < 1e15L)) return false;
  auto whole = static_cast<std::uint64_t>(scaled);
  const long double fraction = scaled - static_cast<long double>(whole);
  if (std::fabs(fraction - 0.5L) < 1e-3L) return false;
  if (fraction > 0.5L) ++whole;
  char text[40];
  char* end = std::to_chars(text, text + 20, whole / power).ptr;
  if (decimals > 0) {
    *end++ = '.';
    std::uint64_t rest = whole % power;
    for (int i = decimals; i-- > 0;) {
      end[i] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    end += decimals;
  }
  out.assign(text, end);
  return true;
}

std::string ApplyPattern(const TNumberPattern& p, long double magnitude) {
  if (!p.HasDigits) return p.Prefix + p.Suffix;
  char buffer[128];
  // %Lf rounds half to even on the binary value; nudging by a relative epsilon rounds the
  // decimal halves people write (2.675 -> 2.68) away from zero.
  const long double nudged = magnitude * (1 + 1e-15L);
  if (nudged >= 1e30L) {
    std::string text = FloatToStr(magnitude);
    return p.Prefix + text + p.Suffix;
  }
  std::string digits;
  if (!FixedDigits(nudged, p.MaxDecimals, digits)) {
    std::snprintf(buffer, sizeof buffer, "%.*Lf", p.MaxDecimals, nudged);
    digits = buffer;
  }
  std::string int_part = digits, dec_part;
  if (size_t dot = digits.find('.'); dot != std::string::npos) {
    int_part = digits.substr(0, dot);
    dec_part = digits.substr(dot + 1);
  }
  while (static_cast<int>(dec_part.size()) > p.MinDecimals && dec_part.back() == '0') {
    dec_part.pop_back();
  }
  if (int_part == "0" && p.IntZeros == 0) int_part.clear();
  while (static_cast<int>(int_part.size()) < p.IntZeros) int_part.insert(0, "0");
  if (p.Thousands && int_part.size() > 3) {
    std::string grouped;
    const size_t n = int_part.size();
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) grouped += ',';
      grouped += int_part[i];
    }
    int_part = std::move(grouped);
  }
  std::string out = p.Prefix + int_part;
  if (!dec_part.empty()) out += "." + dec_part;
  if (int_part.empty() && dec_part.empty()) out += "0";
  return out + p.Suffix;
}

bool StartsWith(std::string_view s, size_t at, std::string_view token) {
  return s.size() - at >= token.size() && s.compare(at, token.size(), token) == 0;
}

// Case-insensitive for the letters of the tokens, as formats are written both ways.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

namespace {

// A number format read once: the pattern of each section, and whether the section was written.
struct TNumberFormat {
  std::vector<TNumberPattern> Patterns;
  std::vector<bool> Written;
};

// The formats met last, read: a report prints a handful of formats over and over.
template <class T>
class TFormatCache {
 public:
  template <class Read>
  const T& Get(std::string_view format, Read read) {
    for (const TEntry& e : entries_) {
      if (e.Format == format) return e.Value;
    }
    if (entries_.size() >= kSize) entries_.erase(entries_.begin());
    entries_.push_back({std::string(format), read(format)});
    return entries_.back().Value;
  }

 private:
  static constexpr std::size_t kSize = 16;
  struct TEntry {
    std::string Format;
    T Value;
  };
  std::vector<TEntry> entries_;
};

TNumberFormat ReadNumberFormat(std::string_view format) {
  TNumberFormat f;
  for (std::string_view section : Sections(format)) {
    f.Patterns.push_back(ParsePattern(section));
    f.Written.push_back(!section.empty());
  }
  return f;
}

}  // namespace

std::string FormatFloat(std::string_view format, long double value) {
  if (format.empty() || !std::isfinite(value)) return FloatToStr(value);
  thread_local TFormatCache<TNumberFormat> cache;
  const TNumberFormat& f = cache.Get(format, ReadNumberFormat);
  const TNumberPattern& first = f.Patterns[0];
  if (f.Patterns.size() >= 3 && f.Written[2]) {
    // Zero as the first section would print it.
    const std::string shown = ApplyPattern(first, std::fabs(value));
    if (shown.find_first_of("123456789") == std::string::npos) {
      return ApplyPattern(f.Patterns[2], 0);
    }
  }
  if (value < 0) {
    if (f.Patterns.size() >= 2 && f.Written[1]) return ApplyPattern(f.Patterns[1], -value);
    std::string shown = ApplyPattern(first, -value);
    // No minus on a value that rounds to zero.
    if (shown.find_first_of("123456789") == std::string::npos) return shown;
    return "-" + shown;
  }
  return ApplyPattern(first, value);
}

namespace {
// value in decimal, padded with zeros to width characters (the minus sign counted), as printf's
// %0*d would, without its cost on a path that runs for every date of every row.
void AppendPadded(std::string& out, int value, int width) {
  char digits[16];
  int n = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0 && n < 16);
  if (value < 0) out += '-';
  for (int pad = n + (value < 0 ? 1 : 0); pad < width; ++pad) out += '0';
  while (n > 0) out += digits[--n];
}
}  // namespace

namespace {

// A date format read once: literal text, or a part of the date (its index in TDateTimeParts'
// order below) at a width.
struct TDatePiece {
  int Part = -1;  // -1 for literal text
  int Width = 0;
  std::string Literal;
};

enum { kYear, kYear2, kMonth, kDay, kHour, kMinute, kSecond };

std::vector<TDatePiece> ReadDateFormat(std::string_view format) {
  struct TToken {
    const char* Text;
    int Part;
    int Width;
  };
  static constexpr TToken kTokens[] = {
      {"yyyy", kYear, 4}, {"yy", kYear2, 2}, {"mm", kMonth, 2},  {"m", kMonth, 1},
      {"dd", kDay, 2},    {"d", kDay, 1},    {"hh", kHour, 2},   {"h", kHour, 1},
      {"nn", kMinute, 2}, {"n", kMinute, 1}, {"ss", kSecond, 2}, {"s", kSecond, 1},
  };
  const std::string lower = LowerAscii(format);
  std::vector<TDatePiece> pieces;
  auto literal = [&pieces](std::string_view text) {
    if (pieces.empty() || pieces.back().Part >= 0) pieces.emplace_back();
    pieces.back().Literal.append(text);
  };
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '\'' || format[i] == '"') {
      size_t end = format.find(format[i], i + 1);
      if (end == std::string_view::npos) end = format.size();
      literal(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    bool matched = false;
    for (const TToken& token : kTokens) {
      if (StartsWith(lower, i, token.Text)) {
        pieces.push_back({token.Part, token.Width, {}});
        i += std::string_view(token.Text).size();
        matched = true;
        break;
      }
    }
    if (!matched) literal(format.substr(i++, 1));
  }
  return pieces;
}

}  // namespace

std::string FormatDateTimeValue(std::string_view format, TDateTime value) {
  const TDateTimeParts t = DecodeDateTime(value);
  const int parts[] = {t.Year, t.Year % 100, t.Month, t.Day, t.Hour, t.Minute, t.Second};
  thread_local TFormatCache<std::vector<TDatePiece>> cache;
  std::string out;
  for (const TDatePiece& piece : cache.Get(format, ReadDateFormat)) {
    if (piece.Part < 0) {
      out += piece.Literal;
    } else {
      AppendPadded(out, parts[piece.Part], piece.Width);
    }
  }
  return out;
}

std::string FormatFieldValue(const TppFieldValue& value, std::string_view format) {
  if (value.IsNull()) return {};
  switch (value.DataType) {
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime: {
      const double* d = std::get_if<double>(&value.Value);
      if (d == nullptr) break;
      if (!format.empty()) return FormatDateTimeValue(format, *d);
      if (value.DataType == TppDataType::dtDate) return FormatDateTimeValue("yyyy-mm-dd", *d);
      if (value.DataType == TppDataType::dtTime) return FormatDateTimeValue("hh:nn:ss", *d);
      return FormatDateTimeValue("yyyy-mm-dd hh:nn:ss", *d);
    }
    case TppDataType::dtBLOB:
    case TppDataType::dtGraphic:
      return {};
    default:
      break;
  }
  if (const auto* s = std::get_if<std::string>(&value.Value)) return *s;
  if (const auto* i = std::get_if<long long>(&value.Value)) {
    return format.empty() ? std::to_string(*i) : FormatFloat(format, static_cast<long double>(*i));
  }
  if (const auto* d = std::get_if<double>(&value.Value))
    return FormatFloat(format, static_cast<long double>(*d));
  if (const auto* b = std::get_if<bool>(&value.Value)) return *b ? "True" : "False";
  return {};
}

}  // namespace zorv
