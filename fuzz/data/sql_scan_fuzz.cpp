// SPDX-License-Identifier: Apache-2.0
// The SQL reader takes report statements from outside: any text must scan without a crash,
// and what it finds must lie inside the text, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/sql_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string sql(reinterpret_cast<const char*>(data), size);
  std::vector<zorv::TSqlParamRef> refs = zorv::FindSqlParams(sql);
  size_t last = 0;
  for (const zorv::TSqlParamRef& r : refs) {
    if (r.Begin < last || r.End <= r.Begin || r.End > sql.size() || sql[r.Begin] != ':' ||
        sql.compare(r.Begin + 1, r.End - r.Begin - 1, r.Name) != 0) {
      std::abort();
    }
    last = r.End;
  }
  std::vector<std::string> names;
  std::string replaced = zorv::ReplaceSqlParams(
      sql, refs, [](int n) { return "$" + std::to_string(n); }, names);
  if (names.size() > refs.size()) std::abort();
  std::string table = zorv::SingleSelectTable(sql);
  if (table.size() > sql.size()) std::abort();
  return 0;
}
