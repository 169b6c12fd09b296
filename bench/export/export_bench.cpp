// SPDX-License-Identifier: Apache-2.0
// A six-column tabular report over a SQLite table of 100,000 rows exported to CSV, a workbook
// and HTML, each through the whole engine: the query, the pipeline, the bands and their texts,
// the page engine and the device. Prints rows per second of each.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/session.h"
#include "support/bench_process.h"
#include "support/table_report.h"

namespace zorv {
namespace {

// The report's columns are the parallel arrays below, indexed the same way.
constexpr int kColumns = 6;
const char* const kCaptions[kColumns] = {"No", "Customer", "City", "Date", "Qty", "Amount"};
const char* const kFields[kColumns] = {"id", "customer", "city", "ordered", "qty", "amount"};
const char* const kFormats[kColumns] = {"", "", "", "yyyy-mm-dd", "", "#,##0.00"};
// Widths in microns; ExportReport lays them side by side, so the left edges are 0, 20000, 65000,
// 100000, 125000 and 150000, and the table is 180000 wide.
constexpr render::TMicrons kWidth[kColumns] = {20000, 45000, 35000, 25000, 25000, 30000};
const char* const kCities[] = {"北京 Beijing", "上海 Shanghai", "广州 Guangzhou", "Shenzhen"};

std::string Folder() {
  // Made on the first call only; every later call returns the same path, which main removes at the
  // end.
  static const std::string folder = bench::MakeScratchFolder("export");
  return folder;
}

std::string MakeDatabase(int rows) {
  const std::string path = Folder() + "/orders" + std::to_string(rows) + ".db";
  // A database left by an earlier benchmark in this process is reused as it stands.
  if (std::filesystem::exists(path)) return path;
  sqlite3* db = nullptr;
  bench::CheckSqlite(sqlite3_open(path.c_str(), &db), db);
  // The trailing "begin" opens a transaction, so all inserts are committed once, at the "commit"
  // below.
  bench::CheckSqlite(
      sqlite3_exec(db,
                   "create table orders (id integer primary key, customer text, city text, "
                   "ordered date, qty integer, amount real); begin",
                   nullptr, nullptr, nullptr),
      db);
  sqlite3_stmt* insert = nullptr;
  bench::CheckSqlite(
      sqlite3_prepare_v2(db, "insert into orders values (?, ?, ?, ?, ?, ?)", -1, &insert, nullptr),
      db);
  for (int row = 0; row < rows; ++row) {
    char customer[64], date[16];
    // The customer number cycles through rows; row 2 gives 15838, so "Customer 15838 客户".
    std::snprintf(customer, sizeof customer, "Customer %05d 客户", (row * 7919) % 100000);
    // Row 13 gives month 2 and day 14, "2026-02-14"; days stop at 28, so every date is valid in
    // any month.
    std::snprintf(date, sizeof date, "2026-%02d-%02d", row % 12 + 1, row % 28 + 1);
    sqlite3_bind_int(insert, 1, row + 1);
    // TRANSIENT because the buffer is rewritten on the next row; the city strings are constant, so
    // STATIC suffices.
    sqlite3_bind_text(insert, 2, customer, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, kCities[row % 4], -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 4, date, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 5, (row * 37) % 1000);
    // Row 3 gives 3903 % 1000000 / 100.0, an amount of 39.03.
    sqlite3_bind_double(insert, 6, (row * 1301) % 1000000 / 100.0);
    bench::CheckSqlite(sqlite3_step(insert), db);
    // Reset lets the same prepared insert run again with the next row's bindings.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  bench::CheckSqlite(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
  return path;
}

void ExportReport(const std::string& database, const char* device, const std::string& path) {
  // The whole report is built anew on each call, so each timed run includes its construction.
  TComponent owner(nullptr);
  std::vector<bench::TTableColumn> columns;
  render::TMicrons left = 0;
  for (int c = 0; c < kColumns; ++c) {
    columns.push_back({kCaptions[c], kFields[c], left, kWidth[c]});
    left += kWidth[c];
  }
  bench::TTableReport table = bench::MakeTableReport(owner, database, "orders", columns, 6000);
  // Texts follow the order of columns, so only the date and amount columns get a format.
  for (int c = 0; c < kColumns; ++c)
    table.Texts[static_cast<size_t>(c)]->SetDisplayFormat(kFormats[c]);
  bench::PrintTo(*table.Report, device, path);
}

// The best of the iterations, so that load from elsewhere on the machine weighs less.
void BM_Export(benchmark::State& state, const char* device) {
  const int rows = static_cast<int>(state.range(0));
  const std::string database = MakeDatabase(rows);
  const std::string path = Folder() + "/export." + device;
  // Starts above any real time so the first iteration's time replaces it.
  double best = 1e30;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ExportReport(database, device, path);
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  Session().DropConnections();
  // Rows per second comes from the best time: 100000 rows in 2.5 s give 40000.
  state.counters["rows/s"] = rows / best;
  // Size of the file from the last iteration, which overwrote the earlier ones.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

BENCHMARK_CAPTURE(BM_Export, CSV, "CSV")
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, XLSX, "XLSX")
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, HTML, "HTML")
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace zorv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Removing the scratch folder means the next run builds its databases again.
  std::filesystem::remove_all(zorv::Folder());
  return 0;
}
