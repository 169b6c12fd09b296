// SPDX-License-Identifier: Apache-2.0
// The --db option and its login, shared by the commands that work on a report store, and the
// store's rows as the commands read them.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "data/database.h"
#include "store_schema.h"

namespace zorv::cli {

// What the command line gave (UTF-8). The password comes from --password or PGPASSWORD and
// goes only into the connection's Params.
struct TStoreArgs {
  std::string Db;
  std::string User;
  std::string Password;
};

// Adds --db, --user and --password to cmd, filling args.
void AddStoreOptions(CLI::App& cmd, TStoreArgs& args);

// An open connection to the store, registered in the session as "zorvstore".
class TStoreConnection {
 public:
  // may_create: an absent SQLite file is created (init-store); otherwise it is an error.
  // session_name: the name data sets reach it by (kName unless a second database is open).
  // Raises Exception naming the database (never the password) and, for a DB of no known form,
  // the forms accepted.
  TStoreConnection(const TStoreArgs& args, bool may_create, const char* session_name = kName);
  ~TStoreConnection();
  TStoreConnection(const TStoreConnection&) = delete;
  TStoreConnection& operator=(const TStoreConnection&) = delete;

  TDatabase& Database() { return *db_; }
  TStoreEngine Engine() const { return engine_; }
  // The DB argument as given, for messages (a password in a URI masked).
  const std::string& DisplayName() const { return display_; }
  // The SQLite file, empty for a server.
  const std::string& SqlitePath() const { return sqlite_path_; }
  // The login it opened with (platform text; empty for SQLite), for a host that hands it on.
  // The password is never shown or written anywhere.
  const std::string& UserName() const { return user_; }
  const std::string& Password() const { return password_; }
  // The session name data sets use to reach the store's connection.
  static constexpr const char* kName = "zorvstore";

  // Raises Exception naming the table when a store table is missing (the store not set up).
  void RequireStore();
  // Whether all four store tables are there.
  bool HoldsStore();

  // Starts the transaction of a command that writes. On SQLite the store runs in WAL mode
  // (readers and the one writer never block each other) and the write lock is taken here,
  // waiting for it up to the busy timeout, so the transaction's checks and writes see no
  // other writer between them.
  void StartWrite();
  // Inside StartWrite's transaction: no other writer adds, renames or removes a report until
  // it ends, so a name checked free stays free. Readers go on.
  void LockReports();

 private:
  // The first store table the database lacks, or null.
  const char* MissingStoreTable();

  std::unique_ptr<TDatabase> db_;
  TStoreEngine engine_ = TStoreEngine::seSqlite;
  std::string display_;
  std::string sqlite_path_;
  std::string user_;
  std::string password_;
};

struct TStoredFolder {
  long long FolderId = 0;
  std::string Name;  // platform text
  long long ParentId = 0;
};

struct TStoredItem {
  long long ItemId = 0;
  long long FolderId = 0;
  std::string Name;  // platform text
  long long ItemType = 0;
  long long Size = 0;
  std::string Modified;  // ISO text, empty for null
  bool Deleted = false;
};

std::vector<TStoredFolder> ReadFolders(TStoreConnection& store);
// Reports only (ItemType 1), by ItemId.
std::vector<TStoredItem> ReadReports(TStoreConnection& store);

// A platform failure's text for the terminal: the part before any NUL, as UTF-8, with the
// store connections' session names replaced by the databases the user gave, which are the
// names the user knows them by.
std::string PlatformMessageText(const std::string& platform_text);

// Command line (UTF-8) to platform text; raises EConvertError naming what.
std::string ArgToPlatform(const std::string& utf8, const char* what);
// Platform text for the terminal.
std::string PlatformToUtf8(const std::string& text);

// The names nearest to name by edit distance over characters, case ignored for ASCII, at most
// count of them, nearest first (ties by name). Names and result are UTF-8.
std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates, size_t count);

}  // namespace zorv::cli
