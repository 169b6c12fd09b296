#include "report/display_format.h"

#include <cmath>
#include <cstdio>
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
  std::snprintf(buffer, sizeof buffer, "%.*Lf", p.MaxDecimals, nudged);
  std::string digits(buffer);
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

std::string FormatFloat(std::string_view format, long double value) {
  if (format.empty() || !std::isfinite(value)) return FloatToStr(value);
  std::vector<std::string_view> sections = Sections(format);
  const TNumberPattern first = ParsePattern(sections[0]);
  if (sections.size() >= 3 && !sections[2].empty()) {
    // Zero as the first section would print it.
    const std::string shown = ApplyPattern(first, std::fabs(value));
    if (shown.find_first_of("123456789") == std::string::npos) {
      return ApplyPattern(ParsePattern(sections[2]), 0);
    }
  }
  if (value < 0) {
    if (sections.size() >= 2 && !sections[1].empty()) {
      return ApplyPattern(ParsePattern(sections[1]), -value);
    }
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

std::string FormatDateTimeValue(std::string_view format, TDateTime value) {
  const TDateTimeParts t = DecodeDateTime(value);
  struct TToken {
    const char* Text;
    int Value;
    int Width;
  };
  const TToken tokens[] = {
      {"yyyy", t.Year, 4}, {"yy", t.Year % 100, 2}, {"mm", t.Month, 2},  {"m", t.Month, 1},
      {"dd", t.Day, 2},    {"d", t.Day, 1},         {"hh", t.Hour, 2},   {"h", t.Hour, 1},
      {"nn", t.Minute, 2}, {"n", t.Minute, 1},      {"ss", t.Second, 2}, {"s", t.Second, 1},
  };
  const std::string lower = LowerAscii(format);
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '\'' || format[i] == '"') {
      size_t end = format.find(format[i], i + 1);
      if (end == std::string_view::npos) end = format.size();
      out.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    bool matched = false;
    for (const TToken& token : tokens) {
      if (StartsWith(lower, i, token.Text)) {
        AppendPadded(out, token.Value, token.Width);
        i += std::string_view(token.Text).size();
        matched = true;
        break;
      }
    }
    if (!matched) out += format[i++];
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
