// SPDX-License-Identifier: Apache-2.0

#include "core/exception.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

namespace zorv {

Exception::~Exception() = default;
ZORV_IMPLEMENT_EXCEPTION(EConvertError);
ZORV_IMPLEMENT_EXCEPTION(EFilerError);
ZORV_IMPLEMENT_EXCEPTION(EReadError);
ZORV_IMPLEMENT_EXCEPTION(EClassNotFound);
ZORV_IMPLEMENT_EXCEPTION(EListError);
ZORV_IMPLEMENT_EXCEPTION(EComponentError);
ZORV_IMPLEMENT_EXCEPTION(EPropertyError);
ZORV_IMPLEMENT_EXCEPTION(EInvalidOperation);
ZORV_IMPLEMENT_EXCEPTION(EAbort);

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // A null buffer only measures the length. The copy is needed because this call uses up the
  // argument list that the second call reads again.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  // Zero, or a negative result for an encoding error, leaves the result empty.
  if (n > 0) {
    out.resize(static_cast<size_t>(n));
    // The size passed counts the terminating null, which vsnprintf writes into the byte after the
    // string's characters.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

namespace {
[[noreturn]] void NotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

bool ParseInteger(std::string_view text, long long min, long long max, long long& out) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned base = 10;
  // Hex digits follow a $ or 0x prefix; a bare sign, a prefix with no digits, or empty text
  // returns false at the next check.
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return false;
  // Accumulate as a negative magnitude so that the minimum value fits.
  unsigned long long magnitude = 0;
  // The largest magnitude allowed: 2147483648 for a negative int and 2147483647 for a positive
  // one, found without overflowing min.
  const unsigned long long limit = negative ? static_cast<unsigned long long>(-(min + 1)) + 1
                                            : static_cast<unsigned long long>(max);
  for (; i < text.size(); ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    // Refuses before the multiply can pass limit: for 2147483648 as an int, 214748364 >
    // (2147483647 - 8) / 10 = 214748363, so it fails, while -2147483648 passes.
    if (magnitude > (limit - digit) / base) return false;
    magnitude = magnitude * base + digit;
  }
  // Built from magnitude - 1, so the minimum's magnitude is never cast to long long on its own.
  out = negative ? (magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1)
                 : static_cast<long long>(magnitude);
  return true;
}
}  // namespace

int StrToInt(std::string_view text) {
  long long v;
  if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
    NotAnInteger(text);
  }
  return static_cast<int>(v);
}

int StrToIntDef(std::string_view text, int def) {
  long long v;
  return ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)
             ? static_cast<int>(v)
             : def;
}

long long StrToInt64(std::string_view text) {
  long long v;
  if (!ParseInteger(text, std::numeric_limits<long long>::min(),
                    std::numeric_limits<long long>::max(), v)) {
    NotAnInteger(text);
  }
  return v;
}

}  // namespace zorv
