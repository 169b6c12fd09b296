// SPDX-License-Identifier: Apache-2.0

#include "core/float_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "core/exception.h"

namespace zorv {
namespace {

struct TextCase {
  long double value;
  const char* text;
};

TEST(FloatTextTest, WritesGeneralFormWithFifteenDigits) {
  const TextCase cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {10.0L, "10"},
      {0.5L, "0.5"},
      {1234.5L, "1234.5"},
      {-2.5L, "-2.5"},
      {100.0L, "100"},
      {1234.56L, "1234.56"},
      {0.05L, "0.05"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {0.0000015L, "1.5E-6"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},
      {-1e15L, "-1E15"},
      {999999999999999.0L, "999999999999999"},
      {999999999999999.5L, "1E15"},  // the carry raises the exponent
      {0.000099999999999999999L, "0.0001"},
      {1e300L, "1E300"},
      {-1.5e-300L, "-1.5E-300"},
      {1.0L / 3.0L, "0.333333333333333"},
      {2.0L / 3.0L, "0.666666666666667"},
      {123456.7890123456789L, "123456.789012346"},
      {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
      {std::numeric_limits<long double>::min(), "3.36210314311209E-4932"},
      {std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
      {static_cast<long double>(std::numeric_limits<double>::denorm_min()),
       "4.94065645841247E-324"},
      {std::numeric_limits<long double>::infinity(), "INF"},
      {-std::numeric_limits<long double>::infinity(), "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value), c.text);
  }
}

TEST(FloatTextTest, HidesRepresentationErrors) {
  EXPECT_EQ(FloatToStr(static_cast<long double>(0.1 + 0.2)), "0.3");
  EXPECT_EQ(FloatToStr(0.1L + 0.2L), "0.3");
  EXPECT_EQ(FloatToStr(1234.55999999999995L), "1234.56");
  EXPECT_EQ(FloatToStr(static_cast<long double>(1234.56)),
            "1234.56");  // the double nearest 1234.56
  EXPECT_EQ(FloatToStr(static_cast<long double>(0.1f)), "0.100000001490116");
}

// Values whose 16th significant digit is an exact 5 with nothing after it: the number text
// rounds them up, where printf rounds the binary tie to even.
TEST(FloatTextTest, RoundsExactTiesHalfUpUnlikePrintf) {
  const TextCase cases[] = {
      {123456789012344.5L, "123456789012345"},
      {100000000000000.5L, "100000000000001"},
      {-100000000000000.5L, "-100000000000001"},
      {12345678901234.25L, "12345678901234.3"},
      {1.125L, "1.125"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value), c.text);
  }
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.15Lg", 123456789012344.5L);
  EXPECT_STREQ(printed, "123456789012344");  // what the C library makes of the same tie
}

// The first 16 significant digits (truncated) and the exponent, from printf's exact digits,
// rounded half up as the number text must. Independent of FloatToText.
std::string Reference(long double x) {
  if (x == 0) return "0";
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.59Le", std::fabs(x));  // d.ddd...e+XX, 60 digits
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 59);
  const int exp10 = std::atoi(std::strchr(buf, 'e') + 1) + 1;  // |x| = 0.digits * 10^exp10
  unsigned long long n16 = std::stoull(digits.substr(0, 16));
  unsigned long long n15 = n16 / 10 + (n16 % 10 >= 5 ? 1 : 0);
  int e = exp10;
  if (n15 == 1000000000000000ULL) {
    n15 /= 10;
    ++e;
  }
  std::string d = std::to_string(n15);
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string out = x < 0 ? "-" : "";
  if (e > 15 || e < -3) {
    out += d[0];
    if (d.size() > 1) {
      out += '.';
      out += d.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  } else if (e <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-e), '0');
    out += d;
  } else {
    std::string whole = d.size() >= static_cast<std::size_t>(e)
                            ? d.substr(0, static_cast<std::size_t>(e))
                            : d + std::string(static_cast<std::size_t>(e) - d.size(), '0');
    out += whole;
    if (d.size() > static_cast<std::size_t>(e)) {
      out += '.';
      out += d.substr(static_cast<std::size_t>(e));
    }
  }
  return out;
}

TEST(FloatTextTest, MatchesExactDigitsAcrossTheWholeRange) {
  std::mt19937_64 rng(20240601);
  auto check = [](long double x) {
    const std::string expected = Reference(x);
    const std::string actual = FloatToStr(x);
    if (expected != actual) {
      ADD_FAILURE() << "value " << std::scientific << static_cast<double>(x) << " expected "
                    << expected << " got " << actual;
      return false;
    }
    return true;
  };
  int failures = 0;
  // Random extended values over every exponent, denormals included.
  for (int i = 0; i < 10000 && failures < 5; ++i) {
    std::uint64_t mantissa = rng() | (std::uint64_t{1} << 63);
    auto biased = static_cast<std::uint16_t>(rng() % 0x7FFF);
    if (biased == 0) mantissa &= ~(std::uint64_t{1} << 63);
    if (mantissa == 0) continue;
    if (rng() & 1) biased = static_cast<std::uint16_t>(biased | 0x8000);
    long double x = 0;
    std::memcpy(&x, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &biased, 2);
    if (!check(x)) ++failures;
  }
  // Amounts where the functions work: fixed notation, many with 15 or more digits.
  std::uniform_real_distribution<double> exponent(-4.5, 15.2);
  for (int i = 0; i < 20000 && failures < 5; ++i) {
    long double x = std::pow(10.0L, static_cast<long double>(exponent(rng)));
    if (!check(x)) ++failures;
    if (!check(std::round(x * 100) / 100)) ++failures;
  }
}

TEST(FloatTextTest, DecimalTextsOfFifteenDigitsRoundTrip) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // digits d1..dk (k <= 15) with the point somewhere inside the fixed-notation range
    const int k = 1 + static_cast<int>(rng() % 15);
    std::string digits = std::to_string(1 + rng() % 9);
    for (int j = 1; j < k; ++j) digits += static_cast<char>('0' + rng() % 10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int e = -3 + static_cast<int>(rng() % 19);  // 0.d * 10^e, e in -3..15
    std::string text;
    if (e <= 0) {
      text = "0." + std::string(static_cast<std::size_t>(-e), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= e) {
      text = digits + std::string(static_cast<std::size_t>(e) - digits.size(), '0');
    } else {
      text = digits.substr(0, static_cast<std::size_t>(e)) + "." +
             digits.substr(static_cast<std::size_t>(e));
    }
    SCOPED_TRACE(text);
    ASSERT_EQ(FloatToStr(StrToFloat(text)), text);
    ASSERT_EQ(FloatToStr(-StrToFloat(text)), "-" + text);
  }
}

TEST(FloatTextTest, ReadsNearestValueAndRefusesWhatIsNoNumber) {
  EXPECT_EQ(StrToFloat("1.5"), 1.5L);
  EXPECT_EQ(StrToFloat(" -2.5E3 "), -2500.0L);
  EXPECT_EQ(StrToFloat("1234.56"), 1234.56L);
  EXPECT_EQ(StrToFloat(".5"), 0.5L);
  EXPECT_EQ(StrToFloat("5."), 5.0L);
  EXPECT_EQ(StrToFloat("0.1"), 0.1L);  // nearest extended, not the nearest double
  EXPECT_EQ(StrToFloat("1e-5000"), 0.0L);
  EXPECT_EQ(StrToFloat("3.64519953188247E-4951"), std::numeric_limits<long double>::denorm_min());
  EXPECT_EQ(StrToFloat(std::string(5000, '1') + "E-4990"),
            StrToFloat("1111111111.11111111111111111111111"));

  for (const char* bad :
       {"", " ", "abc", "1,5", "1.5.3", "0x10", "INF", "nan", "1E", "E5", "--1", "1 2", "."}) {
    SCOPED_TRACE(bad);
    try {
      StrToFloat(bad);
      FAIL();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(bad) + "' is not a valid floating point value");
    }
  }
  try {
    StrToFloat("1E99999");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1E99999' is beyond the range of a floating point value");
  }
}

// Short plain decimals (up to 19 digits, no exponent) take a quicker road than strtold: it
// must give the very same value, for every length and place of the point.
TEST(FloatTextTest, ShortDecimalsReadExactlyAsStrtold) {
  std::mt19937_64 random(17);
  for (int n = 0; n < 20000; ++n) {
    const int length = 1 + static_cast<int>(random() % 20);
    std::string text = random() % 4 == 0 ? "-" : "";
    for (int d = 0; d < length; ++d) text += static_cast<char>('0' + random() % 10);
    text.insert(text.size() - random() % (static_cast<unsigned>(length) + 1), ".");
    SCOPED_TRACE(text);
    const long double expected = std::strtold(text.c_str(), nullptr);
    const long double read = StrToFloat(text);
    EXPECT_EQ(std::memcmp(&read, &expected, 10), 0);  // sign of zero included
  }
}

// Puts the process into a locale whose decimal separator is a comma for as long as it lives,
// generating one with localedef into a private folder when none is installed.
class CommaLocale {
 public:
  CommaLocale() {
    ok_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!ok_ && std::system("command -v localedef >/dev/null 2>&1") == 0) {
      char dir[] = "/tmp/zorv-locale-XXXXXX";
      if (mkdtemp(dir) != nullptr) {
        dir_ = dir;
        const std::string cmd =
            "localedef -i de_DE -f UTF-8 " + dir_ + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
          setenv("LOCPATH", dir_.c_str(), 1);
          ok_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
      }
    }
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
  std::string dir_;
};

TEST(FloatTextTest, CommaLocaleChangesNothing) {
  CommaLocale locale;
  if (!locale.Ok()) GTEST_SKIP() << "no comma-decimal locale available";
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  ASSERT_STREQ(printed, "1,5");  // the locale is really in force
  EXPECT_EQ(FloatToStr(1234.5L), "1234.5");
  EXPECT_EQ(FloatToStr(-0.0000015L), "-1.5E-6");
  EXPECT_EQ(StrToFloat("1234.5"), 1234.5L);
  EXPECT_THROW(StrToFloat("1234,5"), EConvertError);
}

}  // namespace
}  // namespace zorv
