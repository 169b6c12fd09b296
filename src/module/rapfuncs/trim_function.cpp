// SPDX-License-Identifier: Apache-2.0

#include "rapfuncs/rap_functions.h"

namespace zorv::rapfuncs {

ZORV_IMPLEMENT_CLASS(TmyTrimFunction, TraStringFunction, &CreateObjectOf<TmyTrimFunction>,
                     &NoProperties)

void TmyTrimFunction::Execute(TraParamList& params) {
  const std::string& s = params.StringValue(0);
  // Bytes 0..32 are the blank and the control characters. Both bytes of a GBK character are
  // above 32, so Chinese text is never cut (nor is the full-width blank removed).
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && blank(s[begin])) ++begin;
  while (end > begin && blank(s[end - 1])) --end;
  params.SetParamValue(1, std::string_view(s).substr(begin, end - begin));
}

}  // namespace zorv::rapfuncs
