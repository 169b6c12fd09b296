// SPDX-License-Identifier: Apache-2.0

#include "data/session.h"

#include <algorithm>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "data/database.h"
#include "data/database_error.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TSession, TComponent, nullptr, &NoProperties)

namespace {

// g_session_gone is set once the default session is freed at exit, so Session() will not make a
// new one after that.
TSession* g_session = nullptr;
bool g_session_gone = false;

// Frees the default session at exit, after everything created after it.
struct TSessionHolder {
  // Runs at exit and frees the default session, then marks it as gone.
  ~TSessionHolder() {
    delete g_session;
    g_session = nullptr;
    g_session_gone = true;
  }
};

// Parameter names each driver takes (upper case).
bool KnownAliasParam(const std::string& driver, const std::string& name) {
  // Keys are compared exactly, so callers must pass them in upper case.
  static const char* const kSqlite[] = {"PATH", "CREATE"};
  static const char* const kPostgres[] = {"HOST",
                                          "SERVER NAME",
                                          "HOST NAME",
                                          "HOSTADDR",
                                          "PORT",
                                          "DATABASE NAME",
                                          "DBNAME",
                                          "SSLMODE",
                                          "CONNECT TIMEOUT",
                                          "USER NAME",
                                          "APPLICATION NAME"};
  if (driver == "SQLITE") {
    return std::any_of(std::begin(kSqlite), std::end(kSqlite),
                       [&](const char* k) { return name == k; });
  }
  // Any driver other than "SQLITE" is checked against the PostgreSQL keys. AddAlias only ever
  // passes SQLITE or POSTGRES.
  return std::any_of(std::begin(kPostgres), std::end(kPostgres),
                     [&](const char* k) { return name == k; });
}

}  // namespace

TSession& Session() {
  // Constructed on the first call, before the session exists, so its destructor runs after those
  // of statics constructed later.
  static TSessionHolder holder;
  if (g_session == nullptr) {
    // During exit teardown a call raises rather than making a session that nothing would free.
    if (g_session_gone) throw EDatabaseError(N_("The default session is already gone"));
    g_session = new TSession(nullptr);
  }
  return *g_session;
}

TSession::TSession(TComponent* owner) : TComponent(owner) {}

TSession::~TSession() {
  // Free our temporary connections while the session can still be told of it.
  DestroyComponents();
  for (TDatabase* db : databases_) db->session_gone_ = true;
  databases_.clear();
}

TDatabase* TSession::Databases(int index) const {
  if (index < 0 || index >= DatabaseCount()) {
    throw EListError(Format(N_("Database index out of bounds (%d)"), index));
  }
  return databases_[static_cast<size_t>(index)];
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
  // An empty name matches no connection, even one registered with an empty name.
  if (name.empty()) return nullptr;
  for (TDatabase* db : databases_) {
    if (SameText(db->DatabaseName(), name)) return db;
  }
  return nullptr;
}

TDatabase& TSession::OpenDatabase(std::string_view name) {
  TDatabase* db = FindDatabase(name);
  if (db != nullptr) {
    // A registered connection is opened and returned with its own settings; none of the settings
    // below apply to it.
    db->Open();
    return *db;
  }
  // The new connection is owned by the session. If any step up to and including Open raises, it is
  // freed before the error goes on.
  auto* created = new TDatabase(this);
  try {
    created->SetDatabaseName(name);
    created->SetTemporary(true);
    created->SetKeepConnection(keep_connections_);
    created->SetLoginPrompt(false);
    created->Open();
  } catch (...) {
    delete created;
    throw;
  }
  return *created;
}

void TSession::CloseDatabase(TDatabase& db) {
  // Nothing happens while a data set still uses db, while KeepConnection holds it, or while it is
  // releasing.
  if (db.DataSetCount() > 0 || db.KeepConnection() || db.Releasing()) return;
  if (db.Temporary()) {
    // A temporary connection is freed; a connection owned elsewhere is only closed.
    delete &db;
  } else {
    db.Close();
  }
}

void TSession::DropConnections() {
  // Idle connections are collected first and freed after the loop, so none is freed while
  // databases_ is being walked.
  std::vector<TDatabase*> idle;
  for (TDatabase* db : databases_) {
    if (db->Temporary() && db->DataSetCount() == 0 && !db->Releasing()) idle.push_back(db);
  }
  for (TDatabase* db : idle) delete db;
}

const TSession::TAlias* TSession::FindAlias(std::string_view name) const {
  for (const TAlias& a : aliases_) {
    if (SameText(a.Name, name)) return &a;
  }
  return nullptr;
}

void TSession::AddAlias(std::string_view name, std::string_view driver, const TStrings& params) {
  std::string n(name);
  if (n.empty()) throw EDatabaseError(N_("An alias needs a name"));
  if (FindAlias(n) != nullptr) {
    throw EDatabaseError(Format(N_("Alias '%s' already exists"), n.c_str()));
  }
  std::string d = UpperCase(driver);
  // The driver name is upper-cased, and "POSTGRESQL" or "PG" becomes "POSTGRES": "pg" is stored as
  // "POSTGRES".
  if (d == "POSTGRESQL" || d == "PG") d = "POSTGRES";
  if (d != "SQLITE" && d != "POSTGRES") {
    throw EDatabaseError(Format(N_("Alias '%s': unknown driver '%s' (SQLITE or POSTGRES)"),
                                n.c_str(), std::string(driver).c_str()));
  }
  TAlias alias{n, d, {}};
  for (int i = 0; i < params.Count(); ++i) {
    const std::string& line = params.Strings(i);
    // Blank lines are skipped. A line without '=' raises, giving its 1-based line number.
    if (line.empty()) continue;
    if (line.find('=') == std::string::npos) {
      throw EDatabaseError(
          Format(N_("Alias '%s': parameter line %d has no '='"), n.c_str(), i + 1));
    }
    // Keys are checked in upper case, but the line is stored as written: "host=db1" passes as HOST
    // and stays "host=db1".
    std::string key = UpperCase(params.Names(i));
    if (key == "PASSWORD") {
      throw EDatabaseError(
          Format(N_("Alias '%s': an alias keeps no password; give it in the connection's Params"),
                 n.c_str()));
    }
    if (!KnownAliasParam(d, key)) {
      throw EDatabaseError(Format(N_("Alias '%s': the %s driver takes no parameter '%s'"),
                                  n.c_str(), d.c_str(), key.c_str()));
    }
    alias.Params.push_back(line);
  }
  // The alias is added only after every line has passed, so a rejected alias leaves the registry
  // unchanged.
  aliases_.push_back(std::move(alias));
}

void TSession::DeleteAlias(std::string_view name) {
  auto it = std::find_if(aliases_.begin(), aliases_.end(),
                         [&](const TAlias& a) { return SameText(a.Name, name); });
  if (it == aliases_.end()) {
    // %.*s prints the name by its length, since a string_view need not end in NUL.
    throw EDatabaseError(
        Format(N_("Alias '%.*s' does not exist"), static_cast<int>(name.size()), name.data()));
  }
  aliases_.erase(it);
}

bool TSession::IsAlias(std::string_view name) const { return FindAlias(name) != nullptr; }

void TSession::GetAliasNames(TStrings& list) const {
  // The clear and the additions run inside one BeginUpdate/EndUpdate bracket on list.
  list.BeginUpdate();
  list.Clear();
  for (const TAlias& a : aliases_) list.Add(a.Name);
  list.EndUpdate();
}

std::string TSession::GetAliasDriverName(std::string_view name) const {
  const TAlias* a = FindAlias(name);
  if (a == nullptr) {
    throw EDatabaseError(
        Format(N_("Alias '%.*s' does not exist"), static_cast<int>(name.size()), name.data()));
  }
  return a->Driver;
}

void TSession::GetAliasParams(std::string_view name, TStrings& list) const {
  const TAlias* a = FindAlias(name);
  if (a == nullptr) {
    throw EDatabaseError(
        Format(N_("Alias '%.*s' does not exist"), static_cast<int>(name.size()), name.data()));
  }
  list.BeginUpdate();
  list.Clear();
  for (const std::string& line : a->Params) list.Add(line);
  list.EndUpdate();
}

// Called by TDatabase, a friend, as connections register and leave. RemoveDatabase removes every
// entry equal to db.
void TSession::AddDatabase(TDatabase* db) { databases_.push_back(db); }

void TSession::RemoveDatabase(TDatabase* db) { std::erase(databases_, db); }

}  // namespace zorv
