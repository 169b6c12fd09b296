// SPDX-License-Identifier: Apache-2.0
// A framed six-column table to an A4 PDF, drawn two ways in one run: a raw cairo + pango loop
// written directly, and pages of the page model handed to TPdfWriter. Prints rows per second of
// each and their ratio, then the peak memory of the writer at 10,000 and 100,000 rows (each in
// a process of its own, so that one run's peak does not hide the other's).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "render/pdf_writer.h"
#include "render/text_metrics.h"
#include "render/units.h"
#include "support/bench_process.h"
#include "support/raw_pdf_table.h"

namespace zorv::render {
namespace {

// --- The table -------------------------------------------------------------------------------

constexpr TMicrons kMm = 1000;
constexpr TMicrons kLeft = 15 * kMm, kTop = 15 * kMm, kRowHeight = 6 * kMm;
constexpr TMicrons kPageWidth = 210000, kPageHeight = 297000;
constexpr int kColumns = 6;
constexpr TMicrons kColumnWidth[kColumns] = {20 * kMm, 45 * kMm, 35 * kMm,
                                             25 * kMm, 25 * kMm, 30 * kMm};
constexpr THAlign kAlign[kColumns] = {THAlign::Right,  THAlign::Left,  THAlign::Left,
                                      THAlign::Center, THAlign::Right, THAlign::Right};
constexpr TMicrons kPad = 1 * kMm;
constexpr TMicrons kLineWeight = 200;
// Integer division floors the fit: (297000 − 2 × 15000) / 6000 = 44.5, so 44 rows go on each page,
// leaving the bottom margin slightly larger than the top.
constexpr int kRowsPerPage = (kPageHeight - 2 * kTop) / kRowHeight;
constexpr int kFontSize = 9;
const char* const kCities[] = {"北京 Beijing", "上海 Shanghai", "广州 Guangzhou",
                               "Shenzhen",     "杭州",          "Chengdu 成都"};

// Text for one cell, fixed by row and column alone, so both drawing paths and every run lay out
// identical content. Column 2 returns a city straight from kCities, and column 5 and any higher
// column fall to the default money format.
std::string CellText(int row, int column) {
  char text[64];
  switch (column) {
    case 0:
      std::snprintf(text, sizeof text, "%d", row + 1);
      break;
    case 1:
      std::snprintf(text, sizeof text, "Customer %05d 客户", (row * 7919) % 100000);
      break;
    case 2:
      return kCities[row % 6];
    case 3:
      std::snprintf(text, sizeof text, "2026-%02d-%02d", row % 12 + 1, row % 28 + 1);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%d", (row * 37) % 1000);
      break;
    default:
      // Row 5 gives 65 for the thousands, 505 for the units and 05 for the cents, so the cell
      // reads "65,505.05".
      std::snprintf(text, sizeof text, "%d,%03d.%02d", (row * 13) % 1000, (row * 101) % 1000,
                    row % 100);
      break;
  }
  return text;
}

// Left edge of a column, found by summing the widths before it. ColumnLeft(kColumns) is the
// table's right edge: 15 mm plus 180 mm of columns gives 195000 microns.
TMicrons ColumnLeft(int column) {
  TMicrons x = kLeft;
  for (int c = 0; c < column; ++c) x += kColumnWidth[c];
  return x;
}

// --- Raw cairo + pango -----------------------------------------------------------------------

void RawTable(int rows, const std::string& path) {
  // Factor from microns to points, so the raw path works in the same units cairo uses for the
  // page.
  const double pt = 1 / kMicronsPerPoint;
  bench::TRawPdfTable table(path, kPageWidth * pt, kPageHeight * pt, kFontSize);
  std::vector<double> edges;
  // Seven edges for six columns, the last being the table's right edge, so the frame can close the
  // final column.
  for (int c = 0; c <= kColumns; ++c) edges.push_back(ColumnLeft(c) * pt);

  // One pass per page. The last page takes only the rows left: at 10,000 rows, 227 full pages hold
  // 9,988, and page 228 holds 12.
  for (int first = 0; first < rows; first += kRowsPerPage) {
    const int last = std::min(rows, first + kRowsPerPage);
    for (int row = first; row < last; ++row) {
      const double top = (kTop + (row - first) * kRowHeight) * pt;
      cairo_set_source_rgb(table.Cairo(), 0, 0, 0);
      for (int c = 0; c < kColumns; ++c) {
        table.Cell(CellText(row, c), (ColumnLeft(c) + kPad) * pt, (kColumnWidth[c] - 2 * kPad) * pt,
                   kAlign[c], top + kPad * pt);
      }
      // The flag is true only for the first row on a page. It matches the page model path below,
      // which adds a top rule only for that row, so both paths draw the same lines.
      table.Frame(edges, top, kRowHeight * pt, row == first, kLineWeight * pt);
    }
    table.ShowPage();
  }
}

// --- Through the page model ------------------------------------------------------------------

void ModelTable(int rows, const std::string& path) {
  TFontSpec font;
  font.Name = "Arial";
  font.Size = kFontSize;
  TPdfWriter writer(path);
  TPage page;
  page.Width = kPageWidth;
  page.Height = kPageHeight;
  // The page is reused, with its size set once. Clearing Ops below stops one page's cells from
  // being drawn again on the next.
  for (int first = 0; first < rows; first += kRowsPerPage) {
    const int last = std::min(rows, first + kRowsPerPage);
    page.PageNo = first / kRowsPerPage + 1;
    page.Ops.clear();
    for (int row = first; row < last; ++row) {
      const TMicrons top = kTop + (row - first) * kRowHeight;
      for (int c = 0; c < kColumns; ++c) {
        TTextOp text;
        text.Box = {ColumnLeft(c) + kPad, top + kPad, kColumnWidth[c] - 2 * kPad,
                    kRowHeight - 2 * kPad};
        text.Text = CellText(row, c);
        text.Font = font;
        text.Align = kAlign[c];
        page.Ops.emplace_back(std::move(text));
      }
      // Each row adds its bottom rule, and that rule is the next row's top edge, so only a page's
      // first row needs a rule above it. A row therefore costs 14 ops (six texts, one bottom rule
      // and seven verticals), and the first row on a page costs 15.
      if (row == first) {
        page.Ops.emplace_back(TLineOp{kLeft, top, ColumnLeft(kColumns), top, kLineWeight});
      }
      page.Ops.emplace_back(
          TLineOp{kLeft, top + kRowHeight, ColumnLeft(kColumns), top + kRowHeight, kLineWeight});
      for (int c = 0; c <= kColumns; ++c) {
        page.Ops.emplace_back(
            TLineOp{ColumnLeft(c), top, ColumnLeft(c), top + kRowHeight, kLineWeight});
      }
    }
    writer.AddPage(page);
  }
  writer.Finish();
}

// --- Benchmarks ------------------------------------------------------------------------------

std::string OutputFolder() {
  // The folder is made once per process; if mkdtemp fails, the run stops. A --rss-child process
  // makes its own folder and removes it.
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zorv-bench-render-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

template <class F>
double Seconds(F&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Raw and page model alternate within each iteration, so that load from elsewhere on the
// machine falls on both alike; the best time of each is reported.
void BM_RawVsPageModel(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  // A huge starting value makes the first measured time the minimum, so the best of the three
  // iterations is kept.
  double raw = 1e30, model = 1e30;
  for (auto _ : state) {
    raw = std::min(raw, Seconds([&] { RawTable(rows, OutputFolder() + "/raw.pdf"); }));
    model = std::min(model, Seconds([&] { ModelTable(rows, OutputFolder() + "/model.pdf"); }));
  }
  state.counters["raw_rows/s"] = rows / raw;
  state.counters["model_rows/s"] = rows / model;
  state.counters["model/raw"] = model / raw;
  // This is a ceiling division: 10,000 rows give 228 pages.
  state.counters["pages"] = (rows + kRowsPerPage - 1) / kRowsPerPage;
}
BENCHMARK(BM_RawVsPageModel)->Arg(10000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// What a label's AutoSize or a stretching memo costs.
void BM_MeasureText(benchmark::State& state) {
  // The font is left at its defaults, and a new column 1 text is measured each call, so no single
  // string is timed over and over.
  TFontSpec font;
  int row = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MeasureText(font, CellText(row++, 1)));
  }
}
BENCHMARK(BM_MeasureText);

// --- Peak memory -----------------------------------------------------------------------------

}  // namespace
}  // namespace zorv::render

int main(int argc, char** argv) {
  using namespace zorv::render;
  // Child mode lays out only the page model table, at the row count given, then exits, so the peak
  // measured for it is that table's alone.
  if (argc == 3 && std::strcmp(argv[1], "--rss-child") == 0) {
    ModelTable(std::atoi(argv[2]), OutputFolder() + "/rss.pdf");
    std::filesystem::remove_all(OutputFolder());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(OutputFolder());

  // Each call reruns this binary in child mode. The figures are printed after dividing by 1024 as
  // MiB, so they are read as KiB.
  const long small = zorv::bench::PeakRssOfChild(argv[0], {"--rss-child", "10000"});
  const long large = zorv::bench::PeakRssOfChild(argv[0], {"--rss-child", "100000"});
  std::printf(
      "peak RSS, page model to PDF: 10000 rows %.1f MiB, 100000 rows %.1f MiB, "
      "ratio %.3f\n",
      static_cast<double>(small) / 1024, static_cast<double>(large) / 1024,
      static_cast<double>(large) / static_cast<double>(small));
  // The exit is 1 if either child reported no positive peak.
  return small > 0 && large > 0 ? 0 : 1;
}
