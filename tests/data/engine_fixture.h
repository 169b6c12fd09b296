// SPDX-License-Identifier: Apache-2.0
// A fixture run once per engine: a fresh SQLite file, or a clean schema on the throwaway
// PostgreSQL server that scripts/test starts (ZORV_TEST_PG_* variables).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/gbk.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"

namespace zorv::testing {

enum class TEngine { Sqlite, Postgres };

inline std::string EngineName(const ::testing::TestParamInfo<TEngine>& info) {
  return info.param == TEngine::Sqlite ? "Sqlite" : "Postgres";
}

struct TPgEnv {
  std::string Host, Port, User, Password, Db;
};

// The server's settings, or null when they are absent.
inline const TPgEnv* PgEnv() {
  static const TPgEnv* env = [] {
    const char* host = std::getenv("ZORV_TEST_PG_HOST");
    const char* port = std::getenv("ZORV_TEST_PG_PORT");
    const char* user = std::getenv("ZORV_TEST_PG_USER");
    const char* pw = std::getenv("ZORV_TEST_PG_PASSWORD");
    const char* db = std::getenv("ZORV_TEST_PG_DB");
    if (!host || !port || !user || !pw || !db) return static_cast<TPgEnv*>(nullptr);
    return new TPgEnv{host, port, user, pw, db};
  }();
  return env;
}

// Without a server the test is skipped, saying so, so that a test binary run on its own passes
// what it can. scripts/test starts the servers and sets ZORV_REQUIRE_SERVERS=1: there a
// missing server fails, so the tests never pass there without having run.
inline bool ServersRequired() {
  const char* required = std::getenv("ZORV_REQUIRE_SERVERS");
  return required != nullptr && std::string(required) == "1";
}

#define ZORV_REQUIRE_PG()                                                                   \
  do {                                                                                      \
    if (::zorv::testing::PgEnv() == nullptr) {                                              \
      if (!::zorv::testing::ServersRequired()) {                                            \
        GTEST_SKIP() << "skipped: no server (PostgreSQL: run through scripts/test or "      \
                        "scripts/with-postgres)";                                           \
      }                                                                                     \
      FAIL() << "PostgreSQL tests need the ZORV_TEST_PG_* variables, which scripts/test's " \
                "server sets";                                                              \
    }                                                                                       \
  } while (0)

inline const char* kPgAlias = "zorv_test_pg";

// Registers the server as an alias once.
inline void RegisterPgAlias() {
  if (Session().IsAlias(kPgAlias)) return;
  const TPgEnv* env = PgEnv();
  TStringList params;
  params.Add("HOST=" + env->Host);
  params.Add("PORT=" + env->Port);
  params.Add("DATABASE NAME=" + env->Db);
  Session().AddAlias(kPgAlias, "POSTGRES", params);
}

inline std::filesystem::path MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zorv-data-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

// Text written in UTF-8 in the test, as the platform holds it.
inline std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8); }

class EngineTest : public ::testing::TestWithParam<TEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == TEngine::Postgres) {
      ZORV_REQUIRE_PG();
      RegisterPgAlias();
      // ctest runs tests in parallel processes: each works in a schema of its own, which every
      // connection of the process finds first through libpq's PGOPTIONS.
      setenv("PGOPTIONS", ("-c search_path=" + PgSchema()).c_str(), 1);
    } else {
      dir_ = MakeTempDir();
    }
    db_ = NewConnection("testdb");
    db_->Open();
    if (IsPg())
      Exec("drop schema if exists " + PgSchema() + " cascade; create schema " + PgSchema());
  }

  void TearDown() override {
    db_.reset();
    Session().DropConnections();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  bool IsPg() const { return GetParam() == TEngine::Postgres; }
  static std::string PgSchema() { return "zorv_test_" + std::to_string(getpid()); }

  // What a connection opens: the alias, or the SQLite file.
  std::string Target() const {
    return IsPg() ? std::string(kPgAlias) : "sqlite:" + (dir_ / "test.db").string();
  }

  // A connection registered under name with the login of the test server.
  std::unique_ptr<TDatabase> NewConnection(const std::string& name, TComponent* owner = nullptr) {
    auto db = std::make_unique<TDatabase>(owner);
    db->SetDatabaseName(name);
    db->SetAliasName(Target());
    db->SetLoginPrompt(false);
    if (IsPg()) {
      db->Params().Add("USER NAME=" + PgEnv()->User);
      db->Params().Add("PASSWORD=" + PgEnv()->Password);
    } else {
      db->Params().Add("CREATE=TRUE");
    }
    return db;
  }

  // Runs statements (several separated by ";" where the engine allows: one at a time here).
  void Exec(const std::string& sql) {
    size_t start = 0;
    while (start < sql.size()) {
      size_t end = sql.find(';', start);
      std::string one =
          sql.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (one.find_first_not_of(" \n") != std::string::npos) db_->Execute(one);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }

  // The first column of the first row a select gives on the test's connection (a count).
  long long Count(const std::string& sql) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().Add(sql);
    q.Open();
    return q.Fields().Fields(0).AsLargeInt();
  }

  // The report store's tables, empty, with the columns the explorer and dictionary read.
  void CreateStoreTables() {
    Exec("create table rbFolder (FolderId " + AutoKey() + ", Name varchar(60), ParentId integer)");
    Exec("create table rbItem (ItemId " + AutoKey() +
         ", FolderId integer, Name varchar(60), ItemType integer, Size integer, Modified " +
         StampType() + ", Deleted " + StampType() + ", Template text)");
    Exec("create table rbTable (TableName varchar(60), TableAlias varchar(60))");
    Exec("create table rbField (TableName varchar(60), FieldName varchar(60))");
  }

  // Column types that differ between the engines.
  std::string AutoKey() const { return IsPg() ? "serial primary key" : "integer primary key"; }
  std::string BlobType() const { return IsPg() ? "bytea" : "blob"; }
  std::string StampType() const { return IsPg() ? "timestamp" : "datetime"; }
  std::string FloatType() const { return IsPg() ? "double precision" : "real"; }

  std::filesystem::path dir_;
  std::unique_ptr<TDatabase> db_;
};

}  // namespace zorv::testing
