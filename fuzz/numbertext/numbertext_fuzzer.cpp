// SPDX-License-Identifier: Apache-2.0
// The number text on arbitrary extended values (any 80-bit pattern, invalid encodings too) and
// on doubles, checked for its own properties, and the six functions on the same values with
// fuzzed widths and decimals. Text to number is fuzzed on the raw bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/exception.h"
#include "core/float_text.h"
#include "rapfuncs/rap_func_registration.h"
#include "script/function_registry.h"
#include "script/param_list.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "number text property broken: %s (%s)\n", what, text.c_str());
  std::abort();
}

void CheckText(long double x) {
  char buffer[zorv::kFloatTextCapacity];
  const std::size_t n = zorv::FloatToText(x, buffer);
  if (n == 0 || n > sizeof buffer) Fail("length", "");
  const std::string text(buffer, n);
  if (text == "NAN" || text == "INF" || text == "-INF") return;
  // Re-reading the text gives a value whose text is the same text.
  long double back = 0;
  if (!zorv::TryStrToFloat(text, back)) Fail("not readable", text);
  if (zorv::FloatToStr(back) != text) Fail("not stable", text + " -> " + zorv::FloatToStr(back));
  if (text != "0" && text[0] != '-' && zorv::FloatToStr(-x) != "-" + text) Fail("sign", text);
}

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T v{};
  const std::size_t n = size < sizeof v ? size : sizeof v;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

void CallFunctions(long double x, std::int32_t a, std::int32_t b, std::int32_t c) {
  auto& registry = zorv::FunctionRegistry();
  for (const char* name :
       {"BigAmount", "BigAmountZeroZip", "BigNumber", "BigAmountNoWord", "rfRound"}) {
    const zorv::TraBoundFunction bound = registry.Bind(name);
    zorv::TraParamList params(*bound.Declaration);
    params.SetParamValue(0, x);
    if (params.Count() == 5) {
      params.SetParamValue(1, a % 4096);  // widths stay small enough to be quick
      params.SetParamValue(2, b % 4096);
      params.SetParamValue(3, c % 64);
    } else if (params.Count() == 3) {
      params.SetParamValue(1, a);
    }
    try {
      bound.Class->Create()->Execute(params);
    } catch (const zorv::Exception&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  zorv::rapfuncs::RegisterRapFunctions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  long double parsed = 0;
  if (zorv::TryStrToFloat(raw, parsed)) CheckText(parsed);

  const std::uint8_t* p = data;
  std::size_t left = size;
  unsigned char bytes[16] = {};
  const std::size_t n = left < 10 ? left : 10;
  std::memcpy(bytes, p, n);
  p += n;
  left -= n;
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  double d;
  std::memcpy(&d, bytes, sizeof d);
  const auto a = Take<std::int32_t>(p, left);
  const auto b = Take<std::int32_t>(p, left);
  const auto c = Take<std::int32_t>(p, left);

  CheckText(x);
  CheckText(static_cast<long double>(d));
  // The functions on one of the two, chosen by the data, to keep runs quick.
  CallFunctions((c & 1) != 0 ? static_cast<long double>(d) : x, a, b, c);
  return 0;
}
