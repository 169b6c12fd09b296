// SPDX-License-Identifier: Apache-2.0
// The report language's front end: an amount expression compiled and evaluated once, as zorv
// eval and a report loading its scripts do; a program compiled; and zorv eval over 200,000
// amount expressions end to end, process start included (ns a line).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/exception.h"
#include "rapfuncs/rap_func_registration.h"
#include "script/script_program.h"

namespace zorv {
namespace {

void EnsureRegistered() {
  static const bool registered = [] {
    rapfuncs::RegisterRapFunctions();
    return true;
  }();
  (void)registered;
}

// Amounts as a host writes them, cycled so that no single path is measured.
std::string AmountExpression(int i) {
  return Format("BigAmount(%d.%02d)", (i * 7919) % 100000000, i % 100);
}

void BM_CompileAndEvaluateAmount(benchmark::State& state) {
  EnsureRegistered();
  std::string texts[64];
  for (int i = 0; i < 64; ++i) texts[i] = AmountExpression(i);
  std::size_t i = 0;
  for (auto _ : state) {
    TScriptValue value = EvaluateExpression(texts[i++ % 64]);
    benchmark::DoNotOptimize(value.String.data());
  }
}
BENCHMARK(BM_CompileAndEvaluateAmount);

// A report's event script: declarations, conditions, calls and names the resolver would give.
void BM_CompileProgram(benchmark::State& state) {
  EnsureRegistered();
  const std::string text =
      "var Total, Tax: Extended; Words: String; N: Integer;\n"
      "begin\n"
      "  Total := 1234.56 * 3 + 17.25;  // the order's amount\n"
      "  if Total > 1000 then Tax := rfRound(Total * 0.13, 2) else Tax := 0;\n"
      "  { words for the amount line }\n"
      "  Words := Trim(BigAmount(Total + Tax));\n"
      "  N := 12 div 5 mod 3;\n"
      "  if (N <> 0) and not (Words = '') then Words := Words + ' (' + BigNumber(N) + ')';\n"
      "end;";
  for (auto _ : state) {
    TScriptProgram program(text);
    benchmark::DoNotOptimize(&program);
  }
}
BENCHMARK(BM_CompileProgram);

// zorv eval over 200,000 amount expressions on standard input, output thrown away.
void BM_EvalCommandLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string input =
      (std::filesystem::temp_directory_path() / ("zorv-bench-eval-" + std::to_string(getpid())))
          .string();
  {
    std::ofstream out(input);
    for (int i = 0; i < lines; ++i) out << AmountExpression(i) << '\n';
  }
  const std::string command =
      std::string("'") + ZORV_BIN_DIR + "/zorv' eval < '" + input + "' > /dev/null";
  double best = 1e30;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("zorv eval failed");
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s < best) best = s;
  }
  std::filesystem::remove(input);
  state.counters["ns/line"] = best * 1e9 / lines;
  state.counters["best_s"] = best;
}
BENCHMARK(BM_EvalCommandLines)->Arg(200000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
