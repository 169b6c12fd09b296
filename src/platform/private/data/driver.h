// SPDX-License-Identifier: Apache-2.0
// The database driver interface: what the session, connections and data sets need of an
// engine. Internal to the data layer, not part of the API; no engine header appears here.
//
// Everything crossing this interface is in the database's encoding (UTF-8); the data layer
// converts platform text (GBK) at its edge. Statements use the placeholders the driver gives
// (Placeholder(n)); values are bound in that order. Drivers raise EDatabaseError with the
// engine's message; callers add what they were doing.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/field_type.h"
#include "data/trans_isolation.h"

namespace zorv {

struct TDriverColumn {
  std::string Name;  // as the result names it
  TFieldType Type = TFieldType::ftUnknown;
  int Size = 0;  // declared length of ftString columns, else 0
  // The column's name in the table it comes from; empty for an expression (or when the
  // engine does not say).
  std::string OriginColumn;
};

// Rows of one statement, read forward. Column() is valid once the first Next() was called.
class TDriverCursor {
 public:
  virtual ~TDriverCursor() = default;
  virtual int ColumnCount() const = 0;
  virtual const TDriverColumn& Column(int index) const = 0;
  // Moves to the next row and copies it into row (resized to ColumnCount()); false at the end,
  // when row is left as it was.
  virtual bool Next(std::vector<TDbValue>& row) = 0;
};

class TDriverConnection {
 public:
  virtual ~TDriverConnection() = default;

  virtual bool IsSQLBased() const = 0;
  // "?1" or "$1": the n-th (1-based) placeholder of a statement.
  virtual std::string Placeholder(int n) const = 0;

  // A statement that returns rows; nothing is read yet.
  virtual std::unique_ptr<TDriverCursor> OpenCursor(std::string_view sql,
                                                    std::span<const TDbValue> params) = 0;
  // A statement run to its end; the number of rows it changed. When returned is given, it
  // receives the first row the statement returns (insert ... returning), or is left empty.
  virtual long long Execute(std::string_view sql, std::span<const TDbValue> params,
                            std::vector<TDbValue>* returned = nullptr) = 0;

  virtual void StartTransaction(TTransIsolation isolation) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;

  // The table's name as the database holds it (an exact match first, else one without regard
  // to case), or empty when there is no such table or view.
  virtual std::string ResolveTable(std::string_view name) = 0;
  // Its primary key's columns in key order; empty when it has none.
  virtual std::vector<std::string> PrimaryKey(std::string_view table) = 0;
  // Its columns in table order.
  virtual std::vector<std::string> TableColumns(std::string_view table) = 0;
  virtual std::vector<std::string> TableNames() = 0;
};

// Double-quoted identifier, embedded quotes doubled: safe in both engines' SQL.
std::string QuoteIdentifier(std::string_view name);

// Keyword/value pairs for a connection, in order. Values may be secret: never put them in a
// message.
using TConnectParams = std::vector<std::pair<std::string, std::string>>;

}  // namespace zorv
