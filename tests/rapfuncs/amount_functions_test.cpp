// SPDX-License-Identifier: Apache-2.0

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/exception.h"
#include "core/float_text.h"
#include "core/gbk.h"
#include "rap_function_test_util.h"

namespace zorv::testing {
namespace {

// One table row: the amount passed in and the text expected back, written in UTF-8 so the table
// stays readable.
struct AmountCase {
  long double amount;
  const char* result;  // UTF-8
};

// Runs each row through CallText and compares the GBK result with the row's UTF-8 text converted
// to GBK. On a mismatch, the result is streamed back as UTF-8 so the failure can be read.
void CheckTable(const char* function, std::initializer_list<AmountCase> cases) {
  for (const AmountCase& c : cases) {
    // Labels any failure with the call, for example "BigAmount(1234.56)", since one table holds
    // many rows.
    SCOPED_TRACE(std::string(function) + "(" + FloatToStr(c.amount) + ")");
    const std::string got = CallText(function, c.amount);
    EXPECT_EQ(got, Utf8ToGbk(c.result)) << GbkToUtf8(got);
  }
}

using BigAmountTest = RapFunctionsTest;

// BigAmount drops the sign and writes every digit with its unit down from the highest one, zeros
// included. 100 gives 壹佰零拾零元整. 整 ends the text only when the fen digit is zero: 0.5 gives 零元伍角整,
// but 0.05 gives 零元零角伍分.
TEST_F(BigAmountTest, WorkedExamples) {
  CheckTable("BigAmount", {{0, "零元整"},
                           {1, "壹元整"},
                           {0.5L, "零元伍角整"},
                           {0.05L, "零元零角伍分"},
                           {10, "壹拾零元整"},
                           {10.5L, "壹拾零元伍角整"},
                           {-3.2L, "叁元贰角整"},
                           {100, "壹佰零拾零元整"},
                           {1234.56L, "壹仟贰佰叁拾肆元伍角陆分"},
                           {100000001, "壹亿零仟零佰零拾零万零仟零佰零拾壹元整"},
                           {123456789012, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零佰壹拾贰元整"}});
}

// Inputs that miss the intended cents by a binary fraction still come out at those cents.
// 1234.55999999999995, the double nearest 1234.56 and 0.1 + 0.2 all land on the written cents
// rather than one below.
TEST_F(BigAmountTest, EdgeCases) {
  CheckTable("BigAmount",
             {{-0.0L, "零元整"},
              {-1234.56L, "壹仟贰佰叁拾肆元伍角陆分"},
              {999999999999.99L, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
              {10000, "壹万零仟零佰零拾零元整"},
              {1234.55999999999995L, "壹仟贰佰叁拾肆元伍角陆分"},
              {static_cast<long double>(1234.56),
               "壹仟贰佰叁拾肆元伍角陆分"},  // the double nearest 1234.56
              {static_cast<long double>(0.1 + 0.2), "零元叁角整"},
              {0.0001L * 100, "零元零角壹分"}});
}

// Amounts in exponent form or not finite stop with a conversion error naming the function, the
// amount and what it takes; amounts beyond the tables name the amount and the limit. Either way
// the result slot is not written.
TEST_F(BigAmountTest, RefusesWhatTheTablesCannotWrite) {
  // The amount, the text the message shows for it, and the reason after the colon.
  struct ErrorCase {
    long double amount;
    const char* text;
    const char* why;
  };
  const long double inf = std::numeric_limits<long double>::infinity();
  // The shared reason for every finite amount whose text form carries an exponent.
  const char* const limit =
      "it takes at most 12 integer digits (below 1000000000000) and 2 decimal digits";
  // The message shows the amount without its sign: -1.5e20 appears as 1.5E20 and -inf as INF.
  const ErrorCase conversion[] = {
      {1e15L, "1E15", limit},
      {1e300L, "1E300", limit},
      {-1.5e20L, "1.5E20", limit},
      {0.00001L, "1E-5", limit},
      {0.0000015L, "1.5E-6", limit},
      {inf, "INF", "it is not a finite number"},
      {-inf, "INF", "it is not a finite number"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN", "it is not a finite number"},
  };
  // Both amount functions must refuse the same inputs with the same message shape, differing only
  // in the function name.
  for (const char* function : {"BigAmount", "BigAmountZeroZip"}) {
    for (const ErrorCase& c : conversion) {
      SCOPED_TRACE(std::string(function) + "(" + FloatToStr(c.amount) + ")");
      // The parameter list is built here instead of through CallText so its result slot can still
      // be read after the throw.
      TraParamList params = ParamsOf(function);
      params.SetParamValue(0, c.amount);
      try {
        Execute(function, params);
        // Reached only when Execute returns normally.
        ADD_FAILURE() << "no error";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(),
                  std::string(function) + " cannot write the amount " + c.text + ": " + c.why);
      }
      // Execute put the marker into slot 1 before the call, so still finding it proves the refused
      // call wrote nothing.
      EXPECT_EQ(params.StringValue(1), "unwritten");
    }
    // Plain-notation amounts past the limits: 13 integer digits, three decimals (0.125, 1.001), or
    // a nonzero value below one fen (-0.0001). The expected text uses the absolute value, so
    // -0.0001 is shown as 0.0001.
    for (long double amount : {1234567890123.0L, 999999999999999.0L, 0.125L, 1.001L, -0.0001L}) {
      SCOPED_TRACE(std::string(function) + "(" + FloatToStr(amount) + ")");
      EXPECT_EQ(ErrorOf([&] { CallText(function, amount); }),
                std::string(function) + " cannot write the amount " +
                    FloatToStr(std::fabs(amount)) +
                    ": it takes at most 12 integer digits (below 1000000000000) and 2 decimal "
                    "digits");
    }
  }
}

using BigAmountZeroZipTest = RapFunctionsTest;

// Runs of zeros collapse to a single 零, and a zero integer part is left out (0 gives 元整). The
// exact output still varies between neighbours, such as 10000 giving 壹万元整 but 100000 giving
// 壹拾万零元整. Any change to the zero handling has to reproduce every row.
TEST_F(BigAmountZeroZipTest, WorkedExamples) {
  CheckTable("BigAmountZeroZip",
             {{0, "元整"},
              {0.5L, "元伍角整"},
              {0.05L, "元零角伍分"},
              {1, "壹元整"},
              {10, "壹拾元整"},
              {10.5L, "壹拾元伍角整"},
              {20.3L, "贰拾元叁角整"},
              {1.05L, "壹元零角伍分"},
              {100, "壹佰元整"},
              {101, "壹佰零壹元整"},
              {1001, "壹仟零壹元整"},
              {1234.56L, "壹仟贰佰叁拾肆元伍角陆分"},
              {10000, "壹万元整"},
              {10001, "壹万零壹元整"},
              {10100, "壹万零壹佰元整"},
              {12000.5L, "壹万贰仟元伍角整"},
              {30000.08L, "叁万元零角捌分"},
              {100000, "壹拾万零元整"},
              {100001, "壹拾万零壹元整"},
              {101000, "壹拾万零壹仟元整"},
              {110000, "壹拾壹万元整"},
              {1000000, "壹佰万零元整"},
              {1000010, "壹佰万零壹拾元整"},
              {1001000, "壹佰万零壹仟元整"},
              {1010000, "壹佰零壹万元整"},
              {10000000, "壹仟万零元整"},
              {10001000, "壹仟万零壹仟元整"},
              {100000000, "壹亿零元整"},
              {100000001, "壹亿零壹元整"},
              {100005000, "壹亿零伍仟元整"},
              {100010000, "壹亿零壹万元整"},
              {100100100, "壹亿零壹拾万零壹佰元整"},
              {101010101.01L, "壹亿零壹佰零壹万零壹佰零壹元零角壹分"},
              {1000000000, "壹拾亿零元整"},
              {1100000000, "壹拾壹亿零元整"},
              {200000000000, "贰仟亿零元整"},
              {123456789012, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元整"}});
}

// Negative input is written as its magnitude, and -0 gives the same 元整 as 0.
TEST_F(BigAmountZeroZipTest, EdgeCases) {
  CheckTable("BigAmountZeroZip",
             {{100100, "壹拾万零壹佰元整"},
              {-100000, "壹拾万零元整"},
              {-0.0L, "元整"},
              {999999999999.99L, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
              {100000000000, "壹仟亿零元整"},
              {100001000000, "壹仟亿零壹佰万零元整"},
              {1234.55999999999995L, "壹仟贰佰叁拾肆元伍角陆分"}});
}

using BigAmountNoWordTest = RapFunctionsTest;

// Writes bare digits with no units and no decimal point, dropping the sign. The widths are
// minimums: 123456 with iNum 4 keeps all six digits, and 1.234 with iDec 2 keeps three decimals.
// Negative widths act as zero.
TEST_F(BigAmountNoWordTest, WorkedExamples) {
  struct Case {
    long double amount;
    // num pads the integer part with leading 零, dec pads the decimals with trailing 零, and space
    // is the count of blanks put before every digit.
    int num, dec, space;
    const char* result;  // UTF-8, · for a blank
  };
  const Case cases[] = {
      {1234.5L, 6, 2, 1, "·零·零·壹·贰·叁·肆·伍·零"},
      {1234.5L, 6, 2, 0, "零零壹贰叁肆伍零"},
      {1234.56L, 8, 2, 0, "零零零零壹贰叁肆伍陆"},
      {8.75L, 1, 1, 2, "··捌··柒··伍"},
      {0.5L, 3, 2, 0, "零零零伍零"},
      {0, 3, 2, 1, "·零·零·零·零·零"},
      {0, 0, 0, 0, "零"},
      {100, 0, 0, 0, "壹零零"},
      {-25, 3, 2, 0, "零贰伍零零"},
      {123456, 4, 0, 0, "壹贰叁肆伍陆"},
      {1.234L, 2, 2, 0, "零壹贰叁肆"},
      {12.3L, -1, -1, -2, "壹贰叁"},
      // No limit of its own: 15 integer digits are written in full.
      {123456789012345.0L, 0, 0, 0, "壹贰叁肆伍陆柒捌玖零壹贰叁肆伍"},
      {0.0001L, 0, 0, 0, "零零零零壹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatToStr(c.amount));
    std::string expected = c.result;
    // Each find starts over from the beginning, so every marker becomes one ASCII blank before the
    // GBK conversion.
    for (std::size_t at; (at = expected.find("·")) != std::string::npos;) {
      expected.replace(at, 2, 1, ' ');  // "·" is two bytes of UTF-8
    }
    const std::string got = BigAmountNoWord(c.amount, c.num, c.dec, c.space);
    EXPECT_EQ(got, Utf8ToGbk(expected)) << GbkToUtf8(got);
  }
}

// The limits here differ from BigAmount's: up to 15 integer digits, with any nonzero size from
// 0.0001 up.
TEST_F(BigAmountNoWordTest, RefusesExponentFormsAndAbsurdWidths) {
  EXPECT_EQ(ErrorOf([] { BigAmountNoWord(1e15L, 2, 2, 0); }),
            "BigAmountNoWord cannot write the amount 1E15: it takes amounts below "
            "1000000000000000, and 0 or at least 0.0001");
  EXPECT_EQ(ErrorOf([] { BigAmountNoWord(std::nanl(""), 2, 2, 0); }),
            "BigAmountNoWord cannot write the amount NAN: it is not a finite number");
  // 2^18 digits of 4 bytes each fill exactly 1 MiB; one more is refused.
  EXPECT_EQ(BigAmountNoWord(0, 262144, 0, 2).size(), 1048576u);
  // Integer zero plus 524287 decimals gives 524288 digits. At 2 bytes each with no blanks, that is
  // exactly 1048576 bytes.
  EXPECT_EQ(BigAmountNoWord(0, 0, 524287, 0).size(), 1048576u);  // with the integer digit 0
  // The size is (integer digits + decimal digits) × (2 + iSpace). Here 262145 × 4 = 1048580, which
  // is four bytes over the limit.
  EXPECT_EQ(ErrorOf([] { BigAmountNoWord(0, 262145, 0, 2); }),
            "BigAmountNoWord cannot lay out 0 with iNum 262145, iDec 0 and iSpace 2: the text "
            "would take 1048580 bytes, more than the limit of 1048576 (1 MiB)");
  constexpr int max = std::numeric_limits<std::int32_t>::max();
  // The size is computed without 32-bit overflow: (2147483647 + 2147483647) × (2 + 2147483647) =
  // 2^63 − 2 bytes.
  EXPECT_EQ(ErrorOf([] { BigAmountNoWord(12.5L, max, max, max); }),
            "BigAmountNoWord cannot lay out 12.5 with iNum 2147483647, iDec 2147483647 and "
            "iSpace 2147483647: the text would take 9223372036854775806 bytes, more than the "
            "limit of 1048576 (1 MiB)");
  // Built by hand so that slot 4 can be checked after the throw.
  TraParamList params = ParamsOf("BigAmountNoWord");
  params.SetParamValue(0, 1.5L);
  params.SetParamValue(1, 1);
  params.SetParamValue(2, 1);
  params.SetParamValue(3, max);
  // A refusal from the size check on iSpace alone; only the base Exception type is required.
  EXPECT_THROW(Execute("BigAmountNoWord", params), Exception);
  EXPECT_EQ(params.StringValue(4), "unwritten");
}

}  // namespace
}  // namespace zorv::testing
