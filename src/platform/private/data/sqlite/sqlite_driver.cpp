// SPDX-License-Identifier: Apache-2.0
// SQLite driver.
//
// Cursors read ahead at the start: a result of up to kAheadRows rows and kAheadBytes bytes is
// read whole and its statement let go at once, so a data set parked on a row of a small result
// (a folder list, the report store) holds no read lock and no snapshot while a window stays
// open: other connections can write meanwhile, and the next run of the statement sees what
// they wrote. A larger result steps the statement one row at a time after that first block,
// so memory stays flat whatever its size.
// Column types come from the declared type (memo for TEXT/CLOB, string for CHAR/VARCHAR,
// BLOB ...); a column without one (an expression) takes its type from the first row's value.
// Dates are stored as ISO text.
#include "data/sqlite/sqlite_driver.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "data/database_error.h"
#include "data/date_time.h"

namespace zorv {

namespace {

std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

bool Contains(const std::string& upper, const char* part) {
  return upper.find(part) != std::string::npos;
}

// Maps a declared column type the way SQLite's affinity rules read it, refined for the
// platform's types.
TFieldType TypeFromDecl(const char* decl, int& size) {
  size = 0;
  std::string u = UpperCase(decl);
  if (Contains(u, "INT")) {
    if (Contains(u, "BIG") || Contains(u, "INT8")) return TFieldType::ftLargeint;
    if (Contains(u, "SMALL") || Contains(u, "TINY") || Contains(u, "INT2")) {
      return TFieldType::ftSmallint;
    }
    return TFieldType::ftInteger;
  }
  if (Contains(u, "BOOL")) return TFieldType::ftBoolean;
  if (Contains(u, "DATETIME") || Contains(u, "TIMESTAMP")) return TFieldType::ftDateTime;
  if (Contains(u, "DATE")) return TFieldType::ftDate;
  if (Contains(u, "TIME")) return TFieldType::ftTime;
  if (Contains(u, "TEXT") || Contains(u, "CLOB")) return TFieldType::ftMemo;
  if (Contains(u, "CHAR")) {
    if (auto open = u.find('('); open != std::string::npos) {
      size = std::max(0, std::atoi(u.c_str() + open + 1));
    }
    return TFieldType::ftString;
  }
  if (Contains(u, "BLOB")) return TFieldType::ftBlob;
  if (Contains(u, "REAL") || Contains(u, "FLOA") || Contains(u, "DOUB") || Contains(u, "NUMERIC") ||
      Contains(u, "DECIMAL") || Contains(u, "MONEY")) {
    return TFieldType::ftFloat;
  }
  return u.empty() ? TFieldType::ftUnknown : TFieldType::ftString;
}

// Copies the current row of stmt into row.
void ReadRow(sqlite3_stmt* stmt, std::vector<TDbValue>& row) {
  auto n = static_cast<size_t>(sqlite3_column_count(stmt));
  row.resize(n);
  for (size_t i = 0; i < n; ++i) {
    int col = static_cast<int>(i);
    TDbValue& v = row[i];
    switch (sqlite3_column_type(stmt, col)) {
      case SQLITE_INTEGER:
        v.Kind = TValueKind::vkInteger;
        v.Int = sqlite3_column_int64(stmt, col);
        break;
      case SQLITE_FLOAT:
        v.Kind = TValueKind::vkFloat;
        v.Float = sqlite3_column_double(stmt, col);
        break;
      case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        v.Kind = TValueKind::vkText;
        v.Bytes.assign(p, static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
        break;
      }
      case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(stmt, col);
        v.Kind = TValueKind::vkBlob;
        // A zero-length BLOB comes back as a null pointer.
        auto len = static_cast<size_t>(sqlite3_column_bytes(stmt, col));
        if (len == 0) {
          v.Bytes.clear();
        } else {
          v.Bytes.assign(static_cast<const char*>(p), len);
        }
        break;
      }
      default:
        v.SetNull();
    }
  }
}

class TSqliteConnection;

class TSqliteCursor final : public TDriverCursor {
 public:
  TSqliteCursor(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {
    int n = sqlite3_column_count(stmt_);
    columns_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      TDriverColumn& c = columns_[static_cast<size_t>(i)];
      const char* name = sqlite3_column_name(stmt_, i);
      c.Name = name != nullptr ? name : "";
      const char* decl = sqlite3_column_decltype(stmt_, i);
      if (decl != nullptr) c.Type = TypeFromDecl(decl, c.Size);
      if (const char* o = sqlite3_column_origin_name(stmt_, i)) c.OriginColumn = o;
    }
  }
  ~TSqliteCursor() override { sqlite3_finalize(stmt_); }

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const TDriverColumn& Column(int index) const override {
    return columns_.at(static_cast<size_t>(index));
  }

  bool Next(std::vector<TDbValue>& row) override {
    if (!read_ahead_) ReadAhead();
    if (next_ahead_ < ahead_.size()) {
      row.swap(ahead_[next_ahead_++]);
      if (next_ahead_ == ahead_.size()) {
        ahead_.clear();
        ahead_.shrink_to_fit();
        next_ahead_ = 0;
      }
      return true;
    }
    if (failure_) {
      failure_ = false;
      throw EDatabaseError(failure_text_);
    }
    return Step(row);
  }

 private:
  // How much of a result is read before the first row is handed out.
  static constexpr size_t kAheadRows = 1024;
  static constexpr size_t kAheadBytes = size_t{1} << 20;

  void ReadAhead() {
    read_ahead_ = true;
    size_t bytes = 0;
    std::vector<TDbValue> row;
    try {
      while (ahead_.size() < kAheadRows && bytes < kAheadBytes && Step(row)) {
        for (const TDbValue& v : row) bytes += sizeof(TDbValue) + v.Bytes.size();
        ahead_.push_back(std::move(row));
        row = {};
      }
    } catch (const EDatabaseError& e) {
      // The rows before the failure are handed out first, as stepping would have.
      failure_ = true;
      failure_text_ = e.Message();
    }
  }

  // Steps the statement: the next row into row, or false at the end (the statement then
  // lets go of its lock at once).
  bool Step(std::vector<TDbValue>& row) {
    if (done_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) {
      done_ = true;
      sqlite3_reset(stmt_);  // releases the read lock at once
      SettleTypes();
      return false;
    }
    if (rc != SQLITE_ROW) {
      done_ = true;
      std::string msg = ErrorText(db_);
      sqlite3_reset(stmt_);
      throw EDatabaseError(msg);
    }
    ReadRow(stmt_, row);
    size_t n = columns_.size();
    if (!typed_) {
      // Columns without a declared type take the type of the first row's value.
      typed_ = true;
      for (size_t i = 0; i < n; ++i) {
        if (columns_[i].Type != TFieldType::ftUnknown) continue;
        switch (row[i].Kind) {
          case TValueKind::vkInteger:
            columns_[i].Type = TFieldType::ftLargeint;
            break;
          case TValueKind::vkFloat:
            columns_[i].Type = TFieldType::ftFloat;
            break;
          case TValueKind::vkBlob:
            columns_[i].Type = TFieldType::ftBlob;
            break;
          default:
            columns_[i].Type = TFieldType::ftString;
        }
      }
    }
    return true;
  }

  void SettleTypes() {
    if (typed_) return;
    typed_ = true;
    for (auto& c : columns_) {
      if (c.Type == TFieldType::ftUnknown) c.Type = TFieldType::ftString;
    }
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  std::vector<TDriverColumn> columns_;
  bool done_ = false;
  bool typed_ = false;
  bool read_ahead_ = false;
  std::vector<std::vector<TDbValue>> ahead_;
  size_t next_ahead_ = 0;
  bool failure_ = false;  // reading ahead failed after the rows in ahead_
  std::string failure_text_;
};

class TSqliteConnection final : public TDriverConnection {
 public:
  explicit TSqliteConnection(sqlite3* db) : db_(db) {}
  ~TSqliteConnection() override { sqlite3_close_v2(db_); }

  bool IsSQLBased() const override { return false; }
  std::string Placeholder(int n) const override { return "?" + std::to_string(n); }

  std::unique_ptr<TDriverCursor> OpenCursor(std::string_view sql,
                                            std::span<const TDbValue> params) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (sqlite3_column_count(stmt) == 0) {
      sqlite3_finalize(stmt);
      throw EDatabaseError(N_("the statement returns no rows"));
    }
    return std::make_unique<TSqliteCursor>(db_, stmt);
  }

  long long Execute(std::string_view sql, std::span<const TDbValue> params,
                    std::vector<TDbValue>* returned) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (returned != nullptr) returned->clear();
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (first && returned != nullptr) ReadRow(stmt, *returned);
      first = false;
    }
    if (rc != SQLITE_DONE) {
      std::string msg = ErrorText(db_);
      sqlite3_finalize(stmt);
      throw EDatabaseError(msg);
    }
    sqlite3_finalize(stmt);
    return sqlite3_changes64(db_);
  }

  void StartTransaction(TTransIsolation isolation) override {
    // SQLite transactions are serializable, which every level asked for is satisfied by;
    // dirty reads only exist between connections sharing a cache, which we do not use.
    // A transaction that begins deferred takes the write lock at its first write, and that
    // upgrade fails at once when another connection holds the lock (the busy timeout cannot
    // wait there without risking a deadlock). So transactions begin IMMEDIATE, taking the
    // lock where the timeout waits for it; only dirty read, a reader's level (the one chosen
    // for a file database around previews), begins deferred so readers never wait on writers.
    Exec(isolation == TTransIsolation::tiDirtyRead ? "BEGIN" : "BEGIN IMMEDIATE");
  }
  void Commit() override { Exec("COMMIT"); }
  void Rollback() override { Exec("ROLLBACK"); }
  bool InTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }

  std::string ResolveTable(std::string_view name) override {
    TDbValue v;
    v.Kind = TValueKind::vkText;
    v.Bytes = std::string(name);
    std::vector<TDbValue> row;
    auto cursor = OpenCursor(
        "select name from sqlite_schema where type in ('table','view') and name = ?1 collate "
        "nocase "
        "order by name = ?1 collate binary desc limit 1",
        std::span<const TDbValue>(&v, 1));
    if (!cursor->Next(row)) return {};
    return row[0].Bytes;
  }

  std::vector<std::string> PrimaryKey(std::string_view table) override {
    TDbValue v;
    v.Kind = TValueKind::vkText;
    v.Bytes = std::string(table);
    auto cursor = OpenCursor("select name, pk from pragma_table_info(?1) where pk > 0 order by pk",
                             std::span<const TDbValue>(&v, 1));
    std::vector<std::string> key;
    std::vector<TDbValue> row;
    while (cursor->Next(row)) key.push_back(row[0].Bytes);
    return key;
  }

  std::vector<std::string> TableColumns(std::string_view table) override {
    TDbValue v;
    v.Kind = TValueKind::vkText;
    v.Bytes = std::string(table);
    auto cursor = OpenCursor("select name from pragma_table_info(?1) order by cid",
                             std::span<const TDbValue>(&v, 1));
    std::vector<std::string> names;
    std::vector<TDbValue> row;
    while (cursor->Next(row)) names.push_back(row[0].Bytes);
    return names;
  }

  std::vector<std::string> TableNames() override {
    auto cursor = OpenCursor(
        "select name from sqlite_schema where type in ('table','view') and name not like "
        "'sqlite\\_%' escape '\\' order by name",
        {});
    std::vector<std::string> names;
    std::vector<TDbValue> row;
    while (cursor->Next(row)) names.push_back(row[0].Bytes);
    return names;
  }

 private:
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err != nullptr ? err : ErrorText(db_);
      sqlite3_free(err);
      throw EDatabaseError(msg);
    }
  }

  sqlite3_stmt* Prepare(std::string_view sql, std::span<const TDbValue> params) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) !=
        SQLITE_OK) {
      throw EDatabaseError(ErrorText(db_));
    }
    if (stmt == nullptr) throw EDatabaseError(N_("the statement is empty"));
    // One statement per call: text after it would silently not run.
    while (tail != nullptr && tail < sql.data() + sql.size() &&
           (std::strchr(" \t\r\n;", *tail) != nullptr)) {
      ++tail;
    }
    if (tail != nullptr && tail < sql.data() + sql.size()) {
      sqlite3_finalize(stmt);
      throw EDatabaseError(N_("only one statement may be run at a time"));
    }
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size())) {
      sqlite3_finalize(stmt);
      throw EDatabaseError(
          Format(N_("the statement takes %d parameters, %zu were given"), expected, params.size()));
    }
    for (size_t i = 0; i < params.size(); ++i) {
      int idx = static_cast<int>(i) + 1;
      const TDbValue& p = params[i];
      int rc = SQLITE_OK;
      switch (p.Kind) {
        case TValueKind::vkNull:
          rc = sqlite3_bind_null(stmt, idx);
          break;
        case TValueKind::vkInteger:
          rc = sqlite3_bind_int64(stmt, idx, p.Int);
          break;
        case TValueKind::vkFloat:
          rc = sqlite3_bind_double(stmt, idx, p.Float);
          break;
        case TValueKind::vkText:
          rc = sqlite3_bind_text64(stmt, idx, p.Bytes.data(), p.Bytes.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
          break;
        case TValueKind::vkBlob:
          rc = sqlite3_bind_blob64(stmt, idx, p.Bytes.data(), p.Bytes.size(), SQLITE_STATIC);
          break;
        case TValueKind::vkDateTime: {
          std::string iso = DateTimeToIso(p.Float);
          rc =
              sqlite3_bind_text64(stmt, idx, iso.data(), iso.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
          break;
        }
      }
      if (rc != SQLITE_OK) {
        std::string msg = ErrorText(db_);
        sqlite3_finalize(stmt);
        throw EDatabaseError(Format(N_("cannot bind parameter %d: %s"), idx, msg.c_str()));
      }
    }
    return stmt;
  }

  sqlite3* db_;
};

}  // namespace

std::unique_ptr<TDriverConnection> ConnectSqlite(const std::string& path, bool create,
                                                 const std::string& display_name) {
  if (path.empty())
    throw EDatabaseError(Format(N_("Database '%s' names no file"), display_name.c_str()));
  // A connection is used by one thread at a time (the platform's one UI thread), so SQLite's
  // per-call connection mutex would only cost time on every column read.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = ErrorText(db);
    sqlite3_close_v2(db);
    throw EDatabaseError(
        Format(N_("Cannot open database '%s': %s"), display_name.c_str(), msg.c_str()));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);
  auto conn = std::make_unique<TSqliteConnection>(db);
  // A file that is not a database is found out by the first read, not by opening.
  try {
    conn->Execute("pragma foreign_keys = on", {}, nullptr);
    conn->OpenCursor("select count(*) from sqlite_schema", {});
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(
        Format(N_("Cannot open database '%s': %s"), display_name.c_str(), e.Message().c_str()));
  }
  return conn;
}

}  // namespace zorv
