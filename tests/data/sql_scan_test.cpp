// SPDX-License-Identifier: Apache-2.0
// Reading SQL for parameters and for the table of a live query; TDateTime conversions.
#include "data/sql_scan.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "data/date_time.h"

namespace zorv {
namespace {

// Checks the SQL scanner and the date conversions with tables of cases. FindSqlParams must find
// :name parameters only outside quotes, brackets, backticks, comments, dollar-quoted bodies and ::
// casts. ReplaceSqlParams numbers each distinct name. SingleSelectTable names a table only for a
// plain select from one unqualified table. The last test converts TDateTime values to and from ISO
// text.
TEST(SqlScanTest, ParametersOutsideLiteralsCommentsAndCasts) {
  struct TCase {
    const char* Sql;
    std::vector<std::string> Names;
  };
  const TCase cases[] = {
      {"select * from t where a = :a and b = :B1", {"a", "B1"}},
      {"select ':x', \":y\", [:z], `:w` from t", {}},
      {"select 1 -- :c\n, 2 /* :d */ , :e", {"e"}},
      {"select a::text, :f::int from t", {"f"}},
      {"select $$ :g $$, $tag$ :h $tag$, E'\\' :i', :j", {"j"}},
      {"select 'it''s :k', :l", {"l"}},
      {"select :", {}},
      {"select 'unterminated :m", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Sql);
    std::vector<std::string> got;
    // A lone colon and a colon inside an unterminated literal give no parameter.
    for (const TSqlParamRef& r : FindSqlParams(c.Sql)) got.push_back(r.Name);
    EXPECT_EQ(got, c.Names);
  }
  std::vector<std::string> names;
  std::string sql = "select :a, :b, :A";
  // Names match without regard to case, so :A reuses $1, and names holds each distinct name once,
  // in the order it first appears.
  EXPECT_EQ(ReplaceSqlParams(
                sql, FindSqlParams(sql), [](int n) { return "$" + std::to_string(n); }, names),
            "select $1, $2, $1");
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(SqlScanTest, SingleTableSelects) {
  struct TCase {
    const char* Sql;
    const char* Table;
  };
  const TCase cases[] = {
      {"select * from rbItem", "rbItem"},
      {"SELECT Name, ItemId FROM rbItem WHERE Name = $1 ORDER BY 1;", "rbItem"},
      {"select * from \"Odd \"\"Name\" i where i.x = 1", "Odd \"Name"},
      {"select * from rbItem as i", "rbItem"},
      {"select (select max(x) from other) from rbItem", "rbItem"},
      {"select * from a, b", ""},
      {"select * from a join b on a.id = b.id", ""},
      {"select * from a left join b on a.id = b.id", ""},
      {"select x, count(*) from a group by x", ""},
      {"select * from a union select * from b", ""},
      {"select distinct x from a", ""},
      {"select * from (select 1) s", ""},
      {"select * from s.t", ""},
      {"update a set x = 1", ""},
      {"select 1", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Sql);
    // Joins, several tables, grouping, union, distinct, a subquery in FROM, a schema-qualified
    // table and any statement that is not a select all give an empty name. A quoted name comes
    // back unquoted with its doubled quotes collapsed, and an alias or a trailing semicolon is
    // ignored.
    EXPECT_EQ(SingleSelectTable(c.Sql), c.Table);
  }
}

TEST(DateTimeTest, IsoTextRoundTrips) {
  struct TCase {
    const char* Text;
    double Value;
  };
  const TCase cases[] = {
      {"1899-12-30 00:00:00", 0.0},
      {"1900-01-01 12:00:00", 2.5},
      {"2024-02-29 06:00:00", 45351.25},
      {"1899-12-29 06:00:00", -1.25},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Whole days count from 1899-12-30 and the time is the fraction: 1900-01-01 is day 2, so its
    // noon is 2.5, and -1.25 stands for 1899-12-29 06:00.
    EXPECT_DOUBLE_EQ(IsoToDateTime(c.Text), c.Value);
    EXPECT_EQ(DateTimeToIso(c.Value), c.Text);
  }
  // The T separator, milliseconds and a zone offset are accepted, and the offset does not shift
  // the value.
  EXPECT_NEAR(IsoToDateTime("2024-02-29T13:45:06.789+08:00"),
              EncodeDateTime(2024, 2, 29, 13, 45, 6, 789), 1e-9);
  EXPECT_NEAR(IsoToDateTime("13:45"), EncodeTime(13, 45, 0, 0), 1e-12);
  // 2023 is no leap year, so February 29 is refused, as is any text after a valid stamp.
  for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01 25:00", "yesterday",
                          "2024-01-01 10:00:00 trailing"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(IsoToDateTime(bad), EConvertError);
  }
}

}  // namespace
}  // namespace zorv
