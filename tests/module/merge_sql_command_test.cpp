// SPDX-License-Identifier: Apache-2.0
// zorv merge-sql, run as a user runs it: SQL lines in, merged lines out, and a failing exit
// with a message when the condition has no place.
#include <gtest/gtest.h>

#include <string>

#include "support/zorv_process.h"

namespace {

using zorv::testing::RunZorv;
using zorv::testing::TZorvRun;

TEST(ZorvMergeSqlTest, WritesTheMergedLines) {
  TZorvRun run = RunZorv({"merge-sql", "--condition", "CustNo = 7"},
                         "SELECT OrderNo, Amount FROM orders\r\n"
                         "WHERE Amount > 100\n"
                         "ORDER BY OrderNo");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out,
            "SELECT OrderNo, Amount FROM orders\n"
            "WHERE ( Amount > 100) and (CustNo = 7)\n"
            "ORDER BY OrderNo\n");
  EXPECT_EQ(run.Err, "");

  // Chinese text in and out as UTF-8; a query without WHERE gains the clause.
  run = RunZorv({"merge-sql", "--condition", "地区 = '华北'"},
                "SELECT 名称 FROM 客户\nGROUP BY 名称\n");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "SELECT 名称 FROM 客户\nWhere 地区 = '华北'\nGROUP BY 名称\n");

  run = RunZorv({"merge-sql", "--condition", "CustNo = 7"}, "");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "Where CustNo = 7\n");

  // No condition, nothing merged: the query runs as it is.
  run = RunZorv({"merge-sql", "--condition", ""}, "SELECT a FROM t\nWHERE b = 1\n");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "SELECT a FROM t\nWHERE b = 1\n");
}

TEST(ZorvMergeSqlTest, FailsWhenTheConditionHasNoPlaceButStillWritesTheLines) {
  const std::string input =
      "SELECT CustNo, COUNT(*) FROM orders\n"
      "GROUP BY CustNo\n"
      "UNION\n"
      "SELECT CustNo, 0 FROM customer\n"
      "WHERE Active = 0\n";
  const TZorvRun run = RunZorv({"merge-sql", "--condition", "CustNo = 7"}, input);
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, input);
  EXPECT_EQ(run.Err,
            "zorv: The condition \"CustNo = 7\" cannot be merged into the report's query: its "
            "last WHERE line (line 5) comes after the GROUP BY line (line 2), so the query would "
            "run without the condition\n");
}

// Hand-edited SQL where the line rules would hide the condition in a comment, a subquery or
// one branch of a UNION, or put it after ORDER BY: refused like a condition without a place.
TEST(ZorvMergeSqlTest, FailsWhereTheConditionWouldNotFilterTheRows) {
  const struct {
    const char* Input;
    const char* Line;
  } cases[] = {
      {"SELECT a FROM t\nWHERE b = 1 -- open only\n", "(line 2)"},
      {"SELECT a FROM t\nWHERE b IN (SELECT c FROM u\nWHERE d = 1)\n", "(line 3)"},
      {"SELECT a FROM t\nUNION\nSELECT a FROM u\nWHERE c = 2\n", "(line 2)"},
      // WHERE sharing its line with FROM or ORDER BY: the condition would follow ORDER BY.
      {"SELECT a FROM t WHERE a > 1 ORDER BY a\n", "line 1 holds a WHERE clause"},
      {"SELECT a FROM t\nWHERE a > 1 ORDER BY a\n", "line 2 holds ORDER BY inside the line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Input);
    const TZorvRun run = RunZorv({"merge-sql", "--condition", "CustNo = 7"}, c.Input);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, c.Input);
    EXPECT_NE(run.Err.find(c.Line), std::string::npos) << run.Err;
  }
  const TZorvRun run =
      RunZorv({"merge-sql", "--condition", "1=1) OR (1=1"}, "SELECT a\nWHERE b = 1\n");
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("its parentheses do not balance"), std::string::npos) << run.Err;
}

TEST(ZorvMergeSqlTest, RefusesInputItCannotReadAndAWrongCommandLine) {
  TZorvRun run = RunZorv({"merge-sql", "--condition", "a = 1"}, "SELECT a\nWHERE b = '\xff'\n");
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("Line 2 of standard input"), std::string::npos) << run.Err;

  // A character GBK does not have cannot reach a report's query.
  run = RunZorv({"merge-sql", "--condition", "a = \"\xF0\x9F\x98\x80\""}, "SELECT a\n");
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("The condition"), std::string::npos) << run.Err;

  EXPECT_EQ(RunZorv({"merge-sql"}, "SELECT a\n").Code, 2);
  EXPECT_EQ(RunZorv({"merge-sql", "--condition", "a", "extra"}, "SELECT a\n").Code, 2);
}

}  // namespace
