// SPDX-License-Identifier: Apache-2.0
// The report-language functions called as the script run time calls them: look the class up in
// the registry, create the function object, fill the parameter list, execute, read the result.
// The parameter list is reused from call to call, as a compiled call reuses its own.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/float_text.h"
#include "rapfuncs/rap_func_registration.h"
#include "script/function_registry.h"
#include "script/script_program.h"

namespace zorv {
namespace {

// Amounts of everyday size, cycled through so that no single path is measured.
constexpr std::array<long double, 8> kAmounts = {1234.56L, 0.05L,      100000.0L, 98765432.1L,
                                                 20.3L,    100100100L, 7.0L,      123456789012L};

void EnsureRegistered() {
  static const bool registered = [] {
    rapfuncs::RegisterRapFunctions();
    return true;
  }();
  (void)registered;
}

// One call of a function taking an extended and returning a string.
void TextFunction(benchmark::State& state, const char* name) {
  EnsureRegistered();
  TraParamList params(*FunctionRegistry().Bind(name).Declaration);
  std::string result;
  std::size_t i = 0;
  for (auto _ : state) {
    const TraFunctionClass* cls = FindFunction(name);
    std::unique_ptr<TraSystemFunction> fn = cls->Create();
    params.SetParamValue(0, kAmounts[i++ % kAmounts.size()]);
    fn->Execute(params);
    params.GetParamValue(1, result);
    benchmark::DoNotOptimize(result.data());
  }
}

void BM_BigAmount(benchmark::State& state) { TextFunction(state, "BigAmount"); }
void BM_BigAmountZeroZip(benchmark::State& state) { TextFunction(state, "BigAmountZeroZip"); }
void BM_BigNumber(benchmark::State& state) { TextFunction(state, "BigNumber"); }

void BM_BigAmountNoWord(benchmark::State& state) {
  EnsureRegistered();
  TraParamList params(*FunctionRegistry().Bind("BigAmountNoWord").Declaration);
  std::string result;
  std::size_t i = 0;
  for (auto _ : state) {
    const TraFunctionClass* cls = FindFunction("BigAmountNoWord");
    std::unique_ptr<TraSystemFunction> fn = cls->Create();
    params.SetParamValue(0, kAmounts[i++ % kAmounts.size()]);
    params.SetParamValue(1, 12);
    params.SetParamValue(2, 2);
    params.SetParamValue(3, 1);
    fn->Execute(params);
    params.GetParamValue(4, result);
    benchmark::DoNotOptimize(result.data());
  }
}

void BM_Trim(benchmark::State& state) {
  EnsureRegistered();
  TraParamList params(*FunctionRegistry().Bind("Trim").Declaration);
  const std::array<std::string, 4> texts = {"  Acme Trading Co.  ", "\t\xC1\xE3\xD4\xAA\r\n",
                                            "no blanks", "   "};
  std::string result;
  std::size_t i = 0;
  for (auto _ : state) {
    const TraFunctionClass* cls = FindFunction("Trim");
    std::unique_ptr<TraSystemFunction> fn = cls->Create();
    params.SetParamValue(0, texts[i++ % texts.size()]);
    fn->Execute(params);
    params.GetParamValue(1, result);
    benchmark::DoNotOptimize(result.data());
  }
}

void BM_rfRound(benchmark::State& state) {
  EnsureRegistered();
  TraParamList params(*FunctionRegistry().Bind("rfRound").Declaration);
  long double result = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const TraFunctionClass* cls = FindFunction("rfRound");
    std::unique_ptr<TraSystemFunction> fn = cls->Create();
    params.SetParamValue(0, kAmounts[i++ % kAmounts.size()]);
    params.SetParamValue(1, 2);
    fn->Execute(params);
    params.GetParamValue(2, result);
    benchmark::DoNotOptimize(result);
  }
}

// The parts: the number text alone, and a whole script call of BigAmount.
void BM_FloatToText(benchmark::State& state) {
  char buffer[kFloatTextCapacity];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToText(kAmounts[i++ % kAmounts.size()], buffer));
  }
}

void BM_ScriptBigAmount(benchmark::State& state) {
  EnsureRegistered();
  TScriptExpression expr("BigAmount(1234.56)");
  TScriptValue result;
  for (auto _ : state) {
    expr.Evaluate(result);
    benchmark::DoNotOptimize(result.String.data());
  }
}

void BM_ScriptCompileAndEvaluate(benchmark::State& state) {
  EnsureRegistered();
  for (auto _ : state) {
    TScriptValue result = EvaluateExpression("BigAmountZeroZip(rfRound(1234.5678, 2))");
    benchmark::DoNotOptimize(result.String.data());
  }
}

BENCHMARK(BM_BigAmount);
BENCHMARK(BM_BigAmountZeroZip);
BENCHMARK(BM_BigAmountNoWord);
BENCHMARK(BM_Trim);
BENCHMARK(BM_rfRound);
BENCHMARK(BM_BigNumber);
BENCHMARK(BM_FloatToText);
BENCHMARK(BM_ScriptBigAmount);
BENCHMARK(BM_ScriptCompileAndEvaluate);

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
