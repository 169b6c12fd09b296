// SPDX-License-Identifier: Apache-2.0
// zorv init-store: sets up the report store's tables, and with --demo a store to try things on.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "demo_store.h"
#include "store_connection.h"

namespace zorv::cli {

namespace {

// Parsed options for init-store; Demo adds the sample tables and reports.
struct TInitArgs {
  TStoreArgs Store;
  bool Demo = false;
};

// The tables init-store would create that the database already has.
std::string ExistingTables(TDatabase& db, bool demo) {
  std::vector<std::string> wanted;
  for (const TStoreTable& t : StoreTables()) wanted.emplace_back(t.Name);
  // The sample tables are checked too, so --demo never writes into a database's own customers,
  // orders or order_lines.
  if (demo) wanted.insert(wanted.end(), {"customers", "orders", "order_lines"});
  TStringList names;
  db.GetTableNames(names);
  std::string found;
  for (const std::string& w : wanted) {
    for (const std::string& n : names.Lines()) {
      // Names are compared case-insensitively. Found names are listed in the order of StoreTables,
      // then the demo tables.
      if (SameText(n, w)) found += (found.empty() ? "" : ", ") + w;
    }
  }
  return found;
}

int InitStore(const TInitArgs& args) {
  bool created_file = false;
  std::string sqlite_file;
  std::unique_ptr<TStoreConnection> store;
  {
    // Whether the file is new decides whether a failure removes it again.
    const std::string& db = args.Store.Db;
    // Any Db not starting with "postgres" is taken as a SQLite path, with or without the "sqlite:"
    // prefix. For example, "sqlite:/tmp/r.db" gives "/tmp/r.db". The file counts as created only
    // if it did not exist before the connection opened it.
    if (db.rfind("postgres", 0) != 0) {
      std::string path = db.rfind("sqlite:", 0) == 0 ? db.substr(7) : db;
      created_file = !path.empty() && !std::filesystem::exists(path);
      sqlite_file = path;
    }
  }
  try {
    store = std::make_unique<TStoreConnection>(args.Store, true);
    TDatabase& db = store->Database();
    // Never over an existing store: its reports would be lost or mixed with the samples.
    const std::string existing = ExistingTables(db, args.Demo);
    if (!existing.empty()) {
      // Existing tables show the file was already there, so the failure path must leave it on
      // disk.
      created_file = false;
      throw ECliError(Format(N_("Database '%s' already has the table(s) %s; init-store creates "
                                "them afresh only and changed nothing"),
                             store->DisplayName().c_str(), existing.c_str()));
    }
    // All store tables and the demo data go in one transaction; a failure rolls back, leaving none
    // of them.
    store->StartWrite();
    try {
      for (const TStoreTable& t : StoreTables()) db.Execute(CreateTableSql(t, store->Engine()));
      if (args.Demo) AddDemoData(*store);
      db.Commit();
    } catch (...) {
      if (db.InTransaction()) db.Rollback();
      throw;
    }
    Summary(stdout, "Created the report store (rbFolder, rbItem, rbTable, rbField) in %s\n",
            store->DisplayName().c_str());
    if (args.Demo) {
      Summary(stdout,
              "Added the demo: tables customers, orders, order_lines with their dictionary "
              "entries, and 7 reports in 2 folders (zorv list --db %s shows them)\n",
              store->DisplayName().c_str());
    }
  } catch (...) {
    // The connection is closed before the file is removed, so nothing still holds it open.
    store.reset();
    if (created_file) {
      std::error_code ignored;
      std::filesystem::remove(sqlite_file, ignored);
    }
    // The original error still reaches the caller after the cleanup.
    throw;
  }
  return 0;
}

}  // namespace

void AddInitStoreCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand(
      "init-store",
      "Create the report store's tables (rbFolder, rbItem, rbTable, rbField) in a database; "
      "refuses, changing nothing, when any of them exists");
  auto args = std::make_shared<TInitArgs>();
  AddStoreOptions(*cmd, args->Store);
  cmd->add_flag("--demo", args->Demo,
                "Also add sample tables (customers, orders, order_lines) with dictionary "
                "entries, and sample reports in two folders: an invoice, a customer list and an "
                "order summary");
  cmd->callback([&action, args] { action = [args] { return InitStore(*args); }; });
}

}  // namespace zorv::cli
