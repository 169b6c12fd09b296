// SPDX-License-Identifier: Apache-2.0

#include "where_condition_merge.h"

#include <initializer_list>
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

// format with its %s conversions replaced by values in order. The condition is not passed
// through Format, which would stop at a NUL byte in it.
std::string WithValues(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string text;
  auto value = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.substr(i, 2) == "%s" && value != values.end()) {
      text.append(*value++);
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

[[noreturn]] void Refuse(std::string_view condition, const std::string& why) {
  throw Exception(WithValues(
      N_("The condition \"%s\" cannot be merged into the report's query: %s"), {condition, why}));
}

// Lines are counted from 1 in messages: they are for people.
int LineNo(int index) { return index + 1; }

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
  // Where the condition goes: the end of the WHERE clause, or the new clause's line.
  const size_t place = lines.Begin[static_cast<size_t>(m.EndLine) + 1];
  for (const TSqlClause& clause : whole.Clauses) {
    const int line = lines.LineAt(clause.At);
    if (clause.Keyword == "WHERE") {
      const bool joined_here = m.Placement == TWherePlacement::Joined &&
                               clause.At == lines.Begin[static_cast<size_t>(m.WhereLine)];
      if (!joined_here) {
        Refuse(condition,
               Format(N_("line %d holds a WHERE clause that does not begin its line with "
                         "\"WHERE \", so the condition would make a second WHERE clause; begin "
                         "each clause on a line of its own, with its keyword and one blank"),
                      LineNo(line)));
      }
    } else if (clause.At < place && (m.Placement == TWherePlacement::NewClause ||
                                     clause.At > lines.Begin[static_cast<size_t>(m.WhereLine)])) {
      Refuse(condition,
             Format(N_("line %d holds %s inside the line, so the condition would come after it; "
                       "begin each clause on a line of its own, with its keyword and one blank"),
                    LineNo(line), clause.Keyword.c_str()));
    }
  }
}

// Raises when the lines' layout put the condition where it would not filter the report's
// rows: in one branch of a set operation, in a subquery, inside a comment or a literal.
void CheckPlace(const TStrings& sql, const TWhereMerge& m, std::string_view condition) {
  const TJoinedLines lines(sql);
  const TSqlShape whole = ScanSqlShape(lines.Text);
  if (!whole.SetOperation.empty()) {
    Refuse(condition,
           Format(N_("it joins queries with %s (line %d), and the condition would "
                     "filter one of them only"),
                  whole.SetOperation.c_str(), LineNo(lines.LineAt(whole.SetOperationAt))));
  }
  if (m.Placement == TWherePlacement::Joined) {
    const TSqlShape before = ScanSqlShape(lines.Before(m.WhereLine));
    if (before.Depth != 0 || before.EndsInside) {
      Refuse(condition, Format(N_("its last WHERE line (line %d) belongs to a subquery, not to "
                                  "the report's query"),
                               LineNo(m.WhereLine)));
    }
    const TSqlShape through = ScanSqlShape(lines.Through(m.EndLine));
    if (through.EndsInside) {
      Refuse(condition, Format(N_("the WHERE clause's last line (line %d) ends in a comment or "
                                  "an open literal, which would take the condition in"),
                               LineNo(m.EndLine)));
    }
    if (through.Depth != 0) {
      Refuse(condition, Format(N_("the WHERE clause's last line (line %d) ends inside parentheses"),
                               LineNo(m.EndLine)));
    }
  } else {
    // The new clause goes in as its own line after EndLine.
    const TSqlShape before = ScanSqlShape(lines.Before(m.EndLine + 1));
    if (before.Depth != 0 || before.EndsInside) {
      Refuse(condition, Format(N_("the place for a WHERE clause, after line %d, is inside "
                                  "parentheses, a comment or a literal"),
                               LineNo(m.EndLine)));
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
    throw Exception(WithValues(N_("The condition \"%s\" is refused: its parentheses do not "
                                  "balance outside its string literals"),
                               {condition}));
  }
  if (shape.EndsInside) {
    throw Exception(WithValues(N_("The condition \"%s\" is refused: it ends inside a string "
                                  "literal, a quoted name or a comment"),
                               {condition}));
  }

  TStringList merged;
  for (const std::string& line : sql.Lines()) merged.Add(line);
  const TWhereMerge m = MergeWhereCondition(merged, condition);
  if (!m.Placed()) {
    // The line that ends the WHERE clause early is the first GROUP BY or ORDER BY line.
    const int blocker = m.EndLine + 1;
    const char* keyword = blocker == m.GroupLine ? "GROUP BY" : "ORDER BY";
    Refuse(condition, Format(N_("its last WHERE line (line %d) comes after the %s line (line "
                                "%d), so the query would run without the condition"),
                             LineNo(m.WhereLine), keyword, LineNo(blocker)));
  }
  CheckPlace(sql, m, condition);
  sql.Assign(merged);
}

}  // namespace zorv::commands
