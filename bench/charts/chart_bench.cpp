// SPDX-License-Identifier: Apache-2.0
// Two figures:
// - A crosstab of 1,000,000 orders (1,000 customers down, 24 months across, the amounts
//   summed, with totals), computed and laid out into pages that a device drops, against SQLite
//   running the equivalent GROUP BY over the same table and reading every group; their ratio.
//   Then the peak memory of the crosstab's print at 250,000 and 1,000,000 rows over the same
//   cells (each in a process of its own).
// - A 100,000-row tabular report to an A4 PDF with and without a bar chart of its amounts by
//   customer in the summary band; their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/session.h"
#include "report/chart/chart.h"
#include "report/crosstab/cross_tab.h"
#include "report/devices/publisher.h"
#include "report/engine/report_printer.h"
#include "support/bench_process.h"
#include "support/table_report.h"

namespace zorv {
namespace {

constexpr render::TMicrons kMm = 1000;
constexpr int kCustomers = 1000;
constexpr int kMonths = 24;

std::string Folder() {
  static const std::string folder = bench::MakeScratchFolder("charts");
  return folder;
}

// Orders of rows rows: customer i of kCustomers, a month of two years (dates as SQLite keeps
// them, ISO text), an amount.
std::string MakeDatabase(int rows) {
  const std::string path = Folder() + "/orders" + std::to_string(rows) + ".db";
  if (std::filesystem::exists(path)) return path;
  sqlite3* db = nullptr;
  bench::CheckSqlite(sqlite3_open(path.c_str(), &db), db);
  bench::CheckSqlite(sqlite3_exec(db,
                                  "create table orders (id integer primary key, customer text, "
                                  "ordered date, amount real); begin",
                                  nullptr, nullptr, nullptr),
                     db);
  sqlite3_stmt* insert = nullptr;
  bench::CheckSqlite(
      sqlite3_prepare_v2(db, "insert into orders values (?, ?, ?, ?)", -1, &insert, nullptr), db);
  for (int row = 0; row < rows; ++row) {
    char customer[32], date[16];
    std::snprintf(customer, sizeof customer, "Customer %04d", (row * 7919) % kCustomers);
    const int month = (row / kCustomers) % kMonths;
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2023 + month / 12, month % 12 + 1,
                  row % 28 + 1);
    sqlite3_bind_int(insert, 1, row + 1);
    sqlite3_bind_text(insert, 2, customer, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, date, -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 4, (row * 37) % 1000 + 0.25);
    bench::CheckSqlite(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  bench::CheckSqlite(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
  return path;
}

// Receives pages and drops them: what is measured is computing and laying out.
class TDropDevice : public TppDevice {
 public:
  explicit TDropDevice(TComponent* owner) : TppDevice(owner) {}
  void StartJob() override { pages_ = 0; }
  void ReceivePage(const render::TPage& /*page*/) override { ++pages_; }
  void EndJob() override {}
  void CancelJob() override {}
  int Pages() const { return pages_; }

 private:
  int pages_ = 0;
};

// SQLite's GROUP BY of the crosstab's cells, every group read and nothing printed.
long long GroupBy(const std::string& database) {
  sqlite3* db = nullptr;
  bench::CheckSqlite(sqlite3_open(database.c_str(), &db), db);
  sqlite3_stmt* select = nullptr;
  bench::CheckSqlite(sqlite3_prepare_v2(db,
                                        "select customer, strftime('%Y%m', ordered), sum(amount) "
                                        "from orders group by 1, 2",
                                        -1, &select, nullptr),
                     db);
  long long groups = 0;
  double sum = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    ++groups;
    sum += sqlite3_column_double(select, 2);
  }
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return groups;
}

// The crosstab's report: the orders in no order, the crosstab in the summary band.
int CrossTabReport(const std::string& database) {
  TComponent owner(nullptr);
  bench::TTableReport table = bench::MakeTableReport(owner, database, "orders", {}, 6 * kMm);
  TppReport* report = table.Report;
  delete table.Detail;  // rows are read, not printed
  delete table.Header;
  auto* summary = new TppSummaryBand(report);
  summary->SetReport(report);
  summary->SetHeightMicrons(10 * kMm);
  auto* crosstab = new TppCrossTab(report);
  crosstab->SetBand(summary);
  crosstab->SetWidthMicrons(100 * kMm);
  crosstab->SetHeightMicrons(10 * kMm);
  crosstab->AddRowDimension("customer");
  crosstab->AddColumnDimension("ordered").SetDateGrouping(TppDateGrouping::dgMonth);
  crosstab->AddValue("amount", TppCrossTabCalc::vcSum).SetDisplayFormat("#,##0.00");
  TDropDevice device(&owner);
  device.SetPublisher(&report->Publisher());
  PrintToDevices(*report);
  return device.Pages();
}

// The tabular report, with or without a chart of the amounts by customer in its summary.
void SalesReport(const std::string& database, const std::string& path, bool chart) {
  TComponent owner(nullptr);
  bench::TTableReport table = bench::MakeTableReport(owner, database, "orders",
                                                     {{"Customer", "customer", 0, 40 * kMm},
                                                      {"Ordered", "ordered", 45 * kMm, 40 * kMm},
                                                      {"Amount", "amount", 90 * kMm, 40 * kMm}},
                                                     6 * kMm);
  TppReport* report = table.Report;
  auto* summary = new TppSummaryBand(report);
  summary->SetReport(report);
  summary->SetHeightMicrons(120 * kMm);
  if (chart) {
    auto* c = new TppDBChart(report);
    c->SetBand(summary);
    c->SetWidthMicrons(180 * kMm);
    c->SetHeightMicrons(110 * kMm);
    c->SetDataPipeline(table.Pipeline);
    c->SetTitle("Amounts by customer");
    TppChartSeries& series = c->AddSeries();
    series.SetLabelField("customer");
    series.SetValueField("amount");
  }
  bench::PrintTo(*report, "PDF", path);
}

template <class F>
double Seconds(F&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternating within each iteration, so load from elsewhere falls on both; the best of each.
void BM_CrossTabVsGroupBy(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string database = MakeDatabase(rows);
  double sql = 1e30, crosstab = 1e30;
  long long groups = 0;
  int pages = 0;
  for (auto _ : state) {
    sql = std::min(sql, Seconds([&] { groups = GroupBy(database); }));
    crosstab = std::min(crosstab, Seconds([&] { pages = CrossTabReport(database); }));
  }
  Session().DropConnections();
  state.counters["groupby_s"] = sql;
  state.counters["crosstab_s"] = crosstab;
  state.counters["crosstab/groupby"] = crosstab / sql;
  state.counters["cells"] = static_cast<double>(groups);
  state.counters["pages"] = pages;
}
BENCHMARK(BM_CrossTabVsGroupBy)
    ->Arg(1000000)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ChartInReport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string database = MakeDatabase(rows);
  double plain = 1e30, charted = 1e30;
  for (auto _ : state) {
    plain = std::min(plain, Seconds([&] { SalesReport(database, Folder() + "/p.pdf", false); }));
    charted = std::min(charted, Seconds([&] { SalesReport(database, Folder() + "/c.pdf", true); }));
  }
  Session().DropConnections();
  state.counters["plain_s"] = plain;
  state.counters["chart_s"] = charted;
  state.counters["chart/plain"] = charted / plain;
}
BENCHMARK(BM_ChartInReport)->Arg(100000)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zorv

int main(int argc, char** argv) {
  using namespace zorv;
  // --rss-child DATABASE: one crosstab print, for measuring a process of its own.
  if (argc == 3 && std::strcmp(argv[1], "--rss-child") == 0) {
    return CrossTabReport(argv[2]) > 0 ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const long small = bench::PeakRssOfChild(argv[0], {"--rss-child", MakeDatabase(250000)});
  const long large = bench::PeakRssOfChild(argv[0], {"--rss-child", MakeDatabase(1000000)});
  std::filesystem::remove_all(Folder());
  std::printf(
      "peak RSS, crosstab of 24,000 cells: 250000 rows %.1f MiB, 1000000 rows %.1f MiB, "
      "ratio %.3f\n",
      static_cast<double>(small) / 1024, static_cast<double>(large) / 1024,
      static_cast<double>(large) / static_cast<double>(small));
  return small > 0 && large > 0 ? 0 : 1;
}
