// SPDX-License-Identifier: Apache-2.0
// A 100,000-row sales report to an A4 PDF, two ways in one run: grouped on the customer (a
// header with the customer, a footer with its subtotal, groups of 100 rows) and the same
// report without the group. Prints rows per second of each and their ratio, then the grouped
// report's peak memory at 10,000 and 100,000 rows (each in a process of its own).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/session.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/variable.h"
#include "support/bench_process.h"
#include "support/table_report.h"

namespace zorv {
namespace {

constexpr render::TMicrons kMm = 1000;
constexpr int kGroupRows = 100;

std::string Folder() {
  static const std::string folder = bench::MakeScratchFolder("grouping");
  return folder;
}

// Sales of rows rows in customer order, kGroupRows rows per customer.
std::string MakeDatabase(int rows) {
  const std::string path = Folder() + "/sales" + std::to_string(rows) + ".db";
  if (std::filesystem::exists(path)) return path;
  sqlite3* db = nullptr;
  bench::CheckSqlite(sqlite3_open(path.c_str(), &db), db);
  bench::CheckSqlite(
      sqlite3_exec(db,
                   "create table sales (id integer primary key, customer text, product text, "
                   "amount integer); begin",
                   nullptr, nullptr, nullptr),
      db);
  sqlite3_stmt* insert = nullptr;
  bench::CheckSqlite(
      sqlite3_prepare_v2(db, "insert into sales values (?, ?, ?, ?)", -1, &insert, nullptr), db);
  for (int row = 0; row < rows; ++row) {
    char customer[32], product[32];
    std::snprintf(customer, sizeof customer, "Customer %05d", row / kGroupRows);
    std::snprintf(product, sizeof product, "Product %d", (row * 7919) % 1000);
    sqlite3_bind_int(insert, 1, row + 1);
    sqlite3_bind_text(insert, 2, customer, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, product, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 4, (row * 37) % 1000);
    bench::CheckSqlite(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  bench::CheckSqlite(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
  return path;
}

// Texts of the report: small, transparent, 4 mm high, 1 mm below their band's top.
void Style(TppCustomText& text) {
  text.Font().SetName("Arial");
  text.Font().SetSize(9);
  text.SetTransparent(true);
  text.SetTopMicrons(kMm);
  text.SetHeightMicrons(4 * kMm);
}

template <class T>
T& Place(TppReport& report, TppBand& band, render::TMicrons left, render::TMicrons width) {
  auto* text = new T(&report);
  text->SetBand(&band);
  text->SetLeftMicrons(left);
  text->SetWidthMicrons(width);
  Style(*text);
  return *text;
}

TppDBText& Field(TppReport& report, TppBand& band, const char* field, render::TMicrons left) {
  auto& text = Place<TppDBText>(report, band, left, 40 * kMm);
  text.SetDataField(field);
  return text;
}

TppVariable& Sum(TppReport& report, TppBand& band, TppGroup* group) {
  auto& sum = Place<TppVariable>(report, band, 130 * kMm, 40 * kMm);
  sum.SetDataType(TppDataType::dtInteger);
  sum.SetCalcType(TppCalcType::ctSum);
  sum.SetDataField("amount");
  sum.SetAlignment(TAlignment::taRightJustify);
  if (group != nullptr) {
    sum.SetResetType(TppResetType::rtGroup);
    sum.SetResetGroup(group);
  }
  return sum;
}

void SalesReport(const std::string& database, const std::string& path, bool grouped) {
  TComponent owner(nullptr);
  bench::TTableReport table = bench::MakeTableReport(owner, database, "sales",
                                                     {{"Customer", "customer", 0, 40 * kMm},
                                                      {"Product", "product", 45 * kMm, 40 * kMm},
                                                      {"Amount", "amount", 90 * kMm, 40 * kMm}},
                                                     6 * kMm);
  TppReport* report = table.Report;
  for (TppLabel* caption : table.Captions) Style(*caption);
  for (TppDBText* text : table.Texts) Style(*text);
  auto* summary = new TppSummaryBand(report);
  summary->SetReport(report);
  summary->SetHeightMicrons(6 * kMm);
  Sum(*report, *summary, nullptr);
  if (grouped) {
    auto* group = new TppGroup(&owner);
    group->SetBreakName("customer");
    group->SetReport(report);
    group->HeaderBand().SetHeightMicrons(6 * kMm);
    group->FooterBand().SetHeightMicrons(6 * kMm);
    Field(*report, group->HeaderBand(), "customer", 0);
    Field(*report, group->FooterBand(), "customer", 0);
    Sum(*report, group->FooterBand(), group);
  }
  bench::PrintTo(*report, "PDF", path);
}

template <class F>
double Seconds(F&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two reports alternate within each iteration, so load from elsewhere on the machine falls
// on both alike; the best time of each is reported.
void BM_GroupedVsPlain(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string database = MakeDatabase(rows);
  double plain = 1e30, grouped = 1e30;
  for (auto _ : state) {
    plain = std::min(plain, Seconds([&] { SalesReport(database, Folder() + "/p.pdf", false); }));
    grouped = std::min(grouped, Seconds([&] { SalesReport(database, Folder() + "/g.pdf", true); }));
  }
  Session().DropConnections();
  state.counters["plain_rows/s"] = rows / plain;
  state.counters["grouped_rows/s"] = rows / grouped;
  state.counters["grouped/plain"] = grouped / plain;
  state.counters["groups"] = rows / kGroupRows;
}
BENCHMARK(BM_GroupedVsPlain)->Arg(100000)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zorv

int main(int argc, char** argv) {
  using namespace zorv;
  // --rss-child DATABASE [plain]: one report, for measuring a process of its own.
  if (argc >= 3 && std::strcmp(argv[1], "--rss-child") == 0) {
    const std::string out = std::string(argv[2]) + ".pdf";
    SalesReport(argv[2], out, argc == 3 || std::strcmp(argv[3], "plain") != 0);
    std::filesystem::remove(out);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const long small = bench::PeakRssOfChild(argv[0], {"--rss-child", MakeDatabase(10000)});
  const long large = bench::PeakRssOfChild(argv[0], {"--rss-child", MakeDatabase(100000)});
  std::filesystem::remove_all(Folder());
  std::printf(
      "peak RSS, grouped report to PDF: 10000 rows %.1f MiB, 100000 rows %.1f MiB, ratio %.3f\n",
      static_cast<double>(small) / 1024, static_cast<double>(large) / 1024,
      static_cast<double>(large) / static_cast<double>(small));
  return small > 0 && large > 0 ? 0 : 1;
}
