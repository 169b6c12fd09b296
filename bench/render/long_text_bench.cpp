// SPDX-License-Identifier: Apache-2.0
// A long text with no break point (a blob of letters and digits, as hex or base64 mostly is)
// against the same text with a blank every eighth character, laid out as a stretching memo is:
// wrapped at 120 mm into the lines the page engine splits over pages, and drawn as one page of a
// PDF. Prints the time of each and the ratio unbroken / spaced, which stays a small factor when
// runs without a break point lay out in linear time (a quadratic layout makes it grow with the
// text's length).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "render/page.h"
#include "render/pdf_writer.h"
#include "render/text_metrics.h"
#include "support/bench_process.h"

namespace zorv::render {
namespace {

constexpr TMicrons kMm = 1000;
constexpr TMicrons kWidth = 120 * kMm;

// n letters and digits (no break point between any two: a '/' or '+' would be one); with
// spaced, every eighth a blank.
std::string Text(std::size_t n, bool spaced) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(n, ' ');
  for (std::size_t i = 0; i < n; ++i) {
    if (!spaced || i % 8 != 7) text[i] = kDigits[(i * 7 + i / 62) % 62];
  }
  return text;
}

const std::string& OutputFolder() {
  static const std::string folder = bench::MakeScratchFolder("long-text");
  return folder;
}

template <class F>
double Seconds(F&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TFontSpec MemoFont() {
  TFontSpec font;
  font.Name = "Arial";
  font.Size = 10;
  return font;
}

// The lines a stretching memo is split into over pages.
std::size_t Wrap(const std::string& text) {
  return WrapText(MemoFont(), text, kWidth).Starts.size();
}

// One A4 page holding the text wrapped in a box of the memo's width.
void DrawPage(const std::string& text) {
  TPage page;
  TTextOp op;
  op.Box = {15 * kMm, 15 * kMm, kWidth, 267 * kMm};
  op.Text = text;
  op.Font = MemoFont();
  op.WordWrap = true;
  page.Ops.emplace_back(op);
  TPdfWriter writer(OutputFolder() + "/memo.pdf");
  writer.AddPage(page);
  writer.Finish();
}

double g_wrap_ratio = 0, g_page_ratio = 0;

// Unbroken and spaced alternate within each iteration, so that load from elsewhere on the
// machine falls on both alike; the best time of each is reported.
void BM_UnbrokenVsSpaced(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::string unbroken = Text(n, false), spaced = Text(n, true);
  double wrap_u = 1e30, wrap_s = 1e30, page_u = 1e30, page_s = 1e30;
  std::size_t lines_u = 0, lines_s = 0;
  for (auto _ : state) {
    wrap_u = std::min(wrap_u, Seconds([&] { lines_u = Wrap(unbroken); }));
    wrap_s = std::min(wrap_s, Seconds([&] { lines_s = Wrap(spaced); }));
    page_u = std::min(page_u, Seconds([&] { DrawPage(unbroken); }));
    page_s = std::min(page_s, Seconds([&] { DrawPage(spaced); }));
  }
  state.counters["wrap_unbroken_s"] = wrap_u;
  state.counters["wrap_spaced_s"] = wrap_s;
  state.counters["page_unbroken_s"] = page_u;
  state.counters["page_spaced_s"] = page_s;
  state.counters["lines_unbroken"] = static_cast<double>(lines_u);
  state.counters["lines_spaced"] = static_cast<double>(lines_s);
  g_wrap_ratio = wrap_u / wrap_s;
  g_page_ratio = page_u / page_s;
  state.counters["wrap_ratio"] = g_wrap_ratio;
  state.counters["page_ratio"] = g_page_ratio;
}
BENCHMARK(BM_UnbrokenVsSpaced)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zorv::render

int main(int argc, char** argv) {
  using namespace zorv::render;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(OutputFolder());
  // The figures of the last size run (200,000 characters unless filtered).
  std::printf("unbroken/spaced ratio: wrap %.2f, page %.2f\n", g_wrap_ratio, g_page_ratio);
  return 0;
}
