// SPDX-License-Identifier: Apache-2.0
// How SQL text is nested, read as the statement scanner reads it (literals, quoted names and
// comments skipped): what a merge must know before it appends to a query or inserts lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"

namespace zorv {

// A clause keyword of the outermost query: "WHERE", "GROUP BY", "HAVING", "ORDER BY" or
// "LIMIT" (the two-word ones with any blanks, tabs or line ends between).
struct ZORV_API TSqlClause {
  std::string Keyword;  // upper case, two-word ones with one blank: "GROUP BY"
  size_t At = 0;        // offset of its first word
};

// The nesting and the outermost clauses of a piece of SQL. Offsets are in bytes from its start.
struct ZORV_API TSqlShape {
  int Depth = 0;              // parentheses open at the end (outside literals, names, comments)
  int LowestDepth = 0;        // below 0 when a ')' closed a parenthesis the text did not open
  bool EndsInside = false;    // the text ends inside a literal, a quoted name or a comment
  std::string SetOperation;   // "UNION", "INTERSECT" or "EXCEPT" at depth 0 when there is one
  size_t SetOperationAt = 0;  // its offset
  std::vector<TSqlClause> Clauses;  // at depth 0, in order
};

// The shape of sql, which may be a fragment of a statement (the lines before a point, say);
// never raises.
ZORV_API TSqlShape ScanSqlShape(std::string_view sql);

}  // namespace zorv
