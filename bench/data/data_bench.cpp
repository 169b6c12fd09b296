// SPDX-License-Identifier: Apache-2.0
// Reading 1,000,000 rows of 5 columns through a TQuery against the engine's own loop
// (sqlite3_step; libpq single-row mode), on SQLite and on PostgreSQL, and the peak memory of
// reading 100,000 against 1,000,000 rows, each in a fresh process.
//
// PostgreSQL needs the ZORV_TEST_PG_* variables: run through scripts/with-postgres.
//   scripts/with-postgres build/default/bin/bench_data
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/exception.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"

namespace {

// Row count filled into both tables and read by every timed benchmark.
constexpr long kRows = 1000000;
// Callers append a number to this text; since ids run 1..kRows, appending n reads exactly n rows
// (for example, the memory probes use 100,000).
const char* kSelect = "select id, name, amount, qty, note from bench where id <= ";

// Fed from every column of every row, so that no read can be optimised away and the raw and layer
// loops do the same work per row: Ints sums id + qty, Floats sums amount, and Chars sums the
// lengths of name and note.
struct TChecksum {
  long long Ints = 0;
  double Floats = 0;
  size_t Chars = 0;
};

// One file per run; the memory probes (child processes) find it through the environment.
std::string SqlitePath() {
  // Runs once per process. The parent sets the variable (overwrite = 1) and the probe children
  // inherit it through exec, so they open the very file the parent filled instead of making a new
  // pid-named one.
  static std::string path = [] {
    if (const char* p = std::getenv("ZORV_BENCH_SQLITE_FILE")) return std::string(p);
    std::string made = (std::filesystem::temp_directory_path() /
                        ("zorv-bench-" + std::to_string(getpid()) + ".db"))
                           .string();
    setenv("ZORV_BENCH_SQLITE_FILE", made.c_str(), 1);
    return made;
  }();
  return path;
}

// Only the host variable is tested; the others are read as empty strings when unset.
bool HavePg() { return std::getenv("ZORV_TEST_PG_HOST") != nullptr; }

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// ---- Filling the tables ---------------------------------------------------------------

const char* kFill =
    "insert into bench select n, 'name-' || n, n * 0.25, n % 1000, "
    "'note text for row ' || n from ";

// Rebuilds the file from scratch in one sqlite3_exec that runs both statements; row 7, for
// example, becomes (7, 'name-7', 1.75, 7, 'note text for row 7'). Any failure ends the process.
void MakeSqlite(const std::string& path) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  std::string sql =
      "create table bench (id integer primary key, name varchar(40), amount real, qty "
      "integer, note text); " +
      std::string(kFill) +
      "(with recursive s(n) as (select 1 union all select n + 1 from s where n < " +
      std::to_string(kRows) + ") select n from s)";
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite fill: %s\n", err);
    std::exit(1);
  }
  sqlite3_close(db);
}

// Both arrays end with nullptr as libpq requires, and expand_dbname = 0 makes dbname a plain name
// rather than a connection string; a failed connection ends the process.
PGconn* RawPg() {
  const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
  std::string host = Env("ZORV_TEST_PG_HOST"), port = Env("ZORV_TEST_PG_PORT"),
              db = Env("ZORV_TEST_PG_DB"), user = Env("ZORV_TEST_PG_USER"),
              pw = Env("ZORV_TEST_PG_PASSWORD");
  const char* values[] = {host.c_str(), port.c_str(), db.c_str(),
                          user.c_str(), pw.c_str(),   nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  if (PQstatus(conn) != CONNECTION_OK) {
    std::fprintf(stderr, "postgres: %s\n", PQerrorMessage(conn));
    std::exit(1);
  }
  return conn;
}

void MakePg() {
  PGconn* conn = RawPg();
  std::string sql =
      "drop table if exists bench; create table bench (id integer primary key, name "
      "varchar(40), amount double precision, qty integer, note text); " +
      std::string(kFill) + "generate_series(1, " + std::to_string(kRows) + ") n; analyze bench";
  // PQexec with several statements returns the result of the last one (analyze), so only that
  // status is checked here.
  PGresult* r = PQexec(conn, sql.c_str());
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "postgres fill: %s\n", PQresultErrorMessage(r));
    std::exit(1);
  }
  PQclear(r);
  PQfinish(conn);
}

// ---- The layer ------------------------------------------------------------------------

void OpenLayer(bool pg) {
  using namespace zorv;
  const char* name = pg ? "bench_pg" : "bench_sqlite";
  // One TDatabase per engine per process: later calls find it in the session and return, so every
  // iteration and round reuses the same open connection.
  if (Session().FindDatabase(name) != nullptr) return;
  auto* db = new TDatabase(nullptr);  // lives for the process
  db->SetDatabaseName(name);
  db->SetLoginPrompt(false);
  if (pg) {
    // The server is given in the alias URL, while user and password go in as params.
    db->SetAliasName("postgresql:///" + Env("ZORV_TEST_PG_DB") +
                     "?host=" + Env("ZORV_TEST_PG_HOST") + "&port=" + Env("ZORV_TEST_PG_PORT"));
    db->Params().Add("USER NAME=" + Env("ZORV_TEST_PG_USER"));
    db->Params().Add("PASSWORD=" + Env("ZORV_TEST_PG_PASSWORD"));
  } else {
    db->SetAliasName("sqlite:" + SqlitePath());
  }
  db->Open();
}

// Mirrors the raw loops through the layer: opens the named database, reads the first `rows` ids
// with Eof/Next, and folds each row into the same checksum.
TChecksum ReadLayer(bool pg, long rows) {
  using namespace zorv;
  OpenLayer(pg);
  TQuery q(nullptr);
  q.SetDatabaseName(pg ? "bench_pg" : "bench_sqlite");
  q.SQL().Add(kSelect + std::to_string(rows));
  q.Open();
  // Fields are looked up by position once and the references reused for every row, so the loop
  // itself does no lookup by name.
  TField& id = q.Fields().Fields(0);
  TField& name = q.Fields().Fields(1);
  TField& amount = q.Fields().Fields(2);
  TField& qty = q.Fields().Fields(3);
  TField& note = q.Fields().Fields(4);
  TChecksum sum;
  std::string text;
  for (; !q.Eof(); q.Next()) {
    sum.Ints += id.AsLargeInt() + qty.AsInteger();
    sum.Floats += amount.AsFloat();
    // Each string is copied into a std::string, as the raw loops do, so both sides pay for the
    // same copy.
    text = name.AsString();
    sum.Chars += text.size();
    text = note.AsString();
    sum.Chars += text.size();
  }
  return sum;
}

// ---- The engines' own loops -------------------------------------------------------------

TChecksum ReadRawSqlite(long rows) {
  // Opened once per process, without SQLITE_OPEN_CREATE, so the file must already have been filled
  // by MakeSqlite.
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open_v2(SqlitePath().c_str(), &d, SQLITE_OPEN_READWRITE, nullptr);
    return d;
  }();
  std::string sql = kSelect + std::to_string(rows);
  sqlite3_stmt* stmt = nullptr;
  // Prepared and finalized on each call, so the statement cost is counted in every run, as it is
  // for the layer's query.
  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  TChecksum sum;
  std::string text;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    sum.Ints += sqlite3_column_int64(stmt, 0) + sqlite3_column_int(stmt, 3);
    sum.Floats += sqlite3_column_double(stmt, 2);
    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    sum.Chars += text.size();
    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)),
                static_cast<size_t>(sqlite3_column_bytes(stmt, 4)));
    sum.Chars += text.size();
  }
  sqlite3_finalize(stmt);
  return sum;
}

TChecksum ReadRawPg(long rows) {
  // One connection per process, kept across all iterations and rounds.
  static PGconn* conn = RawPg();
  std::string sql = kSelect + std::to_string(rows);
  PQsendQuery(conn, sql.c_str());
  // Must come right after PQsendQuery and before the first PQgetResult; every row then arrives as
  // its own PGRES_SINGLE_TUPLE result, followed by a zero-row final result and then null, which
  // ends the loop.
  PQsetSingleRowMode(conn);
  TChecksum sum;
  std::string text;
  while (PGresult* r = PQgetResult(conn)) {
    if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
      long long id = 0, qty = 0;
      double amount = 0;
      const char* v = PQgetvalue(r, 0, 0);
      // Values come back as text and are parsed in place with from_chars, which allocates nothing;
      // amount 1.75, for example, arrives as "1.75".
      std::from_chars(v, v + PQgetlength(r, 0, 0), id);
      v = PQgetvalue(r, 0, 3);
      std::from_chars(v, v + PQgetlength(r, 0, 3), qty);
      v = PQgetvalue(r, 0, 2);
      std::from_chars(v, v + PQgetlength(r, 0, 2), amount);
      sum.Ints += id + qty;
      sum.Floats += amount;
      text.assign(PQgetvalue(r, 0, 1), static_cast<size_t>(PQgetlength(r, 0, 1)));
      sum.Chars += text.size();
      text.assign(PQgetvalue(r, 0, 4), static_cast<size_t>(PQgetlength(r, 0, 4)));
      sum.Chars += text.size();
    }
    // Every result is cleared, including the final one that carries no row.
    PQclear(r);
  }
  return sum;
}

// ---- Benchmarks -------------------------------------------------------------------------

template <class F>
void Run(benchmark::State& state, F read) {
  // Each iteration is one full read of kRows rows. The rows/s counter multiplies kRows by the
  // iterations and divides by the elapsed time.
  for (auto _ : state) {
    TChecksum sum = read();
    benchmark::DoNotOptimize(sum);
    // Ids start at 1, so Ints is positive as soon as one row is read; zero means the query
    // returned nothing.
    if (sum.Ints == 0) state.SkipWithError("no rows read");
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SqliteRaw(benchmark::State& state) {
  Run(state, [] { return ReadRawSqlite(kRows); });
}
void BM_SqliteTQuery(benchmark::State& state) {
  Run(state, [] { return ReadLayer(false, kRows); });
}
void BM_PostgresRaw(benchmark::State& state) {
  // The empty loop still goes through the state's loop, which after SkipWithError runs no
  // iterations.
  if (!HavePg()) {
    state.SkipWithError("no PostgreSQL: run through scripts/with-postgres");
    for (auto _ : state) {
    }
    return;
  }
  Run(state, [] { return ReadRawPg(kRows); });
}
void BM_PostgresTQuery(benchmark::State& state) {
  if (!HavePg()) {
    state.SkipWithError("no PostgreSQL: run through scripts/with-postgres");
    for (auto _ : state) {
    }
    return;
  }
  Run(state, [] { return ReadLayer(true, kRows); });
}
BENCHMARK(BM_SqliteRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteTQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PostgresRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PostgresTQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Paired runs for the ratio --------------------------------------------------------------

constexpr int kRounds = 5;

// CPU time of this whole process across all its threads; for PostgreSQL it leaves out the server's
// own work.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Both start at 1e30, so the first Take replaces them; after that each keeps its own minimum, and
// the best wall time and best CPU time may come from different rounds.
struct TTimes {
  double Wall = 1e30;
  double Cpu = 1e30;
  template <class F>
  void Take(F read) {
    auto start = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    TChecksum sum = read();
    benchmark::DoNotOptimize(sum);
    Cpu = std::min(Cpu, CpuSeconds() - cpu);
    Wall = std::min(
        Wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
};

// ---- Peak memory, each reading in a fresh process -------------------------------------------

long PeakRssKb(const char* engine, long rows) {
  // Forks, points the child's stdout at the pipe and re-executes this binary in probe mode, so
  // each measurement starts from an empty process. Returns -1 if the pipe fails, nothing is read,
  // or the child does not exit with 0 (exec failure gives 127).
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    std::string n = std::to_string(rows);
    execl("/proc/self/exe", "bench_data", "--rss-probe", engine, n.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes its write end so that read sees end of file once the child exits, even if
  // the child prints nothing.
  close(fds[1]);
  char buf[64] = {};
  // buf was zeroed and at most 63 bytes are read, so atol always sees a terminated string.
  ssize_t got = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atol(buf) : -1;
}

// Reads through the layer only, then prints the process's peak resident size; on Linux ru_maxrss
// is in kilobytes. A layer exception gives exit status 1, which PeakRssKb turns into -1.
int Probe(const char* engine, long rows) {
  try {
    TChecksum sum = ReadLayer(std::strcmp(engine, "postgres") == 0, rows);
    benchmark::DoNotOptimize(sum);
  } catch (const zorv::Exception& e) {
    std::fprintf(stderr, "probe: %s\n", e.what());
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\n", usage.ru_maxrss);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Probe mode is handled before any filling: a child that reached MakeSqlite would delete and
  // rebuild the very file its parent is reading.
  if (argc == 4 && std::strcmp(argv[1], "--rss-probe") == 0) {
    return Probe(argv[2], std::atol(argv[3]));
  }
  std::fprintf(stderr, "filling the tables with %ld rows...\n", kRows);
  // The first call to SqlitePath also exports the path for the probes.
  MakeSqlite(SqlitePath());
  if (HavePg()) MakePg();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The ratio from runs taken in turns (raw, layer, raw, ...), best of each: on a shared
  // machine, load that comes and goes then weighs on both sides alike.
  std::printf("\nBest of %d alternating runs of %ld rows; wall clock and this process's CPU.\n",
              kRounds, kRows);
  std::printf("%-10s %10s %10s %7s %10s %10s %7s   %13s %13s %6s\n", "engine", "raw ms",
              "TQuery ms", "ratio", "raw cpu", "TQ cpu", "ratio", "RSS 100k KB", "RSS 1M KB",
              "ratio");
  // PostgreSQL gets a row only when a server is configured; otherwise it prints a note and is
  // skipped.
  for (const char* engine : {"sqlite", "postgres"}) {
    if (std::strcmp(engine, "postgres") == 0 && !HavePg()) {
      std::printf("%-10s (no server: run through scripts/with-postgres)\n", engine);
      continue;
    }
    bool pg = std::strcmp(engine, "postgres") == 0;
    TTimes raw, layer;
    // Raw and layer take turns in every round, so load from elsewhere falls on both.
    for (int round = 0; round < kRounds; ++round) {
      raw.Take([&] { return pg ? ReadRawPg(kRows) : ReadRawSqlite(kRows); });
      layer.Take([&] { return ReadLayer(pg, kRows); });
    }
    // kRows / 10 = 100,000 rows against the full 1,000,000.
    long small = PeakRssKb(engine, kRows / 10);
    long large = PeakRssKb(engine, kRows);
    // When the small probe failed (-1), the RSS ratio is printed as 0.0 rather than divided.
    std::printf("%-10s %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f   %13ld %13ld %6.2f\n", engine,
                raw.Wall * 1e3, layer.Wall * 1e3, layer.Wall / raw.Wall, raw.Cpu * 1e3,
                layer.Cpu * 1e3, layer.Cpu / raw.Cpu, small, large,
                small > 0 ? static_cast<double>(large) / static_cast<double>(small) : 0.0);
  }
  // Only the SQLite file is removed; the PostgreSQL table stays in its database.
  std::filesystem::remove(SqlitePath());
  return 0;
}
