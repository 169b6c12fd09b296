// SPDX-License-Identifier: Apache-2.0
// The command-line tests' fixture: a store for zorv on each engine, and the test server named
// to it as a user names it.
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
#include "support/zorv_process.h"

namespace zorv::testing {

namespace fs = std::filesystem;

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
  TZorvRun Zorv(const std::string& command, std::vector<std::string> args = {}) {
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
