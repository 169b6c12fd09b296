// SPDX-License-Identifier: Apache-2.0
// The preview as a person starts it: `zorv preview --gui` run as a process over the demo
// store's customer list grown to 100,000 customers, on Qt's offscreen platform, measured from
// the exec to the first page painted on screen; and, while the rest of the report is laid out
// with the window showing, the longest time the event loop went unturned (what a person feels
// as a frozen window). The window reports both through ZORV_PREVIEW_TIMING (its monotonic
// clock is this process's); --grab closes it once the layout has ended.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/exception.h"
#include "data/database.h"
#include "data/session.h"

extern char** environ;

namespace zorv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCustomers = 100000;

// The demo store with kCustomers more customers; made once for the process.
struct TStore {
  std::string Folder;
  std::string Db;

  TStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zorv-bench-preview-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    Folder = pattern;
    Db = Folder + "/store.db";
    const std::string init =
        std::string(ZORV_BIN_DIR) + "/zorv init-store --demo --db '" + Db + "' >/dev/null";
    if (std::system(init.c_str()) != 0) std::abort();
    TDatabase db(nullptr);
    db.SetDatabaseName("benchstore");
    db.SetAliasName("sqlite:" + Db);
    db.SetLoginPrompt(false);
    db.Open();
    db.StartTransaction();
    for (int n = 100; n < 100 + kCustomers; ++n) {
      db.Execute(
          Format("insert into customers (cust_no, name, city, phone, active) values "
                 "(%d, 'Customer %d', 'City %d', '555-%04d', 1)",
                 n, n, n % 17, n % 10000));
    }
    db.Commit();
    db.Close();
    Session().DropConnections();
  }
  ~TStore() { std::filesystem::remove_all(Folder); }
};

TStore& Store() {
  static TStore store;  // made once; its folder removed when the process ends
  return store;
}

// Runs the preview to its end; the figures the window wrote, by name.
std::map<std::string, long long> RunPreview(const TStore& store, Clock::time_point& started) {
  const std::string timing = store.Folder + "/timing.txt";
  const std::string grab = store.Folder + "/preview.png";
  std::filesystem::remove(timing);
  std::vector<std::string> args = {std::string(ZORV_BIN_DIR) + "/zorv",
                                   "--quiet",
                                   "preview",
                                   "--gui",
                                   "--db",
                                   store.Db,
                                   "--report",
                                   "客户名单 Customer list",
                                   "--grab",
                                   grab};
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "ZORV_PREVIEW_TIMING=" + timing};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (!entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("ZORV_PREVIEW_TIMING=")) {
      env.push_back(entry);
    }
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  started = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  std::map<std::string, long long> figures;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return figures;
  std::ifstream in(timing);
  std::string name;
  long long value = 0;
  while (in >> name >> value) figures[name] = value;
  return figures;
}

void BM_PreviewExecToFirstPagePainted(benchmark::State& state) {
  const TStore& store = Store();
  double longest_stall_ms = 0;
  double after_paint_ms = 0;
  long long pages = 0;
  for (auto _ : state) {
    Clock::time_point started;
    const std::map<std::string, long long> figures = RunPreview(store, started);
    if (!figures.contains("first_paint_ns") || figures.at("first_paint_ns") == 0) {
      state.SkipWithError("the preview reported no first paint");
      break;
    }
    const double to_paint =
        static_cast<double>(
            figures.at("first_paint_ns") -
            std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch())
                .count()) /
        1e9;
    state.SetIterationTime(to_paint);
    longest_stall_ms =
        std::max(longest_stall_ms, static_cast<double>(figures.at("longest_stall_ns")) / 1e6);
    after_paint_ms = std::max(
        after_paint_ms, static_cast<double>(figures.at("longest_stall_after_paint_ns")) / 1e6);
    pages = figures.at("pages");
  }
  state.counters["longest_stall_ms"] = longest_stall_ms;
  state.counters["stall_after_first_page_ms"] = after_paint_ms;
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["rows"] = kCustomers;
}
BENCHMARK(BM_PreviewExecToFirstPagePainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
