// SPDX-License-Identifier: Apache-2.0
// A framed six-column tabular report over a SQLite table to an A4 PDF, two ways in one run:
// through the whole report engine (pipeline, bands, data-bound texts and lines, the page
// engine, the file device), and a raw loop that reads the same rows with sqlite3 and draws the
// same cells and lines on the same pages with cairo and pango. Prints rows per second of each
// and their ratio, then the engine's peak memory at 10,000 and 100,000 rows (each in a process
// of its own).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "data/session.h"
#include "render/units.h"
#include "report/line.h"
#include "support/bench_process.h"
#include "support/raw_pdf_table.h"
#include "support/table_report.h"

namespace zorv {
namespace {

// --- The table -------------------------------------------------------------------------------

constexpr render::TMicrons kMm = 1000;
// Lengths are in microns, so kMm = 1000 and the margin is 15,000.
constexpr render::TMicrons kMargin = 15 * kMm, kRowHeight = 6 * kMm, kPad = 1 * kMm;
// A4 portrait, 210 × 297 mm.
constexpr render::TMicrons kPageWidth = 210000, kPageHeight = 297000;
constexpr int kColumns = 6;
// The widths add up to 180 mm, exactly the 210 mm page less two 15 mm margins.
constexpr render::TMicrons kColumnWidth[kColumns] = {20 * kMm, 45 * kMm, 35 * kMm,
                                                     25 * kMm, 25 * kMm, 30 * kMm};
// Must stay in step with the align[] list in EngineReport, so that both paths place the texts
// alike.
constexpr render::THAlign kAlign[kColumns] = {render::THAlign::Right, render::THAlign::Left,
                                              render::THAlign::Left,  render::THAlign::Center,
                                              render::THAlign::Right, render::THAlign::Right};
const char* const kCaptions[kColumns] = {"No", "Customer", "City", "Date", "Qty", "Amount"};
// Same order as the orders table's columns, which the raw loop reads with select * by position.
const char* const kFields[kColumns] = {"id", "customer", "city", "ordered", "qty", "amount"};
constexpr int kFontSize = 9;
constexpr float kLineWeightPt = 0.5f;
// Header and detail rows of one height: rows per page below the header row.
constexpr int kRowsPerPage = (kPageHeight - 2 * kMargin) / kRowHeight - 1;
// Row r gets entry r % 6, bound with SQLITE_STATIC because these literals live for the whole
// program.
const char* const kCities[] = {"北京 Beijing", "上海 Shanghai", "广州 Guangzhou",
                               "Shenzhen",     "杭州",          "Chengdu 成都"};

// Sum of the widths before column; ColumnLeft(2) = 20 + 45 = 65 mm, and ColumnLeft(kColumns) = 180
// mm, the table's full width.
render::TMicrons ColumnLeft(int column) {
  render::TMicrons x = 0;
  for (int c = 0; c < column; ++c) x += kColumnWidth[c];
  return x;
}

std::string Folder() {
  static const std::string folder = bench::MakeScratchFolder("engine");
  return folder;
}

// The orders table of rows rows; texts in UTF-8, as the database holds them.
std::string MakeDatabase(int rows) {
  // An existing file is reused, so reruns and the memory children do not fill it again.
  const std::string path = Folder() + "/orders" + std::to_string(rows) + ".db";
  if (std::filesystem::exists(path)) return path;
  sqlite3* db = nullptr;
  bench::CheckSqlite(sqlite3_open(path.c_str(), &db), db);
  bench::CheckSqlite(
      sqlite3_exec(db,
                   "create table orders (id integer primary key, customer text, city text, "
                   "ordered text, qty integer, amount text); begin",
                   nullptr, nullptr, nullptr),
      db);
  sqlite3_stmt* insert = nullptr;
  bench::CheckSqlite(
      sqlite3_prepare_v2(db, "insert into orders values (?, ?, ?, ?, ?, ?)", -1, &insert, nullptr),
      db);
  for (int row = 0; row < rows; ++row) {
    char customer[64], date[16], amount[32];
    // 7919 shares no factor with 100,000, so up to 100,000 rows every customer number is
    // different; row 1 gets 07919.
    std::snprintf(customer, sizeof customer, "Customer %05d 客户", (row * 7919) % 100000);
    std::snprintf(date, sizeof date, "2026-%02d-%02d", row % 12 + 1, row % 28 + 1);
    // The amount is stored as formatted text; row 1, for example, gives "13,101.01", and both
    // paths print it unchanged.
    std::snprintf(amount, sizeof amount, "%d,%03d.%02d", (row * 13) % 1000, (row * 101) % 1000,
                  row % 100);
    sqlite3_bind_int(insert, 1, row + 1);
    sqlite3_bind_text(insert, 2, customer, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, kCities[row % 6], -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 4, date, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 5, (row * 37) % 1000);
    sqlite3_bind_text(insert, 6, amount, -1, SQLITE_TRANSIENT);
    bench::CheckSqlite(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  bench::CheckSqlite(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
  return path;
}

// --- Raw sqlite3 + cairo + pango -------------------------------------------------------------

void RawReport(const std::string& database, const std::string& path, bool opaque) {
  // Multiplying microns by pt gives points for cairo.
  const double pt = 1 / render::kMicronsPerPoint;
  bench::TRawPdfTable table(path, kPageWidth * pt, kPageHeight * pt, kFontSize);
  cairo_t* cr = table.Cairo();
  std::vector<double> edges;
  // Seven edges, one more than the columns: from 15 mm (left margin) to 195 mm.
  for (int c = 0; c <= kColumns; ++c) edges.push_back((kMargin + ColumnLeft(c)) * pt);

  sqlite3* db = nullptr;
  bench::CheckSqlite(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
  sqlite3_stmt* select = nullptr;
  bench::CheckSqlite(
      sqlite3_prepare_v2(db, "select * from orders order by id", -1, &select, nullptr), db);

  // Draws inside the padding: 1 mm in from the column's left edge, 2 mm narrower than the column.
  // When opaque, a white box of that inner size is filled first and the source is set back to
  // black for the text.
  auto cell = [&](const char* text, int c, double top) {
    const double left = (kMargin + ColumnLeft(c) + kPad) * pt;
    const double inner = (kColumnWidth[c] - 2 * kPad) * pt;
    if (opaque) {  // a text that is not transparent fills its box first
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, left, top + kPad * pt, inner, (kRowHeight - 2 * kPad) * pt);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
    table.Cell(text, left, inner, kAlign[c], top + kPad * pt);
  };

  // kRowsPerPage = (297000 − 30000) / 6000 − 1 = 44 − 1 = 43. Starting the counter at that value
  // makes the very first row open a page and draw the header.
  int on_page = kRowsPerPage;
  double top = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    if (on_page == kRowsPerPage) {
      // top is 0 only before the first page, so no blank page is emitted ahead of it.
      if (top > 0) table.ShowPage();
      top = kMargin * pt;
      cairo_set_source_rgb(cr, 0, 0, 0);
      for (int c = 0; c < kColumns; ++c) cell(kCaptions[c], c, top);
      table.Frame(edges, top, kRowHeight * pt, true, kLineWeightPt);
      top += kRowHeight * pt;
      on_page = 0;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int c = 0; c < kColumns; ++c) {
      cell(reinterpret_cast<const char*>(sqlite3_column_text(select, c)), c, top);
    }
    // Header rows are framed with the flag true and detail rows with false, matching the extra top
    // line the engine puts only on its header band.
    table.Frame(edges, top, kRowHeight * pt, false, kLineWeightPt);
    top += kRowHeight * pt;
    ++on_page;
  }
  // Emits the last, partly filled page, which the loop never closes.
  table.ShowPage();
  sqlite3_finalize(select);
  sqlite3_close(db);
}

// --- The report engine -----------------------------------------------------------------------

TppLine* AddLine(TppReport& report, TppBand& band, TppLinePosition position, render::TMicrons x,
                 render::TMicrons width) {
  // A line as tall as one row, in lpLeft, lpBottom or lpTop position, at the shared weight, so the
  // engine draws the same rules as TRawPdfTable::Frame.
  auto* line = new TppLine(&report);
  line->SetBand(&band);
  line->SetPosition(position);
  line->SetWeight(kLineWeightPt);
  line->SetLeftMicrons(x);
  line->SetWidthMicrons(width);
  line->SetHeightMicrons(kRowHeight);
  return line;
}

void EngineReport(const std::string& database, const std::string& path, bool opaque) {
  TComponent owner(nullptr);
  std::vector<bench::TTableColumn> columns;
  for (int c = 0; c < kColumns; ++c) {
    // Each text is shifted in by kPad and narrowed by 2 * kPad, the same inner box the raw cell
    // lambda uses.
    columns.push_back({kCaptions[c], kFields[c], ColumnLeft(c) + kPad, kColumnWidth[c] - 2 * kPad});
  }
  bench::TTableReport table =
      bench::MakeTableReport(owner, database, "orders", columns, kRowHeight);
  TppReport* report = table.Report;
  TppPrinterSetup& setup = report->PrinterSetup();
  // With 15 mm margins, band x = 0 falls on the raw path's first edge.
  setup.SetMarginLeftMicrons(kMargin);
  setup.SetMarginTopMicrons(kMargin);
  setup.SetMarginRightMicrons(kMargin);
  setup.SetMarginBottomMicrons(kMargin);
  const TAlignment align[] = {TAlignment::taRightJustify, TAlignment::taLeftJustify,
                              TAlignment::taLeftJustify,  TAlignment::taCenter,
                              TAlignment::taRightJustify, TAlignment::taRightJustify};
  auto style = [&](TppCustomText& text, int c) {
    text.Font().SetName("Arial");
    text.Font().SetSize(kFontSize);
    text.SetAlignment(align[c]);
    // Opaque texts are not transparent and fill their box, which the raw path imitates with its
    // white rectangles.
    text.SetTransparent(!opaque);
    text.SetTopMicrons(kPad);
    text.SetHeightMicrons(kRowHeight - 2 * kPad);
  };
  for (int c = 0; c < kColumns; ++c) {
    style(*table.Captions[static_cast<size_t>(c)], c);
    style(*table.Texts[static_cast<size_t>(c)], c);
  }
  for (TppBand* band : {static_cast<TppBand*>(table.Header), static_cast<TppBand*>(table.Detail)}) {
    // Seven left lines per band; the last sits at 180 mm with width 0 and closes the right edge of
    // the table.
    for (int c = 0; c <= kColumns; ++c) {
      AddLine(*report, *band, TppLinePosition::lpLeft, ColumnLeft(c), 0);
    }
    AddLine(*report, *band, TppLinePosition::lpBottom, 0, ColumnLeft(kColumns));
  }
  // Only the header gets a top rule; each detail row's top is the bottom line of the row above.
  AddLine(*report, *table.Header, TppLinePosition::lpTop, 0, ColumnLeft(kColumns));
  bench::PrintTo(*report, "PDF", path);
}

// --- Benchmarks ------------------------------------------------------------------------------

template <class F>
double Seconds(F&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Raw and engine alternate within each iteration, so that load from elsewhere on the machine
// falls on both alike; the best time of each is reported. The second argument makes the cells
// opaque (white boxes under the texts, as a generated layout's texts are by default).
void BM_RawVsEngine(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool opaque = state.range(1) != 0;
  const std::string database = MakeDatabase(rows);
  double raw = 1e30, engine = 1e30;
  for (auto _ : state) {
    // Both paths write their own file in the scratch folder, overwriting it on every iteration.
    raw = std::min(raw, Seconds([&] { RawReport(database, Folder() + "/raw.pdf", opaque); }));
    engine = std::min(engine,
                      Seconds([&] { EngineReport(database, Folder() + "/engine.pdf", opaque); }));
  }
  // The engine's connections are dropped once, after timing, so this does not count in either
  // time.
  Session().DropConnections();
  // Computed from the best time of each; with 10,000 rows and a best of 2 s, this is 5,000 rows/s.
  state.counters["raw_rows/s"] = rows / raw;
  state.counters["engine_rows/s"] = rows / engine;
  state.counters["engine/raw"] = engine / raw;
  // Pages are rounded up: 10,000 rows at 43 a page give 233 pages.
  state.counters["pages"] = (rows + kRowsPerPage - 1) / kRowsPerPage;
}
// The same 10,000 rows, once with transparent and once with opaque cells.
BENCHMARK(BM_RawVsEngine)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace zorv

int main(int argc, char** argv) {
  using namespace zorv;
  // Child mode for the memory measurement: one engine print with transparent texts, its PDF
  // written next to the database and removed afterwards.
  if (argc == 3 && std::strcmp(argv[1], "--rss-child") == 0) {
    const std::string out = std::string(argv[2]) + ".pdf";
    EngineReport(argv[2], out, false);
    std::filesystem::remove(out);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Each size runs in a child process of its own, so the peak of the 10,000-row print does not
  // carry over into the 100,000-row one.
  const long small = bench::PeakRssOfChild(argv[0], {"--rss-child", MakeDatabase(10000)});
  const long large = bench::PeakRssOfChild(argv[0], {"--rss-child", MakeDatabase(100000)});
  // The folder is removed only now, since the children read their databases from it.
  std::filesystem::remove_all(Folder());
  std::printf(
      "peak RSS, report engine to PDF: 10000 rows %.1f MiB, 100000 rows %.1f MiB, "
      "ratio %.3f\n",
      static_cast<double>(small) / 1024, static_cast<double>(large) / 1024,
      static_cast<double>(large) / static_cast<double>(small));
  // Fails when either child measurement did not return a positive size.
  return small > 0 && large > 0 ? 0 : 1;
}
