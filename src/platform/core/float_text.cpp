// SPDX-License-Identifier: Apache-2.0
// Number text of an extended value.
//
// Outline:
//   1. Decode the 80-bit value into sign, 64-bit mantissa m and binary exponent e (x = m * 2^e).
//   2. Scale by a power of ten so that floor(|x| * 10^s) has 16 digits (a 17th, when the
//      estimate of the decimal exponent was one low, is dropped exactly), computed exactly: in
//      128-bit integers while 5^s fits, by big integers otherwise.
//   3. Round those 16 digits to 15, half up, and lay the digits out in fixed or exponent form.
// The C library's printf is not used for the digits: it rounds exact binary ties to even and
// follows the locale's decimal separator.
#include "core/float_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/exception.h"

namespace zorv {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the number text expects the 80-bit extended type");

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t k10Pow15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t k10Pow16 = 10'000'000'000'000'000ULL;
constexpr std::uint64_t k10Pow17 = 100'000'000'000'000'000ULL;
constexpr int kMaxFastScale = 27;  // 5^27 < 2^63, so m * 5^s stays below 2^127

constexpr std::array<std::uint64_t, kMaxFastScale + 1> MakePowersOf5() {
  std::array<std::uint64_t, kMaxFastScale + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}
constexpr std::array<std::uint64_t, kMaxFastScale + 1> kPow5 = MakePowersOf5();

enum class TFloatKind { Zero, Finite, Infinite, NaN };

struct TDecoded {
  bool Negative = false;
  TFloatKind Kind = TFloatKind::Zero;
  std::uint64_t Mantissa = 0;  // x = Mantissa * 2^Exponent
  int Exponent = 0;
};

TDecoded Decode(long double value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  std::uint64_t mantissa;
  std::uint16_t sign_exp;
  std::memcpy(&mantissa, bytes, 8);
  std::memcpy(&sign_exp, bytes + 8, 2);
  TDecoded d;
  d.Negative = (sign_exp & 0x8000U) != 0;
  const int biased = sign_exp & 0x7FFF;
  const bool integer_bit = (mantissa >> 63) != 0;
  if (biased == 0x7FFF) {
    // Infinity has only the integer bit set; every other pattern (pseudo-infinities too) is
    // treated as not a number, as the FPU does.
    d.Kind = integer_bit && (mantissa << 1) == 0 ? TFloatKind::Infinite : TFloatKind::NaN;
    return d;
  }
  if (biased != 0 && !integer_bit) {
    d.Kind = TFloatKind::NaN;  // an unnormal: an invalid operand for the FPU
    return d;
  }
  if (mantissa == 0) return d;  // zero of either sign
  d.Kind = TFloatKind::Finite;
  d.Mantissa = mantissa;
  // Denormals (and pseudo-denormals) share the smallest normal exponent.
  d.Exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  return d;
}

// ---- Exact path: little-endian big integers of 32-bit limbs. ----
using TBig = std::vector<std::uint32_t>;

void Trim(TBig& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

void MulSmall(TBig& a, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : a) {
    std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// a * factor for factor < 2^63.
void MulWide(TBig& a, std::uint64_t factor) {
  u128 carry = 0;
  for (std::uint32_t& limb : a) {
    const u128 t = static_cast<u128>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  while (carry != 0) {
    a.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
}

void ShiftLeft(TBig& a, int bits) {
  if (a.empty() || bits <= 0) return;
  const auto words = static_cast<std::size_t>(bits / 32);
  const int rest = bits % 32;
  a.insert(a.begin(), words, 0);
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (std::size_t i = words; i < a.size(); ++i) {
      std::uint32_t limb = a[i];
      a[i] = (limb << rest) | carry;
      carry = limb >> (32 - rest);
    }
    if (carry != 0) a.push_back(carry);
  }
}

int Compare(const TBig& a, const TBig& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void Subtract(TBig& a, const TBig& b) {  // a >= b
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t t = static_cast<std::int64_t>(a[i]) - borrow -
                     (i < b.size() ? static_cast<std::int64_t>(b[i]) : 0);
    borrow = t < 0 ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(t + (borrow << 32));
  }
  Trim(a);
}

TBig FromU64(std::uint64_t v) {
  TBig a{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
  Trim(a);
  return a;
}

std::size_t BitLength(const TBig& a) {
  return a.empty() ? 0 : 32 * (a.size() - 1) + static_cast<std::size_t>(std::bit_width(a.back()));
}

// The 128 bits of a from bit `from` upwards (from may be negative: low bits are then zero).
u128 Bits128(const TBig& a, std::ptrdiff_t from) {
  u128 r = 0;
  const std::ptrdiff_t first = from < 0 ? 0 : from / 32;
  const std::ptrdiff_t last =
      std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(a.size()) - 1, (from + 127) / 32);
  for (std::ptrdiff_t j = first; j <= last; ++j) {
    const std::ptrdiff_t shift = 32 * j - from;  // where limb j's lowest bit lands
    const u128 limb = a[static_cast<std::size_t>(j)];
    if (shift >= 0) {
      r |= limb << shift;
    } else {
      r |= limb >> -shift;
    }
  }
  return r;
}

// a * q for q < 2^64.
TBig MulU64(const TBig& a, std::uint64_t q) {
  TBig lo = a;
  MulSmall(lo, static_cast<std::uint32_t>(q));
  TBig hi = a;
  MulSmall(hi, static_cast<std::uint32_t>(q >> 32));
  ShiftLeft(hi, 32);
  // lo + hi
  TBig sum(std::max(lo.size(), hi.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    std::uint64_t t = carry + (i < lo.size() ? lo[i] : 0) + (i < hi.size() ? hi[i] : 0);
    sum[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  Trim(sum);
  return sum;
}

// 5^n. Powers 5^(27 j) are made once, up to what the extended range needs (|s| below 5000),
// so that each call costs one multiplication.
TBig Pow5(int n) {
  constexpr int kSteps = 5000 / kMaxFastScale + 2;
  static const std::vector<TBig> steps = [] {
    std::vector<TBig> v;
    v.reserve(kSteps);
    TBig p{1};
    for (int j = 0; j < kSteps; ++j) {
      v.push_back(p);
      MulWide(p, kPow5[kMaxFastScale]);
    }
    return v;
  }();
  int j = n / kMaxFastScale;
  TBig p = steps[static_cast<std::size_t>(std::min(j, kSteps - 1))];
  for (; j > kSteps - 1; --j) MulWide(p, kPow5[kMaxFastScale]);
  MulWide(p, kPow5[static_cast<std::size_t>(n % kMaxFastScale)]);
  return p;
}

// floor(num / den) for a quotient below 2^64. The quotient is estimated from the leading bits
// (off by at most a few units) and settled exactly.
std::uint64_t Divide(const TBig& num, const TBig& den) {
  const auto den_bits = static_cast<std::ptrdiff_t>(BitLength(den));
  const std::ptrdiff_t from = den_bits - 64;  // den's leading 64 bits
  const u128 num_top = Bits128(num, from);
  const auto den_top = static_cast<std::uint64_t>(Bits128(den, from));
  // num / den > num_top / (den_top + 1) - 1, so this undershoots the quotient, if at all.
  u128 estimate = num_top / (static_cast<u128>(den_top) + 1);
  if (estimate > 0) --estimate;
  if (estimate >> 64 != 0) return std::numeric_limits<std::uint64_t>::max();
  auto q = static_cast<std::uint64_t>(estimate);
  TBig rest = num;
  Subtract(rest, MulU64(den, q));
  while (Compare(rest, den) >= 0) {
    Subtract(rest, den);
    if (++q == 0) return std::numeric_limits<std::uint64_t>::max();
  }
  return q;
}

// floor(m * 2^e * 10^s), or UINT64_MAX when that is 2^64 or more.
std::uint64_t ScaledExact(std::uint64_t m, int e, int s) {
  TBig num;
  TBig den;
  if (s >= 0) {
    num = MulU64(Pow5(s), m);
    den = TBig{1};
  } else {
    num = FromU64(m);
    den = Pow5(-s);
  }
  const int twos = e + s;  // 10^s = 5^s * 2^s
  if (twos >= 0) {
    ShiftLeft(num, twos);
  } else if (s >= 0) {
    // The divisor is a power of two: the quotient is num's bits from -twos upwards.
    if (static_cast<std::ptrdiff_t>(BitLength(num)) + twos > 64) {
      return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(Bits128(num, -twos));
  } else {
    ShiftLeft(den, -twos);
  }
  if (BitLength(num) > BitLength(den) + 64) return std::numeric_limits<std::uint64_t>::max();
  return Divide(num, den);
}

// floor(m * 2^e * 10^s) saturated at UINT64_MAX.
std::uint64_t Scaled(std::uint64_t m, int e, int s) {
  if (s >= 0 && s <= kMaxFastScale) {
    const u128 p = static_cast<u128>(m) * kPow5[static_cast<std::size_t>(s)];
    const int shift = e + s;
    u128 n;
    if (shift >= 0) {
      if (shift >= 64 || (p >> (128 - 64 - shift)) != 0) {
        return std::numeric_limits<std::uint64_t>::max();
      }
      n = p << shift;
    } else {
      n = -shift >= 128 ? 0 : p >> -shift;
    }
    return n >> 64 != 0 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(n);
  }
  return ScaledExact(m, e, s);
}

// The 15 rounded significant digits (trailing zeros kept) and the decimal exponent E with
// |x| = 0.d1d2...d15 * 10^E.
void RoundTo15(std::uint64_t m, int e, std::uint64_t& digits, int& exponent) {
  const int top_bit = 63 - std::countl_zero(m) + e;  // 2^top_bit <= |x| < 2^(top_bit+1)
  // floor(top_bit * log10(2)), exact enough for every extended exponent; off by one at most
  // near a power of ten, which the loop below settles.
  const auto log10_floor =
      static_cast<int>((static_cast<std::int64_t>(top_bit) * 1292913986LL) >> 32);
  // The estimate is floor(log10|x|) or one less, so |x| * 10^s has 16 or 17 digits; a 17th
  // is dropped exactly (the floor of a floor). The loop runs only if the estimate was off.
  int s = 15 - log10_floor;
  std::uint64_t n = Scaled(m, e, s);
  for (int guard = 0; guard < 4 && (n < k10Pow15 || n >= k10Pow17); ++guard) {
    s += n < k10Pow15 ? 1 : -1;
    n = Scaled(m, e, s);
  }
  std::uint64_t n16 = n;
  if (n16 >= k10Pow16) {
    n16 /= 10;
    --s;
  }
  std::uint64_t n15 = n16 / 10 + (n16 % 10 >= 5 ? 1 : 0);
  exponent = 16 - s;
  if (n15 == k10Pow15) {  // 99...9.5 carried into a new digit
    n15 /= 10;
    ++exponent;
  }
  digits = n15;
}

constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// Writes v (below 10^(2*pairs)) as exactly 2*pairs digits, two at a time.
void PutPairs(std::uint32_t v, char* out, int pairs) {
  for (int i = pairs - 1; i >= 0; --i) {
    std::memcpy(out + 2 * i, &kDigitPairs[2 * (v % 100)], 2);
    v /= 100;
  }
}

// The 15 digits of n (below 10^15), leading zeros included.
void Put15(std::uint64_t n, char* out) {
  const auto high = static_cast<std::uint32_t>(n / 100000000);  // 7 digits
  const auto low = static_cast<std::uint32_t>(n % 100000000);   // 8 digits
  out[0] = static_cast<char>('0' + high / 1000000);
  PutPairs(high % 1000000, out + 1, 3);
  PutPairs(low, out + 7, 4);
}

std::size_t PutText(char* out, const char* text) {
  std::size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return n;
}

// The C locale, made once and kept for the life of the process.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class TParse { Ok, Invalid, Overflow };

TParse ParseFloat(std::string_view text, long double& value) {
  std::size_t b = 0;
  std::size_t end = text.size();
  while (b < end && text[b] == ' ') ++b;
  while (end > b && text[end - 1] == ' ') --end;
  std::string_view t = text.substr(b, end - b);
  std::size_t i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // The digits are gathered as they are checked, for the common case below.
  std::uint64_t digits = 0;  // wraps beyond 19 digits, when it is not used
  int mantissa_digits = 0;
  int fraction_digits = 0;
  while (i < t.size() && IsDigit(t[i])) {
    digits = digits * 10 + static_cast<unsigned>(t[i++] - '0');
    ++mantissa_digits;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) {
      digits = digits * 10 + static_cast<unsigned>(t[i++] - '0');
      ++mantissa_digits;
      ++fraction_digits;
    }
  }
  if (mantissa_digits == 0) return TParse::Invalid;
  bool has_exponent = false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    has_exponent = true;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return TParse::Invalid;
  }
  if (i != t.size()) return TParse::Invalid;
  // Amounts and quantities as people write them (1234.56): at most 19 digits, no exponent. The
  // digits as an integer and the power of ten are both exact in an extended, so one division
  // gives the correctly rounded value, the same strtold gives, at a fraction of its cost.
  if (!has_exponent && mantissa_digits <= kMaxExactDecimalDigits) {
    const long double v = ExactDecimalToFloat(digits, fraction_digits);
    value = negative ? -v : v;
    return TParse::Ok;
  }
  // strtold wants a terminated text; short texts stay on the stack.
  char small[64];
  std::string large;
  const char* start;
  if (t.size() < sizeof small) {
    std::memcpy(small, t.data(), t.size());
    small[t.size()] = '\0';
    start = small;
  } else {
    large.assign(t);
    start = large.c_str();
  }
  char* stop = nullptr;
  errno = 0;
  long double v = strtold_l(start, &stop, CLocale());
  if (stop != start + t.size()) return TParse::Invalid;
  if (v == std::numeric_limits<long double>::infinity() ||
      v == -std::numeric_limits<long double>::infinity()) {
    return TParse::Overflow;
  }
  value = v;  // an underflow gives 0 or a denormal, which is the nearest value
  return TParse::Ok;
}

}  // namespace

std::size_t FloatToText(long double value, char* buffer) {
  const TDecoded d = Decode(value);
  char* out = buffer;
  switch (d.Kind) {
    case TFloatKind::Zero:
      *out = '0';
      return 1;
    case TFloatKind::NaN:
      return PutText(out, "NAN");
    case TFloatKind::Infinite:
      return PutText(out, d.Negative ? "-INF" : "INF");
    case TFloatKind::Finite:
      break;
  }
  std::uint64_t n15;
  int exponent;
  RoundTo15(d.Mantissa, d.Exponent, n15, exponent);
  char digits[15];
  Put15(n15, digits);
  int count = 15;
  while (count > 1 && digits[count - 1] == '0') --count;

  if (d.Negative) *out++ = '-';
  if (exponent > 15 || exponent < -3) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, static_cast<std::size_t>(count - 1));
      out += count - 1;
    }
    *out++ = 'E';
    int power = exponent - 1;
    if (power < 0) {
      *out++ = '-';
      power = -power;
    }
    char reversed[8];
    int n = 0;
    do {
      reversed[n++] = static_cast<char>('0' + power % 10);
      power /= 10;
    } while (power != 0);
    while (n > 0) *out++ = reversed[--n];
  } else if (exponent <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -exponent; ++i) *out++ = '0';
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    out += count;
  } else {
    for (int i = 0; i < exponent; ++i) *out++ = i < count ? digits[i] : '0';
    if (count > exponent) {
      *out++ = '.';
      std::memcpy(out, digits + exponent, static_cast<std::size_t>(count - exponent));
      out += count - exponent;
    }
  }
  return static_cast<std::size_t>(out - buffer);
}

std::string FloatToStr(long double value) {
  char buffer[kFloatTextCapacity];
  return std::string(buffer, FloatToText(value, buffer));
}

long double ExactDecimalToFloat(std::uint64_t digits, int fraction_digits) {
  static_assert(std::numeric_limits<long double>::digits >= 64, "10^19 and the digits are exact");
  static constexpr long double kPowers[kMaxExactDecimalDigits + 1] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  const long double v = static_cast<long double>(digits);
  return fraction_digits > 0 ? v / kPowers[fraction_digits] : v;
}

bool TryStrToFloat(std::string_view text, long double& value) {
  return ParseFloat(text, value) == TParse::Ok;
}

long double StrToFloat(std::string_view text) {
  long double value = 0;
  switch (ParseFloat(text, value)) {
    case TParse::Ok:
      return value;
    case TParse::Overflow:
      throw EConvertError("'" + std::string(text) +
                          "' is beyond the range of a floating point value");
    case TParse::Invalid:
      break;
  }
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace zorv
