// SPDX-License-Identifier: Apache-2.0
// TSession: every database connection of the process, found by name, and the alias registry.
//
// Session() is the default session, the one the data sets use. A connection (TDatabase)
// registers itself there when it is created and leaves when it is freed, whoever owns it.
// The session owns the temporary connections it creates for data sets whose DatabaseName
// names no registered connection.
//
// A database name is resolved when its connection opens: a registered alias (SQLITE or
// POSTGRES driver with its parameters), else "sqlite:PATH" (a database file), else a
// "postgresql://..." URI. Anything else raises, naming it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/strings.h"

namespace zorv {

class TDatabase;

// The connections of the process and the aliases. Use the one Session() gives.
class ZORV_API TSession : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Made by Session(): connections register with the default session only, so another one
  // would hold none.
  explicit TSession(TComponent* owner);
  // Frees the temporary connections; the others outlive it, no longer registered.
  ~TSession() override;

  // The number of registered connections, temporary ones included.
  int DatabaseCount() const { return static_cast<int>(databases_.size()); }
  // Raises EListError naming the index when it is outside 0..DatabaseCount()-1.
  TDatabase* Databases(int index) const;
  // The connection registered under that name (without regard to case), or null.
  TDatabase* FindDatabase(std::string_view name) const;
  // The connection registered under that name, opened; when there is none, a temporary one
  // owned by the session (KeepConnection as KeepConnections, no login prompt). Raises when it
  // cannot open; a connection it created for this is freed again.
  TDatabase& OpenDatabase(std::string_view name);
  // Called when a data set stops using db: once none uses it and KeepConnection is false, a
  // temporary connection is freed (leaving its owner's list) and any other is closed.
  void CloseDatabase(TDatabase& db);
  // Frees every temporary connection that no data set uses.
  void DropConnections();

  // For the temporary connections the session creates. Default true.
  bool KeepConnections() const { return keep_connections_; }
  void SetKeepConnections(bool value) { keep_connections_ = value; }

  // driver: "SQLITE" (params: PATH=file, optional CREATE=TRUE) or "POSTGRES" (params: HOST=,
  // PORT=, DATABASE NAME=, optional SSLMODE=, CONNECT TIMEOUT=, APPLICATION NAME=,
  // USER NAME=). Raises EDatabaseError naming the alias when the name is taken or empty, the
  // driver is unknown or a parameter is not one the driver takes.
  void AddAlias(std::string_view name, std::string_view driver, const TStrings& params);
  // Raises EDatabaseError naming the alias when there is none.
  void DeleteAlias(std::string_view name);
  // Whether an alias of that name (without regard to case) is registered.
  bool IsAlias(std::string_view name) const;
  // Replaces list's lines by the aliases' names, in the order they were added.
  void GetAliasNames(TStrings& list) const;
  // An alias's driver ("SQLITE" or "POSTGRES"), or its parameters as NAME=VALUE lines in place
  // of list's. Raise EDatabaseError naming the alias when there is none.
  std::string GetAliasDriverName(std::string_view name) const;
  void GetAliasParams(std::string_view name, TStrings& list) const;

 private:
  friend class TDatabase;
  struct TAlias {
    std::string Name;
    std::string Driver;  // "SQLITE" or "POSTGRES"
    std::vector<std::string> Params;
  };
  const TAlias* FindAlias(std::string_view name) const;
  void AddDatabase(TDatabase* db);
  void RemoveDatabase(TDatabase* db);

  std::vector<TDatabase*> databases_;
  std::vector<TAlias> aliases_;
  bool keep_connections_ = true;
};

// The default session; lives until the process ends.
ZORV_API TSession& Session();

}  // namespace zorv
