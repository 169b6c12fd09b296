#include "commands/where_condition_merge.h"

#include <string>

#include "core/exception.h"
#include "core/object.h"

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

void MergeHostCondition(TStrings& sql, std::string_view condition) {
  if (condition.empty()) return;
  const TWhereMerge m = MergeWhereCondition(sql, condition);
  if (m.Placed()) return;
  // The line that ends the WHERE clause early is the first GROUP BY or ORDER BY line.
  const int blocker = m.EndLine + 1;
  const char* keyword = blocker == m.GroupLine ? "GROUP BY" : "ORDER BY";
  // Lines are counted from 1 here: the message is for people. The condition is not passed
  // through Format, which would stop at a NUL byte in it.
  throw Exception("The condition \"" + std::string(condition) +
                  "\" cannot be merged into the report's query: its last WHERE line (line " +
                  std::to_string(m.WhereLine + 1) + ") comes after the " + keyword +
                  " line (line " + std::to_string(blocker + 1) +
                  "), so the query would run without the condition");
}

}  // namespace zorv::commands
