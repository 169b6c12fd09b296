// SPDX-License-Identifier: Apache-2.0

#include "store_connection.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "cli_error.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "data/database_error.h"
#include "data/date_time.h"
#include "data/query.h"
#include "data/session.h"
#include "option_defaults.h"

namespace zorv::cli {

namespace {

// Appended to each rejection of --db so the user sees every accepted form.
constexpr const char* kForms =
    "give sqlite:PATH, a file path ending in .db or .sqlite, or a postgresql:// URI";

bool StartsWith(const std::string& s, const char* prefix) {
  const std::string p(prefix);
  return s.size() >= p.size() && SameText(s.substr(0, p.size()), p);
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string x(suffix);
  // Strictly longer than the suffix, so a bare ".db" is no file name and falls to the "not a
  // database" error.
  return s.size() > x.size() && SameText(s.substr(s.size() - x.size()), x);
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset, so PGUSER= falls back like an absent one.
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// UTF-8 to code points; a byte that does not start a valid sequence stands for itself.
std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Sequence length from the lead byte: 0xC0 and up has one continuation byte, 0xE0 and up two,
    // 0xF0 and up three.
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence that would run past the end is cut short and its lead byte stands alone, e.g. a
    // trailing 0xC3 becomes code point 0xC3.
    if (i + extra >= s.size()) extra = 0;
    // Masks off the length bits: for 0xC3 0xA9, 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 gives
    // 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
    for (size_t k = 1; k <= extra; ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    }
    // Only ASCII letters are folded, so the distance ignores case for ASCII alone.
    if (cp >= 'A' && cp <= 'Z') cp = cp - 'A' + 'a';
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// Levenshtein distance kept in one row: row[j] is the cost from the first i characters of a to the
// first j of b, and diagonal holds the previous row's row[j-1]; e.g. "kitten" to "sitting" gives
// 3.
size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      // Deletion, insertion, or substitution, which is free when the characters match.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The databases the store connections opened, as messages show them (UTF-8), by session
// name. A failure may be reported after its connection is gone.
std::map<std::string, std::string>& OpenedDisplays() {
  // A function-local static, so it exists before the first connection registers; nothing in this
  // file ever removes an entry.
  static std::map<std::string, std::string> displays;
  return displays;
}

}  // namespace

std::string PlatformMessageText(const std::string& platform_text) {
  // Cuts at the first NUL (find returns npos when there is none, keeping the whole text) before
  // converting.
  std::string text = PlatformToUtf8(platform_text.substr(0, platform_text.find('\0')));
  for (const auto& [name, display] : OpenedDisplays()) {
    const std::string quoted = "'" + name + "'";
    for (size_t at = text.find(quoted); at != std::string::npos;
         at = text.find(quoted, at + display.size() + 2)) {
      text.replace(at, quoted.size(), "'" + display + "'");
    }
  }
  return text;
}

void AddStoreOptions(CLI::App& cmd, TStoreArgs& args) {
  auto* db = cmd.add_option("--db", args.Db,
                            "The database holding the report store: sqlite:PATH, a file ending "
                            "in .db or .sqlite, or a postgresql:// URI (give the login with "
                            "--user and --password or PGUSER and PGPASSWORD, not in the URI); "
                            "default: ZORV_DB, else db in the config file")
                 ->required();
  UseOptionDefault(cmd, *db, args.Db, "db");
  auto* user = cmd.add_option(
      "--user", args.User, "PostgreSQL user name (default: PGUSER, else user in the config file)");
  UseOptionDefault(cmd, *user, args.User, "user");
  cmd.add_option("--password", args.Password,
                 "PostgreSQL password (default: PGPASSWORD, which other users cannot see in the "
                 "process list)");
}

std::string ArgToPlatform(const std::string& utf8, const char* what) {
  try {
    return Utf8ToGbk(utf8);
  } catch (const Exception& e) {
    throw EConvertError(std::string(what) + ": " + e.Message());
  }
}

std::string PlatformToUtf8(const std::string& text) {
  try {
    // A text the converter rejects is returned unchanged, so a message is never lost to a failed
    // conversion.
    return GbkToUtf8(text);
  } catch (const Exception&) {
    return text;
  }
}

TStoreConnection::TStoreConnection(const TStoreArgs& args, bool may_create,
                                   const char* session_name) {
  const std::string& db = args.Db;
  // Starts as the argument itself; for PostgreSQL it is replaced below by a masked form before it
  // is registered.
  display_ = db;
  std::string target;
  if (StartsWith(db, "postgresql://") || StartsWith(db, "postgres://")) {
    engine_ = TStoreEngine::sePostgres;
    target = db;
  } else {
    if (StartsWith(db, "sqlite:")) {
      // Drops the 7 characters of "sqlite:"; "sqlite:" alone leaves an empty path, refused just
      // below.
      sqlite_path_ = db.substr(7);
    } else if (EndsWith(db, ".db") || EndsWith(db, ".sqlite")) {
      sqlite_path_ = db;
    } else {
      throw ECliError(Format(N_("'%s' is not a database zorv can open: %s"), db.c_str(), kForms));
    }
    if (sqlite_path_.empty()) {
      throw ECliError(Format(N_("'%s' names no file: %s"), db.c_str(), kForms));
    }
    // Only the file's presence is checked here; whether it holds a store is left to RequireStore.
    if (!may_create && !std::filesystem::exists(sqlite_path_)) {
      throw ECliError(Format(N_("Database '%s': the file %s does not exist (zorv init-store "
                                "creates a report store)"),
                             db.c_str(), sqlite_path_.c_str()));
    }
    // The alias takes the path in platform text, while sqlite_path_ keeps the UTF-8 form for
    // messages.
    target = "sqlite:" + ArgToPlatform(sqlite_path_, "The database path");
  }

  db_ = std::make_unique<TDatabase>(nullptr);
  db_->SetDatabaseName(session_name);
  db_->SetAliasName(engine_ == TStoreEngine::sePostgres ? ArgToPlatform(target, "The database")
                                                        : target);
  db_->SetLoginPrompt(false);
  if (engine_ == TStoreEngine::sePostgres) {
    TDatabase unnamed(nullptr);  // DisplayName of the URI alone: any password in it masked
    unnamed.SetAliasName(db_->AliasName());
    display_ = PlatformToUtf8(unnamed.DisplayName());
    // Command-line values win over the environment; with neither, no USER NAME or PASSWORD
    // parameter is added.
    const char* user = args.User.empty() ? Env("PGUSER") : args.User.c_str();
    const char* password = args.Password.empty() ? Env("PGPASSWORD") : args.Password.c_str();
    if (user != nullptr) {
      user_ = ArgToPlatform(user, "The user name");
      db_->Params().Add("USER NAME=" + user_);
    }
    if (password != nullptr) {
      std::string platform;
      try {
        platform = Utf8ToGbk(password);
      } catch (const Exception&) {
        // The converter's message quotes the offending bytes.
        throw EConvertError(N_("The password is not valid UTF-8 text"));
      }
      db_->Params().Add("PASSWORD=" + platform);
      password_ = std::move(platform);
    }
  } else if (may_create) {
    // CREATE=TRUE only for SQLite with may_create; the PostgreSQL branch never adds it.
    db_->Params().Add("CREATE=TRUE");
  }
  // Registered before Open, so a failure raised during Open or later by a data set can already be
  // rewritten by PlatformMessageText.
  OpenedDisplays()[session_name] = display_;  // a password in it masked by now
  try {
    db_->Open();
  } catch (const Exception& e) {
    // Messages name the connection by its session name; the user knows it by the DB given.
    std::string text = e.Message();
    const std::string quoted_name = std::string("'") + session_name + "'";
    // Only the first occurrence is replaced, and the display goes back to platform text because
    // the exception carries platform text.
    const size_t at = text.find(quoted_name);
    if (at != std::string::npos) {
      text.replace(at, quoted_name.size(), "'" + ArgToPlatform(display_, "The database") + "'");
    }
    throw EDatabaseError(text);
  }
}

TStoreConnection::~TStoreConnection() {
  // The database object goes first, then the session drops its connections.
  db_.reset();
  Session().DropConnections();
}

const char* TStoreConnection::MissingStoreTable() {
  TStringList names;
  db_->GetTableNames(names);
  for (const TStoreTable& t : StoreTables()) {
    bool found = false;
    // Compared with SameText, as PostgreSQL lists these unquoted names in lower case.
    for (const std::string& n : names.Lines()) found = found || SameText(n, t.Name);
    // Tables are checked in StoreTables order, so the first missing one is named.
    if (!found) return t.Name;
  }
  return nullptr;
}

bool TStoreConnection::HoldsStore() { return MissingStoreTable() == nullptr; }

void TStoreConnection::RequireStore() {
  if (const char* missing = MissingStoreTable()) {
    throw ECliError(Format(N_("Database '%s' has no table %s: it holds no report store (zorv "
                              "init-store sets one up)"),
                           display_.c_str(), missing));
  }
}

void TStoreConnection::StartWrite() {
  if (engine_ == TStoreEngine::seSqlite) {
    // Kept in the file: every later connection, the module's too, reads in WAL mode.
    db_->Execute("pragma journal_mode = wal");
  }
  // Read committed on both engines; LockReports adds the rbItem lock on PostgreSQL.
  db_->SetTransIsolation(TTransIsolation::tiReadCommitted);
  db_->StartTransaction();
}

void TStoreConnection::LockReports() {
  // SQLite's write lock, taken at the start, already covers the whole file.
  if (engine_ == TStoreEngine::sePostgres) {
    // This mode conflicts with itself and with row writes, so another writer's lock or insert
    // waits while plain selects go on, until this transaction ends.
    db_->Execute("lock table rbItem in share row exclusive mode");
  }
}

std::vector<TStoredFolder> ReadFolders(TStoreConnection& /*store*/) {
  // store is unused; the query reaches the connection through session name kName.
  TQuery q(nullptr);
  q.SetDatabaseName(TStoreConnection::kName);
  q.SQL().Add("select FolderId, Name, ParentId from rbFolder order by FolderId");
  std::vector<TStoredFolder> folders;
  for (q.Open(); !q.Eof(); q.Next()) {
    TStoredFolder f;
    f.FolderId = q.FieldByName("FolderId").AsLargeInt();
    f.Name = q.FieldByName("Name").AsString();
    // Top-level folders carry kRootParentId, -1.
    f.ParentId = q.FieldByName("ParentId").AsLargeInt();
    folders.push_back(std::move(f));
  }
  return folders;
}

std::vector<TStoredItem> ReadReports(TStoreConnection& /*store*/) {
  TQuery q(nullptr);
  q.SetDatabaseName(TStoreConnection::kName);
  q.SQL().Add(
      "select ItemId, FolderId, Name, ItemType, Size, Modified, Deleted from rbItem "
      "where ItemType = :ItemType order by ItemId");
  q.ParamByName("ItemType").SetAsInteger(kReportItemType);
  std::vector<TStoredItem> items;
  for (q.Open(); !q.Eof(); q.Next()) {
    TStoredItem i;
    i.ItemId = q.FieldByName("ItemId").AsLargeInt();
    i.FolderId = q.FieldByName("FolderId").AsLargeInt();
    i.Name = q.FieldByName("Name").AsString();
    i.ItemType = q.FieldByName("ItemType").AsLargeInt();
    i.Size = q.FieldByName("Size").AsLargeInt();
    if (!q.FieldByName("Modified").IsNull()) {
      i.Modified = DateTimeToIso(q.FieldByName("Modified").AsDateTime());
    }
    // Deleted is a timestamp column: any value at all marks the row deleted.
    i.Deleted = !q.FieldByName("Deleted").IsNull();
    items.push_back(std::move(i));
  }
  return items;
}

std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates, size_t count) {
  const std::u32string wanted = CodePoints(name);
  // Ordered by distance, then by name, so ties come out by byte order and a candidate listed twice
  // counts once.
  std::set<std::pair<size_t, std::string>> ranked;
  for (const std::string& c : candidates) ranked.emplace(EditDistance(wanted, CodePoints(c)), c);
  std::vector<std::string> out;
  for (const auto& [distance, c] : ranked) {
    // Stops at count; a count of 0 or no candidates returns an empty list.
    if (out.size() == count) break;
    out.push_back(c);
  }
  return out;
}

}  // namespace zorv::cli
