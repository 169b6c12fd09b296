// SPDX-License-Identifier: Apache-2.0

#include <cmath>
#include <cstdint>

#include "core/exception.h"
#include "core/float_text.h"
#include "core/message_catalog.h"
#include "rapfuncs/rap_functions.h"

namespace zorv::rapfuncs {

ZORV_IMPLEMENT_CLASS(TrfRoundFunction, TraMathFunction, &CreateObjectOf<TrfRoundFunction>,
                     &NoProperties)

namespace {
// 10^18 is the largest scale a 64-bit integer holds.
constexpr std::int32_t kMaxRoundDecimals = 18;
constexpr long double kTwoPow63 = 9223372036854775808.0L;
}  // namespace

// The scale m and the rounded count n are 64-bit integers: where they stay within 32 bits the
// result is the one 32-bit arithmetic gives, and up to 64 bits it is still exact. Beyond that
// (and for NaN and the infinities) there is no sound result, so the call is refused.
void TrfRoundFunction::Execute(TraParamList& params) {
  long double f;
  std::int32_t decimals;
  params.GetParamValue(0, f);
  params.GetParamValue(1, decimals);

  if (decimals > kMaxRoundDecimals) {
    throw Exception(Format(N_("rfRound cannot round to %d decimals: at most %d are possible"),
                           decimals, kMaxRoundDecimals));
  }
  std::int64_t m = 1;
  for (std::int32_t i = 0; i < decimals; ++i) m *= 10;  // none for 0 or fewer decimals

  // Product rounded to extended, then the exact 0.5 added; floor gives ties towards +infinity.
  const long double x = static_cast<long double>(m) * f + 0.5L;
  if (std::isnan(x) || std::isinf(f)) {
    throw Exception(
        Format(N_("rfRound cannot round %s: it is not a finite number"), FloatToStr(f).c_str()));
  }
  if (!(x >= -kTwoPow63 && x < kTwoPow63)) {
    throw Exception(Format(N_("rfRound cannot round %s to %d decimals: the scaled value is beyond "
                              "the 64-bit integer range"),
                           FloatToStr(f).c_str(), decimals));
  }
  const auto n = static_cast<std::int64_t>(std::floor(x));
  params.SetParamValue(2, static_cast<long double>(n) / static_cast<long double>(m));
}

}  // namespace zorv::rapfuncs
