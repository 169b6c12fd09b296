// SPDX-License-Identifier: Apache-2.0

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "rapfuncs/amount_digits.h"
#include "rapfuncs/rap_functions.h"

namespace zorv::rapfuncs {

ZORV_IMPLEMENT_CLASS(TmyBigAmountFunctionNoWord, TraStringFunction,
                     &CreateObjectOf<TmyBigAmountFunctionNoWord>, &NoProperties)

namespace {
// The longest text the function builds: widths beyond it are refused, not allocated.
constexpr std::uint64_t kMaxNoWordBytes = std::uint64_t{1} << 20;
}  // namespace

void TmyBigAmountFunctionNoWord::Execute(TraParamList& params) {
  long double amount;
  std::int32_t num;
  std::int32_t dec;
  std::int32_t space;
  params.GetParamValue(0, amount);
  params.GetParamValue(1, num);
  params.GetParamValue(2, dec);
  params.GetParamValue(3, space);

  const TNumberText text(std::fabs(amount));
  const TDigitParts parts =
      SplitDigits(text.Text(), "BigAmountNoWord cannot write the amount",
                  "it takes amounts below 1000000000000000, and 0 or at least 0.0001");

  // Zero or negative widths act as 0. Digits beyond the widths are all written.
  const std::uint64_t gap = static_cast<std::uint64_t>(std::max(space, 0));
  const std::uint64_t int_digits =
      std::max<std::uint64_t>(static_cast<std::uint64_t>(std::max(num, 0)), parts.Integer.size());
  const std::uint64_t dec_digits =
      std::max<std::uint64_t>(static_cast<std::uint64_t>(std::max(dec, 0)), parts.Decimal.size());
  const std::uint64_t bytes = (int_digits + dec_digits) * (gap + 2);
  if (bytes > kMaxNoWordBytes) {
    throw Exception(Format(N_("BigAmountNoWord cannot lay out %.*s with iNum %d, iDec %d and "
                              "iSpace %d: the text would take %llu bytes, more than the limit of "
                              "%llu (1 MiB)"),
                           static_cast<int>(text.Text().size()), text.Text().data(), num, dec,
                           space, static_cast<unsigned long long>(bytes),
                           static_cast<unsigned long long>(kMaxNoWordBytes)));
  }

  // Nothing can fail from here on: the text is laid out straight into the result slot, in one
  // pass, keeping the slot's capacity from earlier calls. Every digit, written or filled, is
  // preceded by the gap.
  std::string& out = params.StringSlot(4);
  out.resize(static_cast<std::size_t>(bytes));
  char* p = out.data();
  auto digit = [&p, gap](std::string_view ch) {
    std::memset(p, ' ', static_cast<std::size_t>(gap));
    p += gap;
    std::memcpy(p, ch.data(), 2);
    p += 2;
  };
  for (std::uint64_t k = parts.Integer.size(); k < int_digits; ++k) digit(kZero);
  for (char c : parts.Integer) digit(kCapitalDigits[DigitOf(c)]);
  for (char c : parts.Decimal) digit(kCapitalDigits[DigitOf(c)]);
  for (std::uint64_t k = parts.Decimal.size(); k < dec_digits; ++k) digit(kZero);
}

}  // namespace zorv::rapfuncs
