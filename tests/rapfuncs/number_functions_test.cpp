// SPDX-License-Identifier: Apache-2.0

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/exception.h"
#include "core/float_text.h"
#include "core/gbk.h"
#include "rap_function_test_util.h"
#include "script/script_program.h"

namespace zorv::testing {
namespace {

using BigNumberTest = RapFunctionsTest;

// BigNumber keeps the sign as 负, writes 点 before the decimals, and reads the decimals digit by
// digit. In the integer part, zero runs collapse to one 零 and trailing zeros vanish (10 gives 壹拾).
// 万 above 亿 extends the integer part to 13 digits: 10^12 gives 壹万亿. -0 gives plain 零.
TEST_F(BigNumberTest, WorkedExamples) {
  struct Case {
    long double number;
    const char* result;
  };
  const Case cases[] = {
      {0, "零"},
      {0.5L, "零点伍"},
      {-0.5L, "负零点伍"},
      {0.0001L, "零点零零零壹"},
      {7, "柒"},
      {10, "壹拾"},
      {10.5L, "壹拾点伍"},
      {-3.05L, "负叁点零伍"},
      {3.14159L, "叁点壹肆壹伍玖"},
      {100, "壹佰"},
      {1001, "壹仟零壹"},
      {1234, "壹仟贰佰叁拾肆"},
      {10000, "壹万"},
      {100000, "壹拾万"},
      {101000, "壹拾万零壹仟"},
      {203000, "贰拾万零叁仟"},
      {-1234567.891L, "负壹佰贰拾叁万肆仟伍佰陆拾柒点捌玖壹"},
      {12345678, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌"},
      {100000000, "壹亿"},
      {100000001, "壹亿零壹"},
      {100001000, "壹亿零壹仟"},
      {100100000, "壹亿零壹拾万"},
      {110000000, "壹亿壹仟万"},
      {1000000000, "壹拾亿"},
      {1000010000, "壹拾亿零壹万"},
      {123456789012.5L, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰点伍"},
      {1000000000000, "壹万亿"},
      {1000100000000, "壹万零壹亿"},
      {1234567890123, "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁"},
      // Edge cases
      {-0.0L, "零"},
      {9999999999999, "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
      {0.000123456789012345L, "零点零零零壹贰叁肆伍陆柒捌玖零壹贰叁肆伍"},
      {static_cast<long double>(0.1 + 0.2), "零点叁"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatToStr(c.number));
    const std::string got = CallText("BigNumber", c.number);
    EXPECT_EQ(got, Utf8ToGbk(c.result)) << GbkToUtf8(got);
  }
}

// Exponent-form inputs get a message naming both limits and lose their sign (-1e15 shows as 1E15).
// Plain 14- or 15-digit inputs get only the integer-digit limit and keep their sign.
TEST_F(BigNumberTest, RefusesExponentFormsAndNumbersFromTenToTheThirteenth) {
  struct Case {
    long double number;
    std::string message;
  };
  // Builds the two-part message used for every exponent-form input.
  const auto Exponent = [](const char* text) {
    return std::string("BigNumber cannot write ") + text +
           ": the number must be below 10000000000000 (at most 13 integer digits), and 0 or at "
           "least 0.0001 in size";
  };
  const Case cases[] = {
      {1e15L, Exponent("1E15")},
      {-1e15L, Exponent("1E15")},
      {0.00001L, Exponent("1E-5")},
      {-0.00001L, Exponent("1E-5")},
      {std::numeric_limits<long double>::infinity(),
       "BigNumber cannot write INF: it is not a finite number"},
      {std::numeric_limits<long double>::quiet_NaN(),
       "BigNumber cannot write NAN: it is not a finite number"},
      {1e13L,
       "BigNumber cannot write 10000000000000: the number must be below 10000000000000 (at most "
       "13 integer digits)"},
      {-999999999999999.0L,
       "BigNumber cannot write -999999999999999: the number must be below 10000000000000 (at "
       "most 13 integer digits)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatToStr(c.number));
    TraParamList params = ParamsOf("BigNumber");
    params.SetParamValue(0, c.number);
    EXPECT_EQ(ErrorOf([&] { Execute("BigNumber", params); }), c.message);
    // The marker that Execute put into slot 1 shows that the refused call left the result alone.
    EXPECT_EQ(params.StringValue(1), "unwritten");
  }
}

using TrimTest = RapFunctionsTest;

// Cuts bytes 0x00 through 0x20 from both ends only. 0x7F, inner blanks and the two-byte GBK
// full-width blank survive.
TEST_F(TrimTest, RemovesBlanksAndControlCharactersAtBothEnds) {
  struct Case {
    std::string text;
    std::string result;
  };
  const Case cases[] = {
      {"  abc  ", "abc"},
      {"\t\r\n ", ""},
      {"", ""},
      {"a  b", "a  b"},
      {" \x01x y\x1F ", "x y"},
      {std::string("\0a\0", 3), "a"},
      {"\x7F", "\x7F"},
      {Utf8ToGbk("  零元  "), Utf8ToGbk("零元")},
      {Utf8ToGbk("\u3000零\u3000"), Utf8ToGbk("\u3000零\u3000")},  // full-width blank stays
      {std::string(1 << 20, ' ') + "x", "x"},
  };
  for (const Case& c : cases) {
    // Trimmed to 20 bytes so the 1 MiB input does not flood the trace.
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(TrimText(c.text), c.result);
  }
}

using RoundTest = RapFunctionsTest;

// Exact halves go toward positive infinity: 2.5 gives 3, -2.5 gives -2, and -1.25 gives -1.2.
// Negative decimal counts act as 0. 1.005 reaches 1.01 because 1.005 × 100 lands exactly on 100.5,
// while 1234.565 × 100 stays just below 123456.5.
TEST_F(RoundTest, WorkedExamples) {
  struct Case {
    long double f;
    int decimals;
    const char* result;
  };
  const Case cases[] = {
      {2.5L, 0, "3"},
      {2.4999L, 0, "2"},
      {-2.5L, 0, "-2"},
      {-0.5L, 0, "0"},
      {1.25L, 1, "1.3"},
      {-1.25L, 1, "-1.2"},
      {-1.26L, 1, "-1.3"},
      {0.125L, 2, "0.13"},
      {3.14159L, 2, "3.14"},
      {1234.5678L, -1, "1235"},
      // Edge cases
      {1234.5678L, -100, "1235"},
      {1.005L, 2, "1.01"},        // the product rounds to exactly 100.5
      {1234.565L, 2, "1234.56"},  // the product stays just below 123456.5
      {0, 9, "0"},
      {-0.0L, 2, "0"},
      {21474836.47L, 2, "21474836.47"},
      // Beyond 32 bits: 64-bit integers keep the result exact.
      {123456789.125L, 2, "123456789.13"},
      {1.23456789012345L, 10, "1.2345678901"},
      {-92233720368547.75L, 5, "-92233720368547.8"},
      {1e-10L, 18, "1E-10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatToStr(c.f) + ", " + std::to_string(c.decimals));
    EXPECT_EQ(FloatToStr(RfRound(c.f, c.decimals)), c.result);
  }
  // The result must equal the scaled integer divided by the power of ten in long double, here 13 /
  // 100.
  EXPECT_EQ(RfRound(0.13L, 2), 13.0L / 100.0L);  // the extended nearest n / m
  EXPECT_EQ(RfRound(1.5L, 1), 1.5L);
}

// 10 at 18 decimals scales to 10^19, past 2^63 − 1 ≈ 9.22E18. 2^63 itself is refused too, while
// -2^63 is accepted.
TEST_F(RoundTest, RefusesWhatHasNoSoundResult) {
  const std::string nan_text = "rfRound cannot round NAN: it is not a finite number";
  EXPECT_EQ(ErrorOf([] { RfRound(std::numeric_limits<long double>::quiet_NaN(), 2); }), nan_text);
  EXPECT_EQ(ErrorOf([] { RfRound(std::numeric_limits<long double>::infinity(), 0); }),
            "rfRound cannot round INF: it is not a finite number");
  EXPECT_EQ(ErrorOf([] { RfRound(-std::numeric_limits<long double>::infinity(), -5); }),
            "rfRound cannot round -INF: it is not a finite number");
  EXPECT_EQ(ErrorOf([] { RfRound(1.5L, 19); }),
            "rfRound cannot round to 19 decimals: at most 18 are possible");
  EXPECT_EQ(ErrorOf([] { RfRound(1.5L, std::numeric_limits<std::int32_t>::max()); }),
            "rfRound cannot round to 2147483647 decimals: at most 18 are possible");
  EXPECT_EQ(ErrorOf([] { RfRound(1e300L, 2); }),
            "rfRound cannot round 1E300 to 2 decimals: the scaled value is beyond the 64-bit "
            "integer range");
  EXPECT_EQ(ErrorOf([] { RfRound(10, 18); }),
            "rfRound cannot round 10 to 18 decimals: the scaled value is beyond the 64-bit "
            "integer range");
  EXPECT_EQ(ErrorOf([] { RfRound(std::ldexp(1.0L, 63), 0); }),
            "rfRound cannot round 9.22337203685478E18 to 0 decimals: the scaled value is "
            "beyond the 64-bit integer range");
  EXPECT_EQ(RfRound(-std::ldexp(1.0L, 63), 0), -std::ldexp(1.0L, 63));  // -2^63 fits
  TraParamList params = ParamsOf("rfRound");
  params.SetParamValue(0, 1e300L);
  params.SetParamValue(1, 2);
  // Execute presets only string result slots, so the test puts 7.0 into the extended slot to see
  // that a refusal leaves it unchanged.
  params.SetParamValue(2, 7.0L);
  EXPECT_THROW(Execute("rfRound", params), Exception);
  long double untouched;
  params.GetParamValue(2, untouched);
  EXPECT_EQ(untouched, 7.0L);
}

// A value rounded to two decimals always fits the amount functions' decimal limit.
TEST_F(RoundTest, TwoDecimalResultsPassToTheAmountFunctions) {
  // A fixed seed makes every run draw the same 2000 amounts.
  std::mt19937_64 rng(42);
  // Amounts up to 10^9 stay well inside BigAmount's 12 integer digits, so only the decimals are
  // under test.
  std::uniform_real_distribution<double> amount(0, 1e9);
  for (int i = 0; i < 2000; ++i) {
    const auto x = static_cast<long double>(amount(rng));
    SCOPED_TRACE(FloatToStr(x));
    const long double rounded = RfRound(x, 2);
    EXPECT_NO_THROW(CallText("BigAmount", rounded));
    EXPECT_NO_THROW(CallText("BigAmountZeroZip", rounded));
  }
  // The same chain through the script path: 1234.5678 rounds to 1234.57, which ends in 柒分.
  EXPECT_EQ(GbkToUtf8(EvaluateExpression("BigAmount(rfRound(1234.5678, 2))").String),
            "壹仟贰佰叁拾肆元伍角柒分");
}

}  // namespace
}  // namespace zorv::testing
