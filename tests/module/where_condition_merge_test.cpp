// SPDX-License-Identifier: Apache-2.0
// The merge of a host condition into generated query text: the worked layouts, the lines the
// keyword match must and must not take, and the layouts where the condition has no place.
#include "where_condition_merge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/strings.h"

namespace zorv::commands {
namespace {

using TLines = std::vector<std::string>;

// Appends the lines in order through Add, so vector element i becomes list string i; TWhereMerge's
// line fields count from zero in the same way, while the messages count from one.
void Fill(TStrings& sql, const TLines& lines) {
  for (const std::string& line : lines) sql.Add(line);
}

// One layout for the parameterized test: Before is the query as generated, After is what
// MergeWhereCondition leaves, and Placement is the outcome it must report. Because the struct is
// filled positionally, a case that sets HostRefusal must also spell out Condition, even when it is
// the default.
struct TMergeCase {
  const char* Name;
  TLines Before;
  TLines After;
  // Joined or NewClause here; the layouts that come out NotPlaced have their own table below.
  TWherePlacement Placement;
  std::string Condition = "CustNo = 7";
  // The line rules' result is SQL that fails: the host's merge refuses it, with this message.
  const char* HostRefusal = nullptr;
};

// The continuation line's indent, written out so the expected text shows the merge leaves the
// blanks before AND as they are and wraps only from after "WHERE ".
const std::string kSixBlanks = "      ";

// A Joined case puts "( " after the clause's "WHERE " and appends ") and (", the condition and ")"
// to the clause's last line: "WHERE Amount > 100" becomes "WHERE ( Amount > 100) and (CustNo =
// 7)". A NewClause case inserts "Where " plus the condition as a line of its own, before the
// earlier GROUP BY or ORDER BY line, or after the last line when there is neither. Cases with a
// HostRefusal show what the line rules do, which the host merge then refuses.
const TMergeCase kMergeCases[] = {
    {"WhereAndOrderBy",
     {"SELECT OrderNo, Amount FROM orders", "WHERE Amount > 100", "ORDER BY OrderNo"},
     {"SELECT OrderNo, Amount FROM orders", "WHERE ( Amount > 100) and (CustNo = 7)",
      "ORDER BY OrderNo"},
     TWherePlacement::Joined},
    {"NoWhere",
     {"SELECT OrderNo, Amount FROM orders", "ORDER BY OrderNo"},
     {"SELECT OrderNo, Amount FROM orders", "Where CustNo = 7", "ORDER BY OrderNo"},
     TWherePlacement::NewClause},
    {"GroupByOnly",
     {"SELECT CustNo, SUM(Amount)", "FROM orders", "GROUP BY CustNo"},
     {"SELECT CustNo, SUM(Amount)", "FROM orders", "Where CustNo = 7", "GROUP BY CustNo"},
     TWherePlacement::NewClause},
    {"WhereOverTwoLines",
     {"SELECT customer.CustNo, customer.Company", "FROM customer customer",
      "WHERE ( customer.State = 'CA' )", kSixBlanks + "AND ( customer.Country = 'US' )",
      "ORDER BY customer.Company"},
     {"SELECT customer.CustNo, customer.Company", "FROM customer customer",
      "WHERE ( ( customer.State = 'CA' )",
      kSixBlanks + "AND ( customer.Country = 'US' )) and (CustNo = 7)",
      "ORDER BY customer.Company"},
     TWherePlacement::Joined},
    {"WhereGroupHavingOrder",
     {"SELECT CustNo, COUNT(OrderNo)", "FROM orders", "WHERE Amount > 100", "GROUP BY CustNo",
      "HAVING COUNT(OrderNo) > 1", "ORDER BY CustNo"},
     {"SELECT CustNo, COUNT(OrderNo)", "FROM orders", "WHERE ( Amount > 100) and (CustNo = 7)",
      "GROUP BY CustNo", "HAVING COUNT(OrderNo) > 1", "ORDER BY CustNo"},
     TWherePlacement::Joined},
    {"EmptyList", {}, {"Where CustNo = 7"}, TWherePlacement::NewClause},
    {"NoClauseLines",
     {"SELECT *", "FROM orders"},
     {"SELECT *", "FROM orders", "Where CustNo = 7"},
     TWherePlacement::NewClause},
    {"LowerCaseWhereKeepsItsCase",
     {"SELECT * FROM t", "where a = 1"},
     {"SELECT * FROM t", "where ( a = 1) and (CustNo = 7)"},
     TWherePlacement::Joined},
    {"MixedCaseKeywords",
     {"SELECT * FROM t", "wHeRe a = 1", "Order By a"},
     {"SELECT * FROM t", "wHeRe ( a = 1) and (CustNo = 7)", "Order By a"},
     TWherePlacement::Joined},
    // A WHERE that does not begin its line with the keyword and one blank is not a clause.
    {"WhereInsideALine",
     {"SELECT * FROM t WHERE a = 1"},
     {"SELECT * FROM t WHERE a = 1", "Where CustNo = 7"},
     TWherePlacement::NewClause,
     "CustNo = 7",
     "line 1 holds a WHERE clause"},
    {"WhereAfterBlanks",
     {"SELECT * FROM t", "  WHERE a = 1"},
     {"SELECT * FROM t", "  WHERE a = 1", "Where CustNo = 7"},
     TWherePlacement::NewClause,
     "CustNo = 7",
     "line 2 holds a WHERE clause"},
    {"WhereAlone",
     {"SELECT * FROM t", "WHERE", "  a = 1"},
     {"SELECT * FROM t", "WHERE", "  a = 1", "Where CustNo = 7"},
     TWherePlacement::NewClause,
     "CustNo = 7",
     "line 2 holds a WHERE clause"},
    {"WhereAndTab",
     {"SELECT * FROM t", "WHERE\ta = 1"},
     {"SELECT * FROM t", "WHERE\ta = 1", "Where CustNo = 7"},
     TWherePlacement::NewClause,
     "CustNo = 7",
     "line 2 holds a WHERE clause"},
    {"WhereAndTwoBlanks",
     {"SELECT * FROM t", "WHERE  a = 1"},
     {"SELECT * FROM t", "WHERE (  a = 1) and (CustNo = 7)"},
     TWherePlacement::Joined},
    // Not GROUP BY / ORDER BY lines: the WHERE clause runs to the last line.
    {"GroupByWithTwoBlanks",
     {"SELECT a FROM t", "WHERE b = 1", "GROUP  BY a"},
     {"SELECT a FROM t", "WHERE ( b = 1", "GROUP  BY a) and (CustNo = 7)"},
     TWherePlacement::Joined,
     "CustNo = 7",
     "line 3 holds GROUP BY inside the line"},
    {"OrderByWithTab",
     {"SELECT a FROM t", "WHERE b = 1", "ORDER\tBY a"},
     {"SELECT a FROM t", "WHERE ( b = 1", "ORDER\tBY a) and (CustNo = 7)"},
     TWherePlacement::Joined,
     "CustNo = 7",
     "line 3 holds ORDER BY inside the line"},
    // Keywords, parentheses and comment marks inside literals and comments do not count.
    {"WordsInLiteralsAndCommentsDoNotCount",
     {"SELECT a FROM t -- the union of two", "WHERE b = 'x) union (y -- z'"},
     {"SELECT a FROM t -- the union of two", "WHERE ( b = 'x) union (y -- z') and (c = ')')"},
     TWherePlacement::Joined,
     "c = ')'"},
    {"CommentOnALineBeforeTheClauseEnd",
     {"SELECT a FROM t", "WHERE b = 1 -- open orders", "  AND c = 2", "ORDER BY a"},
     {"SELECT a FROM t", "WHERE ( b = 1 -- open orders", "  AND c = 2) and (CustNo = 7)",
      "ORDER BY a"},
     TWherePlacement::Joined},
    // The earlier of the two clause lines ends the WHERE clause.
    {"OrderByBeforeGroupBy",
     {"SELECT a FROM t", "WHERE b = 1", "ORDER BY a", "GROUP BY a"},
     {"SELECT a FROM t", "WHERE ( b = 1) and (CustNo = 7)", "ORDER BY a", "GROUP BY a"},
     TWherePlacement::Joined},
    {"NewClauseBeforeTheEarlierClauseLine",
     {"SELECT a FROM t", "ORDER BY a", "GROUP BY a"},
     {"SELECT a FROM t", "Where CustNo = 7", "ORDER BY a", "GROUP BY a"},
     TWherePlacement::NewClause},
    {"OrInTheConditionStaysInItsParentheses",
     {"SELECT * FROM orders", "WHERE Amount > 100 OR Amount < 0"},
     {"SELECT * FROM orders", "WHERE ( Amount > 100 OR Amount < 0) and (CustNo = 7 OR CustNo = 8)"},
     TWherePlacement::Joined,
     "CustNo = 7 OR CustNo = 8"},
    // The condition goes in as it is: no trimming, no quoting.
    {"ConditionUnchanged",
     {"WHERE a = 1"},
     {"WHERE ( a = 1) and ( name = 'O''Brien'  )"},
     TWherePlacement::Joined,
     " name = 'O''Brien'  "},
    {"ClauseEndingAtTheLastLine",
     {"SELECT a", "FROM t", "WHERE b = 1", "  AND c = 2"},
     {"SELECT a", "FROM t", "WHERE ( b = 1", "  AND c = 2) and (CustNo = 7)"},
     TWherePlacement::Joined},
};

// Lets gtest name a failing parameter by its Name instead of dumping the struct's bytes.
void PrintTo(const TMergeCase& c, std::ostream* os) { *os << c.Name; }

// No fixture state: each test builds its own lists from the parameter.
class MergeWhereConditionTest : public testing::TestWithParam<TMergeCase> {};

TEST_P(MergeWhereConditionTest, MergesAsTheLayoutAsks) {
  const TMergeCase& c = GetParam();
  TStringList sql;
  Fill(sql, c.Before);
  // MergeWhereCondition edits sql in place and returns what it decided; every case in this table
  // is placed, the host-refused ones too, since the line rules alone find a place there.
  const TWhereMerge m = MergeWhereCondition(sql, c.Condition);
  EXPECT_EQ(sql.Lines(), c.After);
  EXPECT_EQ(m.Placement, c.Placement);
  // Placed() holds for both Joined and NewClause; the not-placed table below checks it false for
  // NotPlaced.
  EXPECT_TRUE(m.Placed());

  // What a report gets is the same merge, unless the result would be SQL that fails.
  TStringList report;
  // A fresh list from Before, since sql already holds the merged text.
  Fill(report, c.Before);
  // With no HostRefusal the host merge must produce the same text as the line rules.
  if (c.HostRefusal == nullptr) {
    MergeHostCondition(report, c.Condition);
    EXPECT_EQ(report.Lines(), c.After);
    return;
  }
  // The refusal must be an Exception whose message contains HostRefusal; ADD_FAILURE instead of
  // FAIL keeps the test running to the check after the catch.
  try {
    MergeHostCondition(report, c.Condition);
    ADD_FAILURE() << "nothing raised; the query became:\n" << report.Text();
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(c.HostRefusal), std::string::npos) << e.Message();
  }
  // Whether it raised or not, the refused merge must leave the report exactly as generated, with
  // no half-made edit.
  EXPECT_EQ(report.Lines(), c.Before);
}

// The case's Name becomes the test name's suffix, so gtest needs the names in each table to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, MergeWhereConditionTest, testing::ValuesIn(kMergeCases),
                         [](const testing::TestParamInfo<TMergeCase>& param) {
                           return std::string(param.param.Name);
                         });

TEST(MergeWhereConditionTest, ReportsTheLinesItDecidedOn) {
  TStringList sql;
  Fill(sql, {"SELECT CustNo, COUNT(OrderNo)", "FROM orders", "WHERE Amount > 100",
             "GROUP BY CustNo", "HAVING COUNT(OrderNo) > 1", "ORDER BY CustNo"});
  const TWhereMerge m = MergeWhereCondition(sql, "CustNo = 7");
  // Indices count from zero: the WHERE line is string 2, GROUP BY string 3, ORDER BY string 5, and
  // EndLine 2 says the clause ends on its own line because the GROUP BY line after it closes it.
  EXPECT_EQ(m.WhereLine, 2);
  EXPECT_EQ(m.GroupLine, 3);
  EXPECT_EQ(m.OrderLine, 5);
  EXPECT_EQ(m.EndLine, 2);
}

// Chinese text passes byte for byte; the keyword match never looks into it.
TEST(MergeWhereConditionTest, KeepsChineseTextAsItIs) {
  TStringList sql;
  // Every line and the condition are converted to GBK before the merge and back to UTF-8 for the
  // checks, so the merge works on GBK bytes, and the lower-case or inside the condition stays
  // within its parentheses.
  Fill(sql, {Utf8ToGbk("SELECT 名称 FROM 客户"), Utf8ToGbk("WHERE 城市 = '北京'"),
             Utf8ToGbk("ORDER BY 名称")});
  const TWhereMerge m = MergeWhereCondition(sql, Utf8ToGbk("地区 = '华北' or 地区 = '东北'"));
  EXPECT_EQ(m.Placement, TWherePlacement::Joined);
  EXPECT_EQ(GbkToUtf8(sql.Strings(1)),
            "WHERE ( 城市 = '北京') and (地区 = '华北' or 地区 = '东北')");
  EXPECT_EQ(GbkToUtf8(sql.Strings(2)), "ORDER BY 名称");
}

// Layouts whose last WHERE line follows a GROUP BY or ORDER BY line: the merge has no place
// for the condition and changes nothing; a report's query must then not run.
struct TNotPlacedCase {
  const char* Name;
  TLines Lines;
  const char* Message;  // the tail of the message after the condition
};

const TNotPlacedCase kNotPlacedCases[] = {
    {"UnionAfterAGroupedSelect",
     {"SELECT CustNo, COUNT(*) FROM orders", "GROUP BY CustNo", "UNION",
      "SELECT CustNo, 0 FROM customer", "WHERE Active = 0"},
     "its last WHERE line (line 5) comes after the GROUP BY line (line 2)"},
    {"WhereAfterOrderBy",
     {"SELECT a FROM t", "ORDER BY a", "WHERE b = 1"},
     "its last WHERE line (line 3) comes after the ORDER BY line (line 2)"},
    // Before the last GROUP BY line, but after an earlier ORDER BY line.
    {"WhereBetweenOrderByAndGroupBy",
     {"SELECT a FROM t", "ORDER BY a", "WHERE b = 1", "GROUP BY a"},
     "its last WHERE line (line 3) comes after the ORDER BY line (line 2)"},
    {"WhereAfterBoth",
     {"GROUP BY a", "ORDER BY a", "WHERE b = 1"},
     "its last WHERE line (line 3) comes after the GROUP BY line (line 1)"},
};

// Names the parameter in failure output, as for the merge cases.
void PrintTo(const TNotPlacedCase& c, std::ostream* os) { *os << c.Name; }

class ConditionNotPlacedTest : public testing::TestWithParam<TNotPlacedCase> {};

TEST_P(ConditionNotPlacedTest, LeavesTheLinesAndRaisesNamingTheCondition) {
  const TNotPlacedCase& c = GetParam();
  TStringList sql;
  Fill(sql, c.Lines);
  // MergeWhereCondition reports NotPlaced without raising and leaves the lines, so the same list
  // serves the host call below.
  const TWhereMerge m = MergeWhereCondition(sql, "CustNo = 7");
  EXPECT_EQ(m.Placement, TWherePlacement::NotPlaced);
  EXPECT_FALSE(m.Placed());
  EXPECT_EQ(sql.Lines(), c.Lines);

  // MergeHostCondition turns the same outcome into an Exception; the message is the fixed prefix
  // with the condition quoted, the case's tail and the fixed ending, compared whole.
  try {
    MergeHostCondition(sql, "CustNo = 7");
    ADD_FAILURE() << "the condition was not placed, yet nothing was raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), std::string("The condition \"CustNo = 7\" cannot be merged into the "
                                       "report's query: ") +
                               c.Message + ", so the query would run without the condition");
  }
  EXPECT_EQ(sql.Lines(), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConditionNotPlacedTest, testing::ValuesIn(kNotPlacedCases),
                         [](const testing::TestParamInfo<TNotPlacedCase>& param) {
                           return std::string(param.param.Name);
                         });

// Layouts the line rules would merge into, but where the condition would not filter the
// report's rows; and conditions that would reach outside their own parentheses. Each raises
// naming the line or the fault, and changes nothing.
struct TRefusedCase {
  const char* Name;
  TLines Lines;
  const char* Condition;
  const char* Message;  // what follows the condition in the message
};

// Two kinds of refusal: layouts named by line, whose message starts "cannot be merged", and
// conditions refused on their own text, whose message starts "is refused", even on a query without
// WHERE. Joined into "WHERE b = 1", the condition "1=1) OR (1=1" would give "WHERE ( b = 1) and
// (1=1) OR (1=1)", which is why unbalanced parentheses are refused.
const TRefusedCase kRefusedCases[] = {
    {"WhereLineEndingInAComment",
     {"SELECT a FROM t", "WHERE b = 1 -- open orders", "ORDER BY a"},
     "CustNo = 7",
     "cannot be merged into the report's query: the WHERE clause's last line (line 2) ends in a "
     "comment or an open literal, which would take the condition in"},
    {"SubqueryWhereOnItsOwnLine",
     {"SELECT a FROM t", "WHERE b IN", "  (SELECT c FROM u", "WHERE d = 1)", "ORDER BY a"},
     "CustNo = 7",
     "cannot be merged into the report's query: its last WHERE line (line 4) belongs to a "
     "subquery, not to the report's query"},
    {"LastBranchOfAUnion",
     {"SELECT a FROM t", "WHERE b = 1", "UNION", "SELECT a FROM u", "WHERE c = 2"},
     "CustNo = 7",
     "cannot be merged into the report's query: it joins queries with UNION (line 3), and the "
     "condition would filter one of them only"},
    {"UnionWithoutWhere",
     {"SELECT a FROM t", "union all SELECT a FROM u"},
     "CustNo = 7",
     "cannot be merged into the report's query: it joins queries with UNION (line 2), and the "
     "condition would filter one of them only"},
    {"NewClauseInsideABlockComment",
     {"SELECT a FROM t /* kept for", "ORDER BY a */"},
     "CustNo = 7",
     "cannot be merged into the report's query: the place for a WHERE clause, after line 1, is "
     "inside parentheses, a comment or a literal"},
    // Clauses that do not begin their lines: the condition would follow ORDER BY, or make a
    // second WHERE clause.
    {"WhereAndOrderByOnTheSelectLine",
     {"SELECT a FROM t WHERE a > 1 ORDER BY a"},
     "CustNo = 7",
     "cannot be merged into the report's query: line 1 holds a WHERE clause that does not "
     "begin its line with \"WHERE \", so the condition would make a second WHERE clause; begin "
     "each clause on a line of its own, with its keyword and one blank"},
    {"WhereOnTheFromLine",
     {"SELECT a", "FROM t WHERE a > 1", "ORDER BY a"},
     "CustNo = 7",
     "cannot be merged into the report's query: line 2 holds a WHERE clause that does not "
     "begin its line with \"WHERE \", so the condition would make a second WHERE clause; begin "
     "each clause on a line of its own, with its keyword and one blank"},
    {"OrderByOnTheWhereLine",
     {"SELECT a FROM t", "WHERE a > 1 ORDER BY a"},
     "CustNo = 7",
     "cannot be merged into the report's query: line 2 holds ORDER BY inside the line, so the "
     "condition would come after it; begin each clause on a line of its own, with its keyword "
     "and one blank"},
    {"OrderByOnTheLastLineWithoutWhere",
     {"SELECT a", "FROM t ORDER BY a"},
     "CustNo = 7",
     "cannot be merged into the report's query: line 2 holds ORDER BY inside the line, so the "
     "condition would come after it; begin each clause on a line of its own, with its keyword "
     "and one blank"},
    {"ConditionClosingItsParentheses",
     {"SELECT a FROM t", "WHERE b = 1"},
     "1=1) OR (1=1",
     "is refused: its parentheses do not balance outside its string literals"},
    {"ConditionOpeningParentheses",
     {"SELECT a FROM t"},
     "(a = 1",
     "is refused: its parentheses do not balance outside its string literals"},
    {"ConditionEndingInAComment",
     {"SELECT a FROM t", "WHERE b = 1"},
     "a = 1 --",
     "is refused: it ends inside a string literal, a quoted name or a comment"},
    {"ConditionEndingInALiteral",
     {"SELECT a FROM t", "WHERE b = 1"},
     "a = 'x",
     "is refused: it ends inside a string literal, a quoted name or a comment"},
};

void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }

class ConditionRefusedTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(ConditionRefusedTest, RaisesNamingTheFaultAndChangesNothing) {
  const TRefusedCase& c = GetParam();
  TStringList sql;
  Fill(sql, c.Lines);
  // The whole message is checked: "The condition", the condition in double quotes, one blank, then
  // the case's Message; the lines must stay as given either way.
  try {
    MergeHostCondition(sql, c.Condition);
    ADD_FAILURE() << "nothing raised; the query became:\n" << sql.Text();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), std::string("The condition \"") + c.Condition + "\" " + c.Message);
  }
  EXPECT_EQ(sql.Lines(), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConditionRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<TRefusedCase>& param) {
                           return std::string(param.param.Name);
                         });

// The message keeps the whole condition, also past a NUL byte.
TEST(ConditionNotPlacedTest, MessageHoldsTheWholeCondition) {
  // GBK text holding %s, then a NUL and an x, built with an explicit length of 2 so the NUL stays
  // in the string; the quoted condition must appear whole in the message, with %s as written.
  const std::string condition = Utf8ToGbk("名称 = '甲%s'") + std::string("\0x", 2);
  TStringList sql;
  // ORDER BY before the only WHERE line: a layout with no place, so MergeHostCondition raises with
  // the condition in its message.
  Fill(sql, {"ORDER BY a", "WHERE b = 1"});
  try {
    MergeHostCondition(sql, condition);
    ADD_FAILURE() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("\"" + condition + "\""), std::string::npos);
  }
}

// An empty condition asks for nothing: the query stays as generated, placeable or not.
TEST(MergeHostConditionTest, EmptyConditionChangesNothing) {
  // The third layout has its WHERE after ORDER BY, which a non-empty condition could not be merged
  // into; with an empty one nothing raises and no line changes.
  for (const TLines& lines : {TLines{}, TLines{"SELECT a FROM t", "WHERE b = 1"},
                              TLines{"SELECT a FROM t", "ORDER BY a", "WHERE b = 1"}}) {
    TStringList sql;
    Fill(sql, lines);
    EXPECT_NO_THROW(MergeHostCondition(sql, ""));
    EXPECT_EQ(sql.Lines(), lines);
  }
}

}  // namespace
}  // namespace zorv::commands
