// SPDX-License-Identifier: Apache-2.0

#include "where_condition_merge.h"

#include <string>
#include <vector>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "data/sql_shape.h"

namespace zorv::commands {

namespace {

// Keywords with their one blank. Only the prefix is compared, upper-cased in a..z only, so
// the bytes of Chinese text never take part and a long line costs nothing to test.
constexpr std::string_view kWhere = "WHERE ";
constexpr std::string_view kGroupBy = "GROUP BY ";
constexpr std::string_view kOrderBy = "ORDER BY ";

bool BeginsWith(std::string_view line, std::string_view keyword) {
  return line.size() >= keyword.size() && SameText(line.substr(0, keyword.size()), keyword);
}

}  // namespace

TWhereMerge MergeWhereCondition(TStrings& sql, std::string_view condition) {
  TWhereMerge m;
  for (int i = 0; i < sql.Count(); ++i) {
    const std::string& line = sql.Strings(i);
    if (BeginsWith(line, kWhere)) m.WhereLine = i;
    if (BeginsWith(line, kGroupBy)) m.GroupLine = i;
    if (BeginsWith(line, kOrderBy)) m.OrderLine = i;
  }

  if (m.GroupLine < 0 && m.OrderLine < 0) {
    m.EndLine = sql.Count() - 1;
  } else if (m.GroupLine < 0) {
    m.EndLine = m.OrderLine - 1;
  } else if (m.OrderLine < 0) {
    m.EndLine = m.GroupLine - 1;
  } else {
    m.EndLine = (m.GroupLine < m.OrderLine ? m.GroupLine : m.OrderLine) - 1;
  }

  if (m.WhereLine >= 0 && m.EndLine >= m.WhereLine) {
    // Separate parentheses keep an OR on either side from binding across the join.
    const std::string& where = sql.Strings(m.WhereLine);
    sql.SetStrings(m.WhereLine,
                   where.substr(0, kWhere.size()) + "( " + where.substr(kWhere.size()));
    // Read again: on a one-line clause this is the line just changed.
    std::string end = sql.Strings(m.EndLine);
    end.append(") and (").append(condition).append(")");
    sql.SetStrings(m.EndLine, std::move(end));
    m.Placement = TWherePlacement::Joined;
  } else if (m.WhereLine < 0) {
    std::string clause = "Where ";
    clause.append(condition);
    sql.Insert(m.EndLine + 1, std::move(clause));
    m.Placement = TWherePlacement::NewClause;
  } else {
    m.Placement = TWherePlacement::NotPlaced;
  }
  return m;
}

namespace {

[[noreturn]] void Refuse(std::string_view condition, const std::string& why) {
  // The condition is not passed through Format, which would stop at a NUL byte in it.
  throw Exception("The condition \"" + std::string(condition) +
                  "\" cannot be merged into the report's query: " + why);
}

// Lines are counted from 1 in messages: they are for people.
std::string LineNo(int index) { return "line " + std::to_string(index + 1); }

// The lines joined as the database reads them, with where each line begins.
struct TJoinedLines {
  std::string Text;
  std::vector<size_t> Begin;

  explicit TJoinedLines(const TStrings& sql) {
    for (int i = 0; i < sql.Count(); ++i) {
      Begin.push_back(Text.size());
      Text += sql.Strings(i);
      Text += '\n';
    }
    Begin.push_back(Text.size());
  }
  // The text before line index.
  std::string_view Before(int index) const {
    return std::string_view(Text).substr(0, Begin[static_cast<size_t>(index)]);
  }
  // The text up to the end of line index, its line end left out.
  std::string_view Through(int index) const {
    return std::string_view(Text).substr(0, Begin[static_cast<size_t>(index) + 1] - 1);
  }
  int LineAt(size_t offset) const {
    int line = 0;
    while (static_cast<size_t>(line + 1) < Begin.size() &&
           Begin[static_cast<size_t>(line + 1)] <= offset) {
      ++line;
    }
    return line;
  }
};

// The line rules see a clause only where a line begins with its keyword and one blank. Text
// laid out otherwise (WHERE after FROM on one line, ORDER BY on the WHERE clause's line) would
// get a second WHERE clause, or the condition after ORDER BY: SQL that fails, or worse.
void CheckClausesBeginLines(const TJoinedLines& lines, const TSqlShape& whole, const TWhereMerge& m,
                            std::string_view condition) {
  const std::string fix =
      "; begin each clause on a line of its own, with its keyword and one blank";
  // Where the condition goes: the end of the WHERE clause, or the new clause's line.
  const size_t place = lines.Begin[static_cast<size_t>(m.EndLine) + 1];
  for (const TSqlClause& clause : whole.Clauses) {
    const int line = lines.LineAt(clause.At);
    if (clause.Keyword == "WHERE") {
      const bool joined_here = m.Placement == TWherePlacement::Joined &&
                               clause.At == lines.Begin[static_cast<size_t>(m.WhereLine)];
      if (!joined_here) {
        Refuse(condition, LineNo(line) +
                              " holds a WHERE clause that does not begin its line with \"WHERE "
                              "\", so the condition would make a second WHERE clause" +
                              fix);
      }
    } else if (clause.At < place && (m.Placement == TWherePlacement::NewClause ||
                                     clause.At > lines.Begin[static_cast<size_t>(m.WhereLine)])) {
      Refuse(condition, LineNo(line) + " holds " + clause.Keyword +
                            " inside the line, so the condition would come after it" + fix);
    }
  }
}

// Raises when the lines' layout put the condition where it would not filter the report's
// rows: in one branch of a set operation, in a subquery, inside a comment or a literal.
void CheckPlace(const TStrings& sql, const TWhereMerge& m, std::string_view condition) {
  const TJoinedLines lines(sql);
  const TSqlShape whole = ScanSqlShape(lines.Text);
  if (!whole.SetOperation.empty()) {
    Refuse(condition, "it joins queries with " + whole.SetOperation + " (" +
                          LineNo(lines.LineAt(whole.SetOperationAt)) +
                          "), and the condition would filter one of them only");
  }
  if (m.Placement == TWherePlacement::Joined) {
    const TSqlShape before = ScanSqlShape(lines.Before(m.WhereLine));
    if (before.Depth != 0 || before.EndsInside) {
      Refuse(condition, "its last WHERE line (" + LineNo(m.WhereLine) +
                            ") belongs to a subquery, not to the report's query");
    }
    const TSqlShape through = ScanSqlShape(lines.Through(m.EndLine));
    if (through.EndsInside) {
      Refuse(condition, "the WHERE clause's last line (" + LineNo(m.EndLine) +
                            ") ends in a comment or an open literal, which would take the "
                            "condition in");
    }
    if (through.Depth != 0) {
      Refuse(condition,
             "the WHERE clause's last line (" + LineNo(m.EndLine) + ") ends inside parentheses");
    }
  } else {
    // The new clause goes in as its own line after EndLine.
    const TSqlShape before = ScanSqlShape(lines.Before(m.EndLine + 1));
    if (before.Depth != 0 || before.EndsInside) {
      Refuse(condition, "the place for a WHERE clause, after " + LineNo(m.EndLine) +
                            ", is inside parentheses, a comment or a literal");
    }
  }
  CheckClausesBeginLines(lines, whole, m, condition);
}

}  // namespace

void MergeHostCondition(TStrings& sql, std::string_view condition) {
  if (condition.empty()) return;
  // A condition is one expression: it may not close the parentheses the merge puts around
  // it, nor leave a literal or comment open over what follows it.
  const TSqlShape shape = ScanSqlShape(condition);
  if (shape.LowestDepth < 0 || shape.Depth != 0) {
    throw Exception("The condition \"" + std::string(condition) +
                    "\" is refused: its parentheses do not balance outside its string literals");
  }
  if (shape.EndsInside) {
    throw Exception("The condition \"" + std::string(condition) +
                    "\" is refused: it ends inside a string literal, a quoted name or a comment");
  }

  TStringList merged;
  for (const std::string& line : sql.Lines()) merged.Add(line);
  const TWhereMerge m = MergeWhereCondition(merged, condition);
  if (!m.Placed()) {
    // The line that ends the WHERE clause early is the first GROUP BY or ORDER BY line.
    const int blocker = m.EndLine + 1;
    const char* keyword = blocker == m.GroupLine ? "GROUP BY" : "ORDER BY";
    Refuse(condition, "its last WHERE line (" + LineNo(m.WhereLine) + ") comes after the " +
                          keyword + " line (" + LineNo(blocker) +
                          "), so the query would run without the condition");
  }
  CheckPlace(sql, m, condition);
  sql.Assign(merged);
}

}  // namespace zorv::commands
