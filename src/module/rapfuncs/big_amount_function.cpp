// SPDX-License-Identifier: Apache-2.0

#include <cmath>
#include <cstring>

#include "core/exception.h"
#include "rapfuncs/amount_digits.h"
#include "rapfuncs/rap_functions.h"

namespace zorv::rapfuncs {

ZORV_IMPLEMENT_CLASS(TmyBigAmountFunction, TraStringFunction, &CreateObjectOf<TmyBigAmountFunction>,
                     &NoProperties)

void TmyBigAmountFunction::Execute(TraParamList& params) {
  long double amount;
  params.GetParamValue(0, amount);

  const TNumberText text(std::fabs(amount));
  const TDigitParts parts =
      SplitDigits(text.Text(), "BigAmount cannot write the amount", kAmountLimit);
  CheckAmountLimits("BigAmount", text.Text(), parts);

  // Every digit with its unit, the units digit's unit being 元; then 角 and 分; 整 closes an
  // amount without a 分 digit. Within the limits the text is at most 29 characters.
  char out[64];
  char* p = out;
  auto put = [&p](std::string_view ch) {
    std::memcpy(p, ch.data(), 2);
    p += 2;
  };
  const std::size_t n = parts.Integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    put(kCapitalDigits[DigitOf(parts.Integer[i])]);
    put(kIntegerUnits[n - 1 - i]);
  }
  for (std::size_t q = 0; q < parts.Decimal.size(); ++q) {
    put(kCapitalDigits[DigitOf(parts.Decimal[q])]);
    put(kDecimalUnits[q]);
  }
  if (parts.Decimal.size() < 2) put(kZheng);
  params.SetParamValue(1, std::string_view(out, static_cast<std::size_t>(p - out)));
}

}  // namespace zorv::rapfuncs
