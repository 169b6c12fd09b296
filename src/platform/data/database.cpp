// SPDX-License-Identifier: Apache-2.0
// TDatabase: resolving the name to a driver, the login, and transactions.
#include "data/database.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "backend/postgres_backend.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "core/properties.h"
#include "data/data_set.h"
#include "data/database_error.h"
#include "data/driver.h"
#include "data/params.h"
#include "data/session.h"
#include "data/sql_scan.h"
#include "data/sqlite/sqlite_driver.h"

namespace zorv {

ZORV_IMPLEMENT_EXCEPTION(EDatabaseError);

namespace {

// Built once, on the first call; the defaults of KeepConnection and LoginPrompt are true, as their
// members start.
const std::vector<TPropInfo>& DatabaseProps() {
  static const std::vector<TPropInfo> props = [] {
    std::vector<TPropInfo> p{
        MakeProp<TDatabase>(
            "AliasName", TTypeKind::tkString,
            [](const TDatabase& d) { return TValue(d.AliasName()); },
            [](TDatabase& d, const TValue& v) { d.SetAliasName(ValueAsString(v)); }),
        MakeProp<TDatabase>(
            "DatabaseName", TTypeKind::tkString,
            [](const TDatabase& d) { return TValue(d.DatabaseName()); },
            [](TDatabase& d, const TValue& v) { d.SetDatabaseName(ValueAsString(v)); }),
        MakeProp<TDatabase>(
            "KeepConnection", TTypeKind::tkBoolean,
            [](const TDatabase& d) { return TValue(d.KeepConnection()); },
            [](TDatabase& d, const TValue& v) { d.SetKeepConnection(ValueAsBoolean(v)); },
            TValue(true)),
        MakeProp<TDatabase>(
            "LoginPrompt", TTypeKind::tkBoolean,
            [](const TDatabase& d) { return TValue(d.LoginPrompt()); },
            [](TDatabase& d, const TValue& v) { d.SetLoginPrompt(ValueAsBoolean(v)); },
            TValue(true)),
        MakeProp<TDatabase>(
            "Params", TTypeKind::tkClass,
            [](const TDatabase& d) {
              // The getter takes a const database, but TValue holds a non-const TObject*, so the
              // constness is cast away.
              return TValue(static_cast<TObject*>(const_cast<TStrings*>(&d.Params())));
            },
            [](TDatabase& d, const TValue& v) {
              // The lines are copied into the existing Params list, which stays owned by the
              // database; a value that gives no TStrings changes nothing.
              if (auto* s = ObjectAs<TStrings>(ValueAsObject(v))) d.Params().Assign(*s);
            }),
    };
    // back() is the Params entry, the last in the list.
    p.back().PropClass = &TStrings::StaticClass();
    return p;
  }();
  return props;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TDatabase, TComponent, &CreateComponentOf<TDatabase>, &DatabaseProps)

namespace {

// A string shorter than the prefix never matches; the comparison ignores case through SameText.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool IsPostgresUri(std::string_view s) {
  return StartsWithNoCase(s, "postgresql://") || StartsWithNoCase(s, "postgres://");
}

// Text with %XX sequences decoded, as libpq decodes a URI's parts; nullopt when a sequence
// is malformed (libpq refuses those).
std::optional<std::string> PercentDecoded(std::string_view text) {
  // Each %XX becomes the one byte its two hex digits give, and every other byte is copied as it
  // is: "a%2Fb" gives "a/b".
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Fewer than two characters after the '%' also count as malformed: for "ab%4", i is 2 and the
    // size is 4, so 4 >= 4 gives nullopt.
    if (i + 2 >= text.size() || std::isxdigit(static_cast<unsigned char>(text[i + 1])) == 0 ||
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) == 0) {
      return std::nullopt;
    }
    // stoi cannot fail here, because both digits passed isxdigit; i += 2 together with the loop's
    // ++i steps past the whole sequence.
    out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return out;
}

// The spans of a postgresql:// address that hold a password: after the user name in its user
// part, and the values of password= query parameters, however the key is percent-encoded.
std::vector<std::pair<size_t, size_t>> UriPasswordSpans(const std::string& uri) {
  std::vector<std::pair<size_t, size_t>> spans;  // offset, length
  if (!IsPostgresUri(uri)) return spans;
  // The prefix check above guarantees "://" is present, so start is the first byte after it.
  size_t start = uri.find("://") + 3;
  // The user and host part ends at the first '/', '?' or '#', or at the end of the text.
  size_t end = uri.find_first_of("/?#", start);
  if (end == std::string::npos) end = uri.size();
  size_t at = uri.rfind('@', end - 1);
  if (at != std::string::npos && at >= start) {
    size_t colon = uri.find(':', start);
    if (colon != std::string::npos && colon < at) spans.emplace_back(colon + 1, at - colon - 1);
  }
  // Each pair after the '?' is checked in turn; q moves to the '&' that ends the pair, and npos
  // ends the loop.
  size_t q = uri.find('?');
  while (q != std::string::npos) {
    size_t key = q + 1;
    size_t eq = uri.find('=', key);
    size_t amp = uri.find('&', key);
    // A pair with no '=' before its '&' is skipped. For "?sslmode=require&password=s3cret" only
    // the second key matches, and its span covers "s3cret" up to the end.
    if (eq != std::string::npos && (amp == std::string::npos || eq < amp)) {
      const std::optional<std::string> name = PercentDecoded(uri.substr(key, eq - key));
      // The key is compared after decoding and without regard to case, so "pass%77ord" and
      // "PASSWORD" are both found.
      if (!name || SameText(*name, "password")) {
        // A key that cannot be decoded may be one: its value is hidden too.
        spans.emplace_back(eq + 1, (amp == std::string::npos ? uri.size() : amp) - eq - 1);
      }
    }
    q = amp;
  }
  return spans;
}

// A postgresql:// address with its passwords replaced by "***".
std::string MaskUri(std::string uri) {
  const auto spans = UriPasswordSpans(uri);
  for (auto it = spans.rbegin(); it != spans.rend(); ++it)
    uri.replace(it->first, it->second, "***");
  return uri;
}

// The passwords a postgresql:// address holds, as written and decoded: the engine's messages
// may quote either.
std::vector<std::string> UriPasswords(const std::string& uri) {
  // For the raw span "p%40x" both "p%40x" and "p@x" are listed; a span that cannot be decoded
  // gives only its raw form.
  std::vector<std::string> out;
  for (const auto& [offset, length] : UriPasswordSpans(uri)) {
    const std::string raw = uri.substr(offset, length);
    out.push_back(raw);
    if (std::optional<std::string> decoded = PercentDecoded(raw)) out.push_back(*decoded);
  }
  return out;
}

// The libpq keyword for a parameter name of an alias or of Params; empty when it has none.
const char* PostgresKeyword(const std::string& upper) {
  // Names are compared exactly, so callers pass them already upper-cased; several names share one
  // keyword, for example SERVER NAME and HOST NAME both give host.
  static const std::pair<const char*, const char*> kMap[] = {
      {"HOST", "host"},
      {"SERVER NAME", "host"},
      {"HOST NAME", "host"},
      {"HOSTADDR", "hostaddr"},
      {"PORT", "port"},
      {"DATABASE NAME", "dbname"},
      {"DBNAME", "dbname"},
      {"SSLMODE", "sslmode"},
      {"CONNECT TIMEOUT", "connect_timeout"},
      {"APPLICATION NAME", "application_name"},
      {"USER NAME", "user"},
      {"PASSWORD", "password"},
  };
  for (const auto& [name, keyword] : kMap) {
    if (upper == name) return keyword;
  }
  return nullptr;
}

// NAME=VALUE lines, later lines overriding earlier ones with the same name; upper-case names.
using TNamedValues = std::vector<std::pair<std::string, std::string>>;

// A name already present has its value replaced where it stands, so the order of first appearance
// is kept; a new name is appended.
void Merge(TNamedValues& into, const std::string& name, const std::string& value) {
  for (auto& [n, v] : into) {
    if (n == name) {
      v = value;
      return;
    }
  }
  into.emplace_back(name, value);
}

// The pointer points into the vector, so it is valid only until the next Merge into it.
const std::string* Lookup(const TNamedValues& values, const char* name) {
  for (const auto& [n, v] : values) {
    if (n == name) return &v;
  }
  return nullptr;
}

}  // namespace

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) { Session().AddDatabase(this); }

// freeing_ is set first so that Releasing() is true while the data sets close; the driver is freed
// only after they have closed.
TDatabase::~TDatabase() {
  freeing_ = true;
  CloseDataSets();
  driver_.reset();
  if (!session_gone_) Session().RemoveDatabase(this);
}

void TDatabase::CheckInactive(const char* what) const {
  if (Connected()) {
    throw EDatabaseError(Format(N_("Cannot change %s of database '%s' while it is connected"), what,
                                DisplayName().c_str()));
  }
}

void TDatabase::SetAliasName(std::string_view value) {
  CheckInactive("AliasName");
  alias_name_ = std::string(value);
}

// An empty name is never checked, so any number of connections may have none; the message masks a
// URI password.
void TDatabase::SetDatabaseName(std::string_view value) {
  CheckInactive("DatabaseName");
  if (!value.empty() && !session_gone_) {
    TDatabase* other = Session().FindDatabase(value);
    if (other != nullptr && other != this) {
      std::string shown = MaskUri(std::string(value));
      throw EDatabaseError(Format(N_("Duplicate database name '%s'"), shown.c_str()));
    }
  }
  database_name_ = std::string(value);
}

std::string TDatabase::DisplayName() const {
  return MaskUri(database_name_.empty() ? alias_name_ : database_name_);
}

// The search resumes at p + 3, just past the inserted "***", so "x abcd abcd" with the secret
// "abcd" becomes "x *** ***".
std::string TDatabase::Scrub(std::string text) const {
  for (const std::string& secret : secrets_) {
    // Short passwords are left: blanking every occurrence of two letters would garble the text.
    if (secret.size() < 3) continue;
    for (size_t p = text.find(secret); p != std::string::npos; p = text.find(secret, p + 3)) {
      text.replace(p, secret.size(), "***");
    }
  }
  return text;
}

void TDatabase::Open() {
  if (driver_ != nullptr) return;
  const std::string display = DisplayName();
  const std::string target = alias_name_.empty() ? database_name_ : alias_name_;
  if (target.empty()) {
    throw EDatabaseError(
        Format(N_("Cannot open database%s%s: neither AliasName nor DatabaseName is set"),
               Name().empty() ? "" : " ", Name().c_str()));
  }

  // The connection's own Params override those of its alias.
  TNamedValues values;
  std::string driver_name;
  const TSession::TAlias* alias = Session().FindAlias(target);
  if (alias != nullptr) {
    driver_name = alias->Driver;
    for (const std::string& line : alias->Params) {
      size_t eq = line.find('=');
      Merge(values, UpperCase(line.substr(0, eq)), line.substr(eq + 1));
    }
  } else if (StartsWithNoCase(target, "sqlite:")) {
    driver_name = "SQLITE";
    // "sqlite:" is seven characters long: "sqlite:data.db" gives the PATH "data.db".
    Merge(values, "PATH", target.substr(7));
  } else if (IsPostgresUri(target)) {
    driver_name = "POSTGRES";
  } else {
    throw EDatabaseError(
        Format(N_("Unknown database '%s': it is not a registered alias, nor sqlite:PATH, nor a "
                  "postgresql:// address"),
               display.c_str()));
  }
  // Params are merged after the alias's lines, so a name given in both takes the Params value;
  // blank lines are skipped, and the message counts lines from 1.
  for (int i = 0; i < params_.Count(); ++i) {
    const std::string& line = params_.Strings(i);
    if (line.empty()) continue;
    if (line.find('=') == std::string::npos) {
      throw EDatabaseError(
          Format(N_("Database '%s': line %d of Params has no '='"), display.c_str(), i + 1));
    }
    Merge(values, UpperCase(params_.Names(i)), line.substr(line.find('=') + 1));
  }
  // This pointer stays valid because nothing is merged into values after this point. The secrets
  // are gathered before connecting, so that the message of a failed connection can be scrubbed.
  const std::string* password = Lookup(values, "PASSWORD");
  std::vector<std::string> secrets = UriPasswords(target);
  if (password != nullptr) secrets.push_back(*password);

  std::unique_ptr<TDriverConnection> conn;
  if (driver_name == "SQLITE") {
    for (const auto& [name, value] : values) {
      // Anything beyond these four names raises before any connection is made.
      if (name != "PATH" && name != "CREATE" && name != "USER NAME" && name != "PASSWORD") {
        throw EDatabaseError(Format(N_("Database '%s': the SQLITE driver takes no parameter '%s'"),
                                    display.c_str(), name.c_str()));
      }
    }
    const std::string* path = Lookup(values, "PATH");
    const std::string* create = Lookup(values, "CREATE");
    // CREATE is true only for TRUE in any case or for "1"; a missing CREATE, or any other value,
    // gives false.
    bool may_create = create != nullptr && (SameText(*create, "TRUE") || *create == "1");
    conn = ConnectSqlite(GbkToUtf8(path != nullptr ? *path : std::string()), may_create, display);
  } else {
    // Only the server driver is refused here; the SQLite branch never reads LoginPrompt.
    if (login_prompt_) {
      throw EDatabaseError(Format(
          N_("Database '%s' asks for a login prompt, but there is no login dialog; set LoginPrompt "
             "to false and give USER NAME and PASSWORD in Params"),
          display.c_str()));
    }
    TConnectParams pairs;
    if (alias == nullptr) pairs.emplace_back("dbname", target);  // the URI, expanded by libpq
    for (const auto& [name, value] : values) {
      const char* keyword = PostgresKeyword(name);
      if (keyword == nullptr) {
        throw EDatabaseError(
            Format(N_("Database '%s': the POSTGRES driver takes no parameter '%s'"),
                   display.c_str(), name.c_str()));
      }
      // An empty value sends nothing, so "PASSWORD=" leaves that keyword out of the pairs.
      if (value.empty()) continue;
      std::string utf8;
      try {
        utf8 = GbkToUtf8(value);
      } catch (const EConvertError&) {
        // The converter's message shows the offending byte: not for a password.
        throw EDatabaseError(Format(N_("Database '%s': parameter '%s' is not valid text"),
                                    display.c_str(), name.c_str()));
      }
      pairs.emplace_back(keyword, std::move(utf8));
    }
    try {
      conn = ConnectPostgres(pairs, alias == nullptr, display);
    } catch (const EDatabaseError& e) {
      // Scrub reads secrets_, so the list is filled just for this message and then emptied,
      // because no connection is open.
      secrets_ = secrets;
      std::string msg = Scrub(e.Message());
      secrets_.clear();
      throw EDatabaseError(msg);
    }
  }
  // driver_ is set only after a successful connect, so any failure above leaves Connected() false.
  driver_ = std::move(conn);
  secrets_ = std::move(secrets);
}

void TDatabase::Close() {
  // A call made while this connection's data sets are closing returns at once. When closing them
  // fails, the flag is reset and the connection stays open.
  if (closing_) return;
  closing_ = true;
  try {
    CloseDataSets();
  } catch (...) {
    closing_ = false;
    throw;
  }
  closing_ = false;
  driver_.reset();
  // A tsFirstWrite transaction still waiting for its first write must not carry over to the next
  // connection.
  begin_at_write_ = false;
  secrets_.clear();
}

bool TDatabase::IsSQLBased() const { return driver_ != nullptr && driver_->IsSQLBased(); }

bool TDatabase::InTransaction() const {
  return driver_ != nullptr && (begin_at_write_ || driver_->InTransaction());
}

bool TDatabase::TransactionBegun() const { return driver_ != nullptr && driver_->InTransaction(); }

TDriverConnection& TDatabase::Driver() {
  if (driver_ == nullptr) {
    throw EDatabaseError(Format(N_("Database '%s' is not connected"), DisplayName().c_str()));
  }
  return *driver_;
}

TDriverConnection& TDatabase::WriteDriver() {
  TDriverConnection& d = Driver();
  // begin_at_write_ is cleared only after the start succeeds; when the start fails, the
  // transaction keeps waiting and the next write tries again.
  if (begin_at_write_ && !d.InTransaction()) {
    // A transaction that begins by writing wants the write lock now (SQLite waits for it up
    // to the busy timeout), so dirty read, the reader's level, becomes read committed here.
    const TTransIsolation level =
        isolation_ == TTransIsolation::tiDirtyRead ? TTransIsolation::tiReadCommitted : isolation_;
    try {
      d.StartTransaction(level);
    } catch (const EDatabaseError& e) {
      throw EDatabaseError(Format(N_("Cannot start a transaction on database '%s': %s"),
                                  DisplayName().c_str(), Scrub(e.Message()).c_str()));
    }
    begin_at_write_ = false;
  }
  return d;
}

void TDatabase::StartTransaction(TTransStart start) {
  TDriverConnection& d = Driver();
  if (InTransaction()) {
    throw EDatabaseError(
        Format(N_("Database '%s': a transaction is already active"), DisplayName().c_str()));
  }
  // tsFirstWrite makes no call to the engine: the transaction begins at the first WriteDriver.
  if (start == TTransStart::tsFirstWrite) {
    begin_at_write_ = true;
    return;
  }
  try {
    d.StartTransaction(isolation_);
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(Format(N_("Cannot start a transaction on database '%s': %s"),
                                DisplayName().c_str(), Scrub(e.Message()).c_str()));
  }
}

void TDatabase::EndTransaction(bool commit, bool go_on) {
  TDriverConnection& d = Driver();
  if (!InTransaction()) {
    throw EDatabaseError(
        Format(N_("Database '%s': no transaction is active"), DisplayName().c_str()));
  }
  // Setting the flag first means a transaction that never wrote ends here with no engine call, and
  // CommitRetaining leaves it waiting for its next write.
  begin_at_write_ = go_on;
  if (!d.InTransaction()) return;  // nothing was written
  try {
    commit ? d.Commit() : d.Rollback();
  } catch (const EDatabaseError& e) {
    // A failed commit leaves the transaction open in the database: it is still to be
    // committed or rolled back, not waiting.
    if (d.InTransaction()) begin_at_write_ = false;
    throw EDatabaseError(Format(
        commit ? "Cannot commit on database '%s': %s" : "Cannot roll back on database '%s': %s",
        DisplayName().c_str(), Scrub(e.Message()).c_str()));
  }
}

void TDatabase::Commit() { EndTransaction(true, false); }

void TDatabase::Rollback() { EndTransaction(false, false); }

void TDatabase::CommitRetaining() { EndTransaction(true, true); }

long long TDatabase::Execute(std::string_view sql, const TParams* params) {
  Open();
  std::vector<TDbValue> values;
  std::string who = Format("Database '%s'", DisplayName().c_str());
  std::string text = PrepareSql(sql, params, Driver(), values, who);
  try {
    // WriteDriver begins a waiting tsFirstWrite transaction before the statement runs.
    return WriteDriver().Execute(text, values);
  } catch (const EDatabaseError& e) {
    // The message quotes the text as it was given, not the prepared text: a 450-byte statement
    // shows its first 300 bytes and then "...".
    std::string shown(sql.substr(0, 300));
    // Two messages, one a line: each is translated on its own where it is shown.
    throw EDatabaseError(
        Format(N_("Cannot run a statement on database '%s': %s"), DisplayName().c_str(),
               Scrub(e.Message()).c_str()) +
        "\n" + Format(N_("Statement: %s"), (shown + (sql.size() > 300 ? "..." : "")).c_str()));
  }
}

std::string TDatabase::TableIdentifier(std::string_view name) {
  Open();
  const std::string wanted = GbkToUtf8(name);
  std::string resolved;
  try {
    // An empty result means that no table matched, and the name is quoted as it was given.
    resolved = Driver().ResolveTable(wanted);
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(Format(N_("Cannot look for the table %s in database '%s': %s"),
                                std::string(name).c_str(), DisplayName().c_str(),
                                Scrub(e.Message()).c_str()));
  }
  return Utf8ToGbk(QuoteIdentifier(resolved.empty() ? wanted : resolved));
}

void TDatabase::GetTableNames(TStrings& list) {
  Open();
  std::vector<std::string> names;
  try {
    // The list is cleared only after the names have been read, so a failure leaves it unchanged.
    names = Driver().TableNames();
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(Format(N_("Cannot list the tables of database '%s': %s"),
                                DisplayName().c_str(), Scrub(e.Message()).c_str()));
  }
  list.BeginUpdate();
  list.Clear();
  for (const std::string& n : names) list.Add(Utf8ToGbk(n));
  list.EndUpdate();
}

TDataSet* TDatabase::DataSets(int index) const {
  if (index < 0 || index >= DataSetCount()) {
    throw EListError(Format(N_("Data set index out of bounds (%d)"), index));
  }
  return data_sets_[static_cast<size_t>(index)];
}

void TDatabase::CloseDataSets() {
  // Closing a data set takes it off the list.
  while (!data_sets_.empty()) {
    TDataSet* ds = data_sets_.back();
    ds->Close();
    // Erasing after Close ensures the loop ends even when Close leaves the data set on the list;
    // if Close throws, that data set and the ones before it stay listed.
    std::erase(data_sets_, ds);
  }
}

void TDatabase::AttachDataSet(TDataSet* data_set) {
  // A data set already attached is not added again, so the list has no duplicates.
  if (std::find(data_sets_.begin(), data_sets_.end(), data_set) == data_sets_.end()) {
    data_sets_.push_back(data_set);
  }
}

// Detaching a data set that is not attached does nothing.
void TDatabase::DetachDataSet(TDataSet* data_set) { std::erase(data_sets_, data_set); }

}  // namespace zorv
