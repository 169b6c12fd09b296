// SPDX-License-Identifier: Apache-2.0
// Reading SQL text just enough to bind parameters by name and to tell whether a select reads
// one table. Internal to the data layer, not part of the API.
//
// The scanner knows string literals ('...', E'...', $tag$...$tag$), quoted identifiers
// ("...", [...], `...`), comments (-- and /* */) and casts (::), so that a colon inside any
// of them is not taken for a parameter.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sql_shape.h"

namespace zorv {

struct TSqlParamRef {
  std::string Name;  // as written, without the colon
  size_t Begin = 0;  // offset of the colon
  size_t End = 0;    // offset past the name
};

// Every :name in the statement, in order of appearance.
std::vector<TSqlParamRef> FindSqlParams(std::string_view sql);

// The statement with each reference replaced by placeholder(k), k being the 1-based position
// of the reference's name among the distinct names (first appearance first).
std::string ReplaceSqlParams(std::string_view sql, const std::vector<TSqlParamRef>& refs,
                             const std::function<std::string(int)>& placeholder,
                             std::vector<std::string>& distinct_names);

// For "select ... from <table> [[as] alias] [where ...] [order by ...]": the table's name
// (unquoted). Empty for any other statement (joins, several tables, grouping, distinct,
// set operations, subqueries in the from clause).
std::string SingleSelectTable(std::string_view sql);

}  // namespace zorv

namespace zorv {

class TParams;
class TDriverConnection;
struct TDbValue;

// Turns a statement in platform text with :name parameters into the driver's form (UTF-8,
// its placeholders) and the values to bind, in order. who names the statement's owner in
// the EDatabaseError raised for a parameter that is missing or was never given a value.
std::string PrepareSql(std::string_view sql, const TParams* params, const TDriverConnection& driver,
                       std::vector<TDbValue>& values, const std::string& who);

}  // namespace zorv
