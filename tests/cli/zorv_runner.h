// SPDX-License-Identifier: Apache-2.0
// Running the zorv binary from a test as a user runs it, and naming the test server to it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/engine_fixture.h"
#include "data/query.h"
#include "support/tool_support.h"

namespace zorv::testing {

namespace fs = std::filesystem;

struct TRun {
  int Code = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs zorv with args, its output captured in files of dir.
inline TRun RunZorv(const fs::path& dir, const std::vector<std::string>& args) {
  std::string cmd = Quote(std::string(ZORV_BIN_DIR) + "/zorv");
  for (const std::string& a : args) cmd += " " + Quote(a);
  const fs::path out = dir / "stdout.txt";
  const fs::path err = dir / "stderr.txt";
  cmd += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
  const int status = std::system(cmd.c_str());
  TRun r;
  r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.Out = ReadAll(out);
  r.Err = ReadAll(err);
  return r;
}

// A zorv started and not yet waited for, its output going to files.
struct TRunning {
  pid_t Pid = -1;
  fs::path Out, Err;
};

// Starts zorv with args in the background; out_stem names its two output files in dir. The
// child starts with every signal at its default and none blocked, whatever the test runner
// inherited (a runner started in the background ignores SIGINT and SIGQUIT, and zorv keeps
// a signal ignored that it was started with).
inline TRunning StartZorv(const fs::path& dir, const std::string& out_stem,
                          const std::vector<std::string>& args) {
  TRunning r;
  r.Out = dir / (out_stem + ".out");
  r.Err = dir / (out_stem + ".err");
  const std::string binary = std::string(ZORV_BIN_DIR) + "/zorv";
  std::vector<std::string> argv_text = {binary};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  r.Pid = fork();
  if (r.Pid == 0) {
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    std::freopen("/dev/null", "r", stdin);
    std::freopen(r.Out.c_str(), "w", stdout);
    std::freopen(r.Err.c_str(), "w", stderr);
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return r;
}

// Waits for a started zorv; Code is -signal when a signal ended it.
inline TRun WaitZorv(const TRunning& running) {
  int status = 0;
  waitpid(running.Pid, &status, 0);
  TRun r;
  r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  r.Out = ReadAll(running.Out);
  r.Err = ReadAll(running.Err);
  return r;
}

inline std::string Percent(const std::string& s) {
  std::string out;
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// The test server as a URI, the login not in it.
inline std::string PgUri() {
  const testing::TPgEnv* env = testing::PgEnv();
  return "postgresql:///" + Percent(env->Db) + "?host=" + Percent(env->Host) +
         "&port=" + Percent(env->Port);
}

// Per engine: a store database for zorv (a SQLite file, or the test server's schema, which the
// child finds through the inherited PGOPTIONS) and a work folder for its files.
class CliEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    work_ = MakeTempDir();
    if (IsPg()) {
      // The child finds this process's schema through the inherited PGOPTIONS.
      db_arg_ = PgUri();
      login_ = {"--user", PgEnv()->User};
      setenv("PGPASSWORD", PgEnv()->Password.c_str(), 1);
    } else {
      db_arg_ = (dir_ / "test.db").string();
      unsetenv("PGPASSWORD");
    }
  }

  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
    EngineTest::TearDown();
  }

  // zorv COMMAND --db DB [login] args...
  TRun Zorv(const std::string& command, std::vector<std::string> args = {}) {
    std::vector<std::string> all = {command, "--db", db_arg_};
    all.insert(all.end(), login_.begin(), login_.end());
    all.insert(all.end(), args.begin(), args.end());
    return RunZorv(work_, all);
  }

  fs::path work_;
  std::string db_arg_;
  std::vector<std::string> login_;
};

}  // namespace zorv::testing
