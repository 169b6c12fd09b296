// SPDX-License-Identifier: Apache-2.0
// The merge of a host's extra condition into the WHERE clause of a generated query text.
//
// The text is a list of lines in the generator's layout: each clause begins a line with its
// keyword in capitals and one blank ("WHERE ", "GROUP BY ", "ORDER BY "); a long clause goes on
// over lines that begin with blanks. Lines and condition are platform text (GBK). The merge
// reads, replaces and inserts lines; it never deletes one.
#pragma once

#include <string_view>

#include "core/strings.h"

namespace zorv::commands {

// What the merge did with the condition.
enum class TWherePlacement {
  Joined,     // joined to the query's own WHERE clause: "WHERE ( own) and (condition)"
  NewClause,  // no WHERE line: "Where condition" inserted as line EndLine + 1
  NotPlaced,  // the last WHERE line follows a GROUP BY or ORDER BY line: nothing changed
};

// The outcome of one merge, with the line indexes (from 0; -1 when absent) it was decided on.
struct TWhereMerge {
  TWherePlacement Placement = TWherePlacement::NotPlaced;
  int WhereLine = -1;  // the last line that begins with "WHERE "
  int GroupLine = -1;  // the last line that begins with "GROUP BY "
  int OrderLine = -1;  // the last line that begins with "ORDER BY "
  int EndLine = -1;    // the last line of the WHERE clause: the line before the first of the two

  bool Placed() const { return Placement != TWherePlacement::NotPlaced; }
};

// Joins condition to the WHERE clause of sql in place, or adds a WHERE clause holding it when
// sql has none. Keywords are matched only at the very start of a line, with only a..z
// upper-cased; the last line with each keyword counts. The condition goes in as it is, even
// when empty. When the result is NotPlaced, sql is unchanged and the query would run without
// the condition: callers must not let it run (MergeHostCondition raises).
TWhereMerge MergeWhereCondition(TStrings& sql, std::string_view condition);

// What a report's generated query gets from the host's condition: nothing when condition is
// empty; else the merge. Raises Exception naming the condition and the lines in the way when
// the condition could not be placed, leaving sql unchanged, so that a report never runs
// without the condition it was asked to obey. Also raises, naming the line, where the layout
// rules would place the condition where it does not filter the report's rows (a query joined
// with UNION, INTERSECT or EXCEPT; a last WHERE line inside a subquery; a clause ending in a
// comment or an open literal) or where the result would fail (a WHERE, GROUP BY, ORDER BY,
// HAVING or LIMIT of the query that does not begin its line), and refuses a condition whose
// parentheses do not balance outside its literals or which ends inside a literal or comment.
void MergeHostCondition(TStrings& sql, std::string_view condition);

}  // namespace zorv::commands
