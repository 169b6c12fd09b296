// SPDX-License-Identifier: Apache-2.0
// PostgreSQL driver.
//
// Streaming: outside a transaction a query runs in libpq's single-row mode, so rows arrive
// one at a time. The connection can carry only one such stream; when another statement
// needs the connection while a stream is unfinished, the rest of that stream is read into
// its cursor first (it then holds those rows in memory). Inside a transaction a query runs
// through a server cursor (DECLARE ... FETCH in batches), so any number of data sets read
// side by side in constant memory; when the transaction ends, what such cursors have not
// read yet is fetched first, so that their data sets still see every row.
//
// Text travels as UTF-8 (client_encoding is fixed to UTF8); dates as ISO text; bytea as
// binary parameters and hex text in results.
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "backend/postgres_backend.h"
#include "core/exception.h"
#include "core/export.h"
#include "core/message_catalog.h"
#include "data/database_error.h"
#include "data/date_time.h"
#include "postgres/row_spill.h"

namespace zorv {

namespace {

// Type oids of the built-in types we tell apart.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kChar = 18,
  kName = 19,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestampTz = 1184,
  kNumeric = 1700,
};

std::string Trimmed(const char* text) {
  std::string s = text != nullptr ? text : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The server's words for a failed result: primary message, detail, and what to do in an
// aborted transaction.
std::string ResultError(const PGresult* res, PGconn* conn) {
  if (res == nullptr) return Trimmed(PQerrorMessage(conn));
  const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
  if (primary == nullptr) return Trimmed(PQresultErrorMessage(res));
  std::string msg = primary;
  if (const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL)) {
    msg += " (" + Trimmed(detail) + ")";
  }
  const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
  if (state != nullptr && std::string_view(state) == "25P02") {
    msg += "; the transaction must be rolled back";
  }
  return msg;
}

struct TResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using TResult = std::unique_ptr<PGresult, TResultDeleter>;

void ColumnsFrom(const PGresult* res, std::vector<TDriverColumn>& columns) {
  int n = PQnfields(res);
  columns.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TDriverColumn& c = columns[static_cast<size_t>(i)];
    c.Name = PQfname(res, i);
    int mod = PQfmod(res, i);
    switch (PQftype(res, i)) {
      case kBool:
        c.Type = TFieldType::ftBoolean;
        break;
      case kInt2:
        c.Type = TFieldType::ftSmallint;
        break;
      case kInt4:
        c.Type = TFieldType::ftInteger;
        break;
      case kInt8:
      case kOid:
        c.Type = TFieldType::ftLargeint;
        break;
      case kFloat4:
      case kFloat8:
      case kNumeric:
        c.Type = TFieldType::ftFloat;
        break;
      case kText:
        c.Type = TFieldType::ftMemo;
        break;
      case kBytea:
        c.Type = TFieldType::ftBlob;
        break;
      case kVarchar:
      case kBpchar:
        c.Type = TFieldType::ftString;
        c.Size = mod >= 4 ? mod - 4 : 0;
        break;
      case kName:
        c.Type = TFieldType::ftString;
        c.Size = 63;
        break;
      case kChar:
        c.Type = TFieldType::ftString;
        c.Size = 1;
        break;
      case kDate:
        c.Type = TFieldType::ftDate;
        break;
      case kTime:
        c.Type = TFieldType::ftTime;
        break;
      case kTimestamp:
      case kTimestampTz:
        c.Type = TFieldType::ftDateTime;
        break;
      default:
        c.Type = TFieldType::ftString;
    }
    // A plain table column; an alias may still rename it, which the caller checks by name.
    if (PQftablecol(res, i) > 0) c.OriginColumn = c.Name;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void ReadValue(const PGresult* res, int r, int c, Oid type, TDbValue& v) {
  if (PQgetisnull(res, r, c)) {
    v.SetNull();
    return;
  }
  const char* p = PQgetvalue(res, r, c);
  auto len = static_cast<size_t>(PQgetlength(res, r, c));
  switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      v.Kind = TValueKind::vkInteger;
      v.Int = 0;
      std::from_chars(p, p + len, v.Int);
      return;
    case kFloat4:
    case kFloat8:
    case kNumeric: {
      v.Kind = TValueKind::vkFloat;
      v.Float = 0;
      auto rc = std::from_chars(p, p + len, v.Float);
      if (rc.ec != std::errc()) v.Float = std::strtod(p, nullptr);  // NaN, Infinity
      return;
    }
    case kBool:
      v.Kind = TValueKind::vkInteger;
      v.Int = len > 0 && p[0] == 't' ? 1 : 0;
      return;
    case kBytea:
      v.Kind = TValueKind::vkBlob;
      v.Bytes.clear();
      if (len >= 2 && p[0] == '\\' && p[1] == 'x') {
        v.Bytes.reserve((len - 2) / 2);
        for (size_t i = 2; i + 1 < len; i += 2) {
          int hi = HexDigit(p[i]), lo = HexDigit(p[i + 1]);
          if (hi < 0 || lo < 0) break;
          v.Bytes.push_back(static_cast<char>(hi * 16 + lo));
        }
      }
      return;
    default:
      v.Kind = TValueKind::vkText;
      v.Bytes.assign(p, len);
  }
}

// Parameters laid out as libpq wants them. Holds the text it points to.
class TParamBlock {
 public:
  explicit TParamBlock(std::span<const TDbValue> params) {
    size_t n = params.size();
    text_.resize(n);
    types_.resize(n, 0);
    values_.resize(n, nullptr);
    lengths_.resize(n, 0);
    formats_.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const TDbValue& p = params[i];
      // Untyped text lets the server take the type the statement expects.
      switch (p.Kind) {
        case TValueKind::vkNull:
          continue;
        case TValueKind::vkInteger:
          text_[i] = std::to_string(p.Int);
          break;
        case TValueKind::vkFloat:
          text_[i] = Format("%.17g", p.Float);
          break;
        case TValueKind::vkText:
          text_[i] = p.Bytes;
          break;
        case TValueKind::vkDateTime:
          text_[i] = DateTimeToIso(p.Float);
          break;
        case TValueKind::vkBlob:
          text_[i] = p.Bytes;
          types_[i] = kBytea;
          formats_[i] = 1;
          break;
      }
      lengths_[i] = static_cast<int>(text_[i].size());
    }
    for (size_t i = 0; i < n; ++i) {
      if (params[i].Kind != TValueKind::vkNull) values_[i] = text_[i].c_str();
    }
  }
  int Count() const { return static_cast<int>(values_.size()); }
  const Oid* Types() const { return types_.data(); }
  const char* const* Values() const { return values_.data(); }
  const int* Lengths() const { return lengths_.data(); }
  const int* Formats() const { return formats_.data(); }

 private:
  std::vector<std::string> text_;
  std::vector<Oid> types_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
};

constexpr int kBatch = 256;  // rows per FETCH of a server cursor

class TPgConnection;

// Rows of one query: a queue of results (each holding one or more rows) fed either by the
// single-row stream or by FETCH batches of a server cursor.
class TPgCursor final : public TDriverCursor {
 public:
  enum class TSource { Stream, ServerCursor };
  TPgCursor(TPgConnection& conn, TSource source, std::string cursor_name)
      : conn_(&conn), source_(source), cursor_name_(std::move(cursor_name)) {}
  ~TPgCursor() override;

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const TDriverColumn& Column(int index) const override {
    return columns_.at(static_cast<size_t>(index));
  }
  bool Next(std::vector<TDbValue>& row) override;

  // Called by the connection.
  void SetColumns(const PGresult* res) {
    ColumnsFrom(res, columns_);
    types_.clear();
    for (int i = 0; i < PQnfields(res); ++i) types_.push_back(PQftype(res, i));
  }
  void Push(TResult res) {
    if (PQntuples(res.get()) > 0) queue_.push_back(std::move(res));
  }
  void ReadRestOfStream();  // the stream gives up the connection; its rows go to the spill
  void FetchAll();          // the transaction is about to end
  void Orphan() { conn_ = nullptr; }

 private:
  friend class TPgConnection;
  bool Refill();

  TPgConnection* conn_;
  TSource source_;
  std::string cursor_name_;
  std::vector<TDriverColumn> columns_;
  std::vector<Oid> types_;
  std::deque<TResult> queue_;
  int row_in_front_ = 0;
  // The rows of a stream that had to give up the connection, after those in the queue: one
  // result a row costs kilobytes, so a large rest goes to a file, not to memory.
  TRowSpill spill_;
  std::vector<TDbValue> spill_row_;
  bool source_done_ = false;  // the stream or server cursor has no more rows to give
  std::string broken_;        // why rows can no longer be read, when they cannot
};

class TPgConnection final : public TDriverConnection {
 public:
  explicit TPgConnection(PGconn* conn) : conn_(conn) {}
  ~TPgConnection() override {
    for (TPgCursor* c : server_cursors_) c->Orphan();
    if (stream_ != nullptr) stream_->Orphan();
    PQfinish(conn_);
  }

  bool IsSQLBased() const override { return true; }
  std::string Placeholder(int n) const override { return "$" + std::to_string(n); }

  std::unique_ptr<TDriverCursor> OpenCursor(std::string_view sql,
                                            std::span<const TDbValue> params) override {
    ReleaseStream();
    std::string text(sql);
    TParamBlock block(params);
    if (TransactionOpen()) {
      std::string name = "zorv_cursor_" + std::to_string(++cursor_serial_);
      Exec("declare " + name + " no scroll cursor for " + text, block);
      auto cursor = std::make_unique<TPgCursor>(*this, TPgCursor::TSource::ServerCursor, name);
      server_cursors_.push_back(cursor.get());
      // The first batch also describes the columns.
      TResult first = Fetch(*cursor, kBatch);
      cursor->SetColumns(first.get());
      if (PQntuples(first.get()) < kBatch) cursor->source_done_ = true;
      cursor->Push(std::move(first));
      return cursor;
    }
    if (PQsendQueryParams(conn_, text.c_str(), block.Count(), block.Types(), block.Values(),
                          block.Lengths(), block.Formats(), 0) == 0) {
      throw EDatabaseError(Trimmed(PQerrorMessage(conn_)));
    }
    PQsetSingleRowMode(conn_);
    TResult first(PQgetResult(conn_));
    ExecStatusType status = first ? PQresultStatus(first.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_SINGLE_TUPLE) {
      DrainResults();
      if (status == PGRES_TUPLES_OK) {
        auto cursor = std::make_unique<TPgCursor>(*this, TPgCursor::TSource::Stream, "");
        cursor->SetColumns(first.get());
        cursor->source_done_ = true;
        return cursor;
      }
      if (status == PGRES_COMMAND_OK) throw EDatabaseError(N_("the statement returns no rows"));
      throw EDatabaseError(ResultError(first.get(), conn_));
    }
    auto cursor = std::make_unique<TPgCursor>(*this, TPgCursor::TSource::Stream, "");
    cursor->SetColumns(first.get());
    cursor->Push(std::move(first));
    stream_ = cursor.get();
    return cursor;
  }

  long long Execute(std::string_view sql, std::span<const TDbValue> params,
                    std::vector<TDbValue>* returned) override {
    ReleaseStream();
    TParamBlock block(params);
    TResult res = Exec(std::string(sql), block);
    if (returned != nullptr) {
      returned->clear();
      if (PQresultStatus(res.get()) == PGRES_TUPLES_OK && PQntuples(res.get()) > 0) {
        int n = PQnfields(res.get());
        returned->resize(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
          ReadValue(res.get(), 0, c, PQftype(res.get(), c), (*returned)[static_cast<size_t>(c)]);
        }
      }
    }
    const char* tuples = PQcmdTuples(res.get());
    return tuples != nullptr && *tuples != '\0' ? std::atoll(tuples) : 0;
  }

  void StartTransaction(TTransIsolation isolation) override {
    const char* level = "read committed";
    if (isolation == TTransIsolation::tiDirtyRead) level = "read uncommitted";
    if (isolation == TTransIsolation::tiRepeatableRead) level = "repeatable read";
    ReleaseStream();
    Exec(std::string("start transaction isolation level ") + level, TParamBlock({}));
  }
  void Commit() override { EndTransaction("commit"); }
  void Rollback() override { EndTransaction("rollback"); }
  bool InTransaction() const override {
    if (stream_ != nullptr) return false;  // streams run only outside transactions
    PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
  }

  std::string ResolveTable(std::string_view name) override {
    auto rows = Rows(
        "select c.relname from pg_catalog.pg_class c "
        "where c.relkind in ('r','v','m','p','f') and pg_catalog.pg_table_is_visible(c.oid) "
        "and (c.relname = $1 or c.relname = lower($1)) "
        "order by c.relname = $1 desc limit 1",
        Text(name));
    return rows.empty() ? std::string() : rows.front();
  }

  std::vector<std::string> PrimaryKey(std::string_view table) override {
    return Rows(
        "select a.attname from pg_catalog.pg_index i "
        "join pg_catalog.pg_attribute a on a.attrelid = i.indrelid and a.attnum = any(i.indkey) "
        "where i.indisprimary and i.indrelid = (select c.oid from pg_catalog.pg_class c "
        "where c.relname = $1 and pg_catalog.pg_table_is_visible(c.oid) limit 1) "
        "order by array_position(i.indkey::int2[], a.attnum)",
        Text(table));
  }

  std::vector<std::string> TableColumns(std::string_view table) override {
    return Rows(
        "select a.attname from pg_catalog.pg_attribute a "
        "where a.attnum > 0 and not a.attisdropped and a.attrelid = (select c.oid from "
        "pg_catalog.pg_class c where c.relname = $1 and pg_catalog.pg_table_is_visible(c.oid) "
        "limit 1) order by a.attnum",
        Text(table));
  }

  std::vector<std::string> TableNames() override {
    return Rows(
        "select c.relname from pg_catalog.pg_class c "
        "where c.relkind in ('r','v','m','p','f') and pg_catalog.pg_table_is_visible(c.oid) "
        "and c.relnamespace not in (select oid from pg_catalog.pg_namespace "
        "where nspname in ('pg_catalog','information_schema')) "
        "order by 1",
        {});
  }

  // Runs a statement to its end and returns its result; raises with the server's message.
  TResult Exec(const std::string& sql, const TParamBlock& block) {
    TResult res(PQexecParams(conn_, sql.c_str(), block.Count(), block.Types(), block.Values(),
                             block.Lengths(), block.Formats(), 0));
    ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw EDatabaseError(ResultError(res.get(), conn_));
    }
    return res;
  }

  TResult Fetch(TPgCursor& cursor, int count) {
    ReleaseStream();
    std::string sql =
        count > 0 ? "fetch forward " + std::to_string(count) + " from " : "fetch all from ";
    return Exec(sql + cursor.cursor_name_, TParamBlock({}));
  }

  // Lets the unfinished stream go: its remaining rows move into its cursor.
  void ReleaseStream() {
    if (stream_ == nullptr) return;
    TPgCursor* s = stream_;
    stream_ = nullptr;
    s->ReadRestOfStream();
  }

  // Reads what is left of the stream's results and discards them.
  void DrainResults() {
    while (PGresult* r = PQgetResult(conn_)) PQclear(r);
  }

  // Stops the stream of a cursor being freed before its end.
  void CancelStream(TPgCursor* cursor) {
    if (stream_ != cursor) return;
    stream_ = nullptr;
    if (PGcancel* cancel = PQgetCancel(conn_)) {
      char err[256];
      PQcancel(cancel, err, sizeof err);
      PQfreeCancel(cancel);
    }
    DrainResults();
  }

  void ForgetServerCursor(TPgCursor* cursor) {
    std::erase(server_cursors_, cursor);
    if (PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
      try {
        ReleaseStream();
        Exec("close " + cursor->cursor_name_, TParamBlock({}));
      } catch (const EDatabaseError&) {
        // The transaction went away under it; nothing to close.
      }
    }
  }

  PGconn* Handle() { return conn_; }

 private:
  friend class TPgCursor;

  bool TransactionOpen() const {
    PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
  }

  void EndTransaction(const char* verb) {
    ReleaseStream();
    // Server cursors end with the transaction: read what their data sets have not seen yet.
    for (TPgCursor* c : server_cursors_) {
      c->FetchAll();
      c->cursor_name_.clear();
    }
    server_cursors_.clear();
    Exec(verb, TParamBlock({}));
  }

  static std::vector<TDbValue> Text(std::string_view s) {
    std::vector<TDbValue> v(1);
    v[0].Kind = TValueKind::vkText;
    v[0].Bytes = std::string(s);
    return v;
  }

  std::vector<std::string> Rows(const char* sql, const std::vector<TDbValue>& args) {
    ReleaseStream();
    TResult res = Exec(sql, TParamBlock(args));
    std::vector<std::string> out;
    for (int r = 0; r < PQntuples(res.get()); ++r) out.emplace_back(PQgetvalue(res.get(), r, 0));
    return out;
  }

  PGconn* conn_;
  TPgCursor* stream_ = nullptr;
  std::vector<TPgCursor*> server_cursors_;
  long long cursor_serial_ = 0;
};

TPgCursor::~TPgCursor() {
  if (conn_ == nullptr) return;
  if (source_ == TSource::Stream) {
    if (!source_done_) conn_->CancelStream(this);
  } else if (!cursor_name_.empty()) {
    conn_->ForgetServerCursor(this);
  }
}

void TPgCursor::ReadRestOfStream() {
  if (source_done_ || conn_ == nullptr) return;
  source_done_ = true;
  PGconn* pg = conn_->Handle();
  while (PGresult* r = PQgetResult(pg)) {
    TResult res(r);
    ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_SINGLE_TUPLE) {
      if (!broken_.empty()) continue;  // the connection is still drained to its end
      spill_row_.resize(columns_.size());
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        ReadValue(r, 0, static_cast<int>(i), types_[i], spill_row_[i]);
      }
      try {
        spill_.Append(spill_row_);
      } catch (const Exception& e) {
        spill_.Discard();
        broken_ = "the rest of the rows could not be kept: " + e.Message();
      }
    } else if (status != PGRES_TUPLES_OK && broken_.empty()) {
      broken_ = ResultError(r, pg);
    }
  }
  if (!broken_.empty()) return;
  try {
    spill_.Flush();
  } catch (const Exception& e) {
    spill_.Discard();
    broken_ = "the rest of the rows could not be kept: " + e.Message();
  }
}

void TPgCursor::FetchAll() {
  if (source_done_ || conn_ == nullptr) return;
  source_done_ = true;
  try {
    Push(conn_->Fetch(*this, 0));
  } catch (const EDatabaseError& e) {
    broken_ = "the rest of the rows could not be read before the transaction ended: " + e.Message();
  }
}

bool TPgCursor::Refill() {
  if (source_done_ || conn_ == nullptr) return false;
  if (source_ == TSource::ServerCursor) {
    TResult batch = conn_->Fetch(*this, kBatch);
    if (PQntuples(batch.get()) < kBatch) source_done_ = true;
    bool any = PQntuples(batch.get()) > 0;
    Push(std::move(batch));
    return any;
  }
  if (conn_->stream_ != this) return false;
  PGconn* pg = conn_->Handle();
  TResult res(PQgetResult(pg));
  ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_TUPLES_OK;
  if (status == PGRES_SINGLE_TUPLE) {
    Push(std::move(res));
    return true;
  }
  source_done_ = true;
  conn_->stream_ = nullptr;
  conn_->DrainResults();
  if (status != PGRES_TUPLES_OK) throw EDatabaseError(ResultError(res.get(), pg));
  return false;
}

bool TPgCursor::Next(std::vector<TDbValue>& row) {
  while (!queue_.empty() && row_in_front_ >= PQntuples(queue_.front().get())) {
    queue_.pop_front();
    row_in_front_ = 0;
  }
  if (queue_.empty()) {
    try {
      if (spill_.Next(row, columns_.size())) return true;
    } catch (const Exception& e) {
      throw EDatabaseError(
          Format(N_("the rest of the rows could not be read back: %s"), e.Message().c_str()));
    }
    if (!broken_.empty()) throw EDatabaseError(broken_);
    if (!Refill()) return false;
    row_in_front_ = 0;
  }
  const PGresult* res = queue_.front().get();
  size_t n = columns_.size();
  row.resize(n);
  for (size_t i = 0; i < n; ++i)
    ReadValue(res, row_in_front_, static_cast<int>(i), types_[i], row[i]);
  ++row_in_front_;
  return true;
}

std::unique_ptr<TDriverConnection> Connect(const TConnectParams& params, bool expand_dbname,
                                           const std::string& display_name) {
  std::vector<const char*> keys;
  std::vector<const char*> values;
  for (const auto& [k, v] : params) {
    keys.push_back(k.c_str());
    values.push_back(v.c_str());
  }
  // Last, so that nothing before it can change how text travels.
  keys.push_back("client_encoding");
  values.push_back("UTF8");
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* pg = PQconnectdbParams(keys.data(), values.data(), expand_dbname ? 1 : 0);
  if (pg == nullptr) {
    throw EDatabaseError(
        Format(N_("Cannot connect to database '%s': out of memory"), display_name.c_str()));
  }
  if (PQstatus(pg) != CONNECTION_OK) {
    std::string msg = Trimmed(PQerrorMessage(pg));
    PQfinish(pg);
    throw EDatabaseError(
        Format(N_("Cannot connect to database '%s': %s"), display_name.c_str(), msg.c_str()));
  }
  // Server notices ("drop cascades to ...") are not ours to print: the platform writes no log.
  PQsetNoticeProcessor(
      pg, [](void*, const char*) {}, nullptr);
  auto conn = std::make_unique<TPgConnection>(pg);
  conn->Execute("set datestyle to 'ISO, YMD'", {}, nullptr);
  return conn;
}

}  // namespace

}  // namespace zorv

namespace zorv::backend {
namespace {

class TLibpqBackend final : public TPostgresBackend {
 public:
  std::unique_ptr<TDriverConnection> Connect(const TConnectParams& params, bool expand_dbname,
                                             const std::string& display_name) const override {
    return zorv::Connect(params, expand_dbname, display_name);
  }
};

}  // namespace
}  // namespace zorv::backend

extern "C" ZORV_API void* ZorvPostgresBackend() {
  static zorv::backend::TLibpqBackend instance;
  return static_cast<zorv::backend::TPostgresBackend*>(&instance);
}
