// SPDX-License-Identifier: Apache-2.0
// The SQL a query data view generates: its line layout for the usual query shapes, the
// AfterCreateSQL event and the regenerate flag, hand-written SQL, bound parameters and quoted
// names.
#include "report/dataview/da_sql.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/dataview/sql_builder.h"
#include "report/report.h"

namespace zorv {
namespace {

using Lines = std::vector<std::string>;
using O = TdaCriteriaOperator;

// Each case builds a definition on a fresh TdaSQL and compares the generated lines exactly. Every
// clause sits on its own line, in the order SELECT, FROM, JOIN, WHERE, GROUP BY, HAVING, ORDER BY.
TEST(SQLLayoutTest, ShapesOfTheUsualQueries) {
  struct Case {
    const char* Name;
    void (*Define)(TdaSQL&);
    Lines Expected;
  } cases[] = {
      {"where and order",
       [](TdaSQL& s) {
         // A table added without an alias is aliased by its own name, giving "FROM orders orders",
         // and each field is written as alias.field.
         s.AddTable("orders");
         s.AddField("orders", "OrderNo");
         s.AddField("orders", "Amount");
         // The value 100 is not written into the text. It becomes a parameter named after the
         // field, :Amount.
         s.AddCriteria("orders", "Amount", O::coGreater, {"100"});
         s.AddOrder("orders", "OrderNo");
       },
       {"SELECT orders.OrderNo, orders.Amount", "FROM orders orders",
        "WHERE ( orders.Amount > :Amount )", "ORDER BY orders.OrderNo"}},
      {"order without where",
       [](TdaSQL& s) {
         s.AddTable("orders");
         s.AddField("orders", "OrderNo");
         s.AddOrder("orders", "OrderNo");
       },
       {"SELECT orders.OrderNo", "FROM orders orders", "ORDER BY orders.OrderNo"}},
      {"group only",
       [](TdaSQL& s) {
         s.AddTable("orders");
         s.AddField("orders", "CustNo");
         // An aggregate wraps the field in the select list, as SUM(orders.Amount), and the grouped
         // field goes into GROUP BY.
         s.AddField("orders", "Amount").SetAggregate(TdaAggregate::agSum);
         s.AddGroup("orders", "CustNo");
       },
       {"SELECT orders.CustNo, SUM(orders.Amount)", "FROM orders orders",
        "GROUP BY orders.CustNo"}},
      {"where over two lines",
       [](TdaSQL& s) {
         s.AddTable("customer");
         s.AddField("customer", "CustNo");
         s.AddField("customer", "Company");
         s.AddCriteria("customer", "State", O::coEqual, {"CA"});
         // A second criterion goes on a new line, indented by six blanks so it lines up with the
         // text after WHERE. Its connective defaults to AND.
         s.AddCriteria("customer", "Country", O::coEqual, {"US"});
         s.AddOrder("customer", "Company");
       },
       {"SELECT customer.CustNo, customer.Company", "FROM customer customer",
        "WHERE ( customer.State = :State )", "      AND ( customer.Country = :Country )",
        "ORDER BY customer.Company"}},
      {"where, group, having and order",
       [](TdaSQL& s) {
         s.AddTable("orders");
         s.AddField("orders", "CustNo");
         s.AddField("orders", "OrderNo").SetAggregate(TdaAggregate::agCount);
         // A criterion with an aggregate goes into HAVING with the aggregate written out. The one
         // without an aggregate stays in WHERE, even though both are on the same table.
         s.AddCriteria("orders", "Amount", O::coGreater, {"100"});
         s.AddCriteria("orders", "OrderNo", O::coGreater, {"1"})
             .SetAggregate(TdaAggregate::agCount);
         s.AddGroup("orders", "CustNo");
         s.AddOrder("orders", "CustNo");
       },
       {"SELECT orders.CustNo, COUNT(orders.OrderNo)", "FROM orders orders",
        "WHERE ( orders.Amount > :Amount )", "GROUP BY orders.CustNo",
        "HAVING ( COUNT(orders.OrderNo) > :OrderNo )", "ORDER BY orders.CustNo"}},
      {"joins, or, lists and blanks",
       [](TdaSQL& s) {
         s.SetDistinct(true);
         s.AddTable("customer", "c");
         TdaSQLTable& o = s.AddTable("orders", "o");
         // The joined table names the earlier alias c. Each JoinFields entry "X=Y" becomes o.X =
         // c.Y, and the pairs are joined with AND inside a single ON clause.
         o.SetJoinTableAlias("c");
         o.SetJoinType(TdaJoinType::jtLeftOuter);
         o.JoinFields().Add("CustNo=CustNo");
         o.JoinFields().Add("Region=Region");
         s.AddField("c", "Company");
         // An in-list of two values gets two parameters, :State and :State2. A second value under
         // the same name takes the suffix 2, as BETWEEN's :Amount2 also shows.
         s.AddCriteria("c", "State", O::coInList, {"CA", "NV"});
         // The connective belongs to the criterion it is set on: OR starts the BETWEEN line, and
         // the blank test after it goes back to the default AND.
         s.AddCriteria("o", "Amount", O::coBetween, {"10", "20"})
             .SetConnective(TdaConnective::ccOr);
         // coBlank takes no values and is written IS NULL, with no parameter.
         s.AddCriteria("o", "Shipped", O::coBlank);
         // The third argument true makes the order descending.
         s.AddOrder("c", "Company", true);
       },
       {"SELECT DISTINCT c.Company", "FROM customer c",
        "     LEFT OUTER JOIN orders o ON ( o.CustNo = c.CustNo AND o.Region = c.Region )",
        "WHERE ( c.State IN (:State, :State2) )",
        "      OR ( o.Amount BETWEEN :Amount AND :Amount2 )", "      AND ( o.Shipped IS NULL )",
        "ORDER BY c.Company DESC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TdaSQL sql(nullptr);
    c.Define(sql);
    EXPECT_EQ(sql.SQLText().Lines(), c.Expected);
  }
}

// Thirteen fields are too many for one line. The select list wraps onto lines that start with
// seven blanks, which lines them up under the first field after "SELECT ", and no line exceeds 81
// characters.
TEST(SQLLayoutTest, LongSelectListsContinueOnIndentedLines) {
  TdaSQL sql(nullptr);
  sql.AddTable("customer");
  for (const char* f : {"CustNo", "Company", "Address1", "Address2", "City", "State", "Zip",
                        "Country", "Phone", "Fax", "TaxRate", "Contact", "LastInvoiceDate"}) {
    sql.AddField("customer", f);
  }
  const Lines& lines = sql.SQLText().Lines();
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("SELECT customer.CustNo, ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("       customer.", 0), 0u);  // begins with blanks
  for (const std::string& line : lines) EXPECT_LE(line.size(), 81u);
  EXPECT_EQ(lines.back(), "FROM customer customer");
}

// Neither the value with quotes, a semicolon and a comment marker nor the LIKE pattern appears in
// the text. Each value appears only in Params, and the second Name criterion gets the parameter
// Name2.
TEST(SQLParamsTest, ValuesAreBoundNeverWritten) {
  TdaSQL sql(nullptr);
  sql.AddTable("customer");
  const std::string hostile = "O'Brien'; drop table customer; --";
  sql.AddCriteria("customer", "Name", O::coEqual, {hostile});
  sql.AddCriteria("customer", "Name", O::coLike, {"A%"});
  // SetDataType gives this parameter the date type, while the other two stay strings.
  sql.AddCriteria("customer", "Since", O::coGreaterOrEqual, {"2024-01-01"})
      .SetDataType(TppDataType::dtDate);
  for (const std::string& line : sql.SQLText().Lines()) {
    EXPECT_EQ(line.find("O'Brien"), std::string::npos);
    EXPECT_EQ(line.find("A%"), std::string::npos);
  }
  EXPECT_EQ(sql.Params(), (std::vector<TdaParam>{{"Name", TppDataType::dtString, hostile},
                                                 {"Name2", TppDataType::dtString, "A%"},
                                                 {"Since", TppDataType::dtDate, "2024-01-01"}}));
}

// A name stays bare only when it is a plain identifier. A keyword, a blank, a leading digit, a
// double quote or bytes outside ASCII force double quotes, and a double quote inside the name is
// doubled.
TEST(SQLNamesTest, NamesThatAreNotPlainAreQuoted) {
  struct Case {
    std::string Name;
    std::string Quoted;
  } cases[] = {{"CustNo", "CustNo"},
               {"order", "\"order\""},
               {"Order Details", "\"Order Details\""},
               {"a\"b", "\"a\"\"b\""},
               {"2024sales", "\"2024sales\""},
               {"\xBF\xCD\xBB\xA7", "\"\xBF\xCD\xBB\xA7\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(QuoteSQLIdentifier(c.Name), c.Quoted);
  }
  // An empty name, and a name holding a NUL byte, cannot be quoted at all and throw.
  EXPECT_THROW(QuoteSQLIdentifier(""), EInvalidOperation);
  EXPECT_THROW(QuoteSQLIdentifier(std::string("a\0b", 3)), EInvalidOperation);

  TdaSQL sql(nullptr);
  sql.AddTable("Order Details", "od");
  sql.AddField("od", "Unit Price");
  // The parameter for the field Unit Price is :Param rather than a name built from the field,
  // because the field name is not plain.
  sql.AddCriteria("od", "Unit Price", O::coLess, {"5"});
  EXPECT_EQ(sql.SQLText().Lines(), (Lines{"SELECT od.\"Unit Price\"", "FROM \"Order Details\" od",
                                          "WHERE ( od.\"Unit Price\" < :Param )"}));
}

// Each definition here cannot produce SQL, so SQLText throws EInvalidOperation. The message must
// contain the quoted fragment that names the problem.
TEST(SQLErrorsTest, DefinitionsThatMakeNoSQLSayWhy) {
  struct Case {
    const char* What;
    void (*Define)(TdaSQL&);
  } cases[] = {
      {"The query has no table", [](TdaSQL&) {}},
      {"refers to the table alias x",
       [](TdaSQL& s) {
         s.AddTable("t");
         s.AddField("x", "a");
       }},
      {"Table o has no join condition",
       [](TdaSQL& s) {
         s.AddTable("t");
         // Naming a join alias without any JoinFields leaves the table without a join condition.
         s.AddTable("orders", "o").SetJoinTableAlias("t");
       }},
      {"joins nope, which is not a table before it",
       [](TdaSQL& s) {
         s.AddTable("t");
         s.AddTable("orders", "o").SetJoinTableAlias("nope");
       }},
      {"needs two values, not 1",
       [](TdaSQL& s) {
         s.AddTable("t");
         s.AddCriteria("t", "a", O::coBetween, {"1"});
       }},
      {"uses the table alias T twice",
       [](TdaSQL& s) {
         s.AddTable("t");
         // Aliases are compared without regard to case, so T clashes with t.
         s.AddTable("other", "T");
       }},
      {"has no field name",
       [](TdaSQL& s) {
         s.AddTable("t");
         s.AddOrder("t", "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TdaSQL sql(nullptr);
    c.Define(sql);
    try {
      sql.SQLText();
      FAIL();
    } catch (const EInvalidOperation& e) {
      EXPECT_NE(e.Message().find(c.What), std::string::npos) << e.Message();
    }
  }
}

// Appends the host's condition the way a merge handler does, recording what it saw.
struct TAppender {
  int Calls = 0;
  TdaSQL* Seen = nullptr;
  size_t LinesSeen = 0;
  bool ReadBack = false;
  // The handler counts the call and remembers the TdaSQL and how many lines it received before
  // appending its own. With ReadBack set, it also checks that calling SQLText from inside the
  // handler returns the list being built instead of starting a new generation.
  void AfterCreate(TdaSQL* daSQL, TStrings* aSQL) {
    ++Calls;
    Seen = daSQL;
    LinesSeen = static_cast<size_t>(aSQL->Count());
    if (ReadBack) {
      EXPECT_EQ(&daSQL->SQLText(), aSQL);  // no regeneration from inside
    }
    aSQL->Add("Where CustNo = 7");
  }
};

TEST(AfterCreateSQLTest, FiresWithFreshLinesOnEveryGenerationWhileTheFlagIsSet) {
  TdaQueryDataView view(nullptr);
  TdaSQL& sql = view.SQL();
  sql.AddTable("orders");
  sql.AddOrder("orders", "OrderNo");
  TAppender appender;
  appender.ReadBack = true;
  view.SetAfterCreateSQL(MethodOf<&TAppender::AfterCreate>(&appender));
  // A handler set on the view is the same one its TdaSQL fires.
  EXPECT_EQ(sql.AfterCreateSQL(), view.AfterCreateSQL());

  // Three reads in a row each regenerate and fire the handler once. It always sees 3 lines, so the
  // list is emptied before each generation and the appended line never piles up.
  for (int read = 1; read <= 3; ++read) {
    const Lines& lines = sql.SQLText().Lines();
    EXPECT_EQ(appender.Calls, read);
    EXPECT_EQ(appender.Seen, &sql);
    EXPECT_EQ(appender.LinesSeen, 3u);  // generated anew from an empty list each time
    EXPECT_EQ(lines.size(), 4u);        // so the handler's line is there once
    EXPECT_EQ(lines.back(), "Where CustNo = 7");
  }

  // With Regenerate off, SQLText keeps the last text: the new criterion is left out and no event
  // fires. Turning it back on gives 4 generated lines (now with WHERE) plus the handler's line, 5
  // in all.
  sql.SetRegenerate(false);
  sql.AddCriteria("orders", "Amount", O::coGreater, {"1"});
  EXPECT_EQ(sql.SQLText().Count(), 4);  // the last text, unchanged, and no event
  EXPECT_EQ(appender.Calls, 3);
  sql.SetRegenerate(true);
  EXPECT_EQ(sql.SQLText().Count(), 5);
  EXPECT_EQ(appender.Calls, 4);
}

TEST(AfterCreateSQLTest, HandWrittenSQLIsUsedAsWrittenAndFiresNothing) {
  TdaSQL sql(nullptr);
  sql.AddTable("orders");
  sql.AddCriteria("orders", "Amount", O::coGreater, {"100"});
  TAppender appender;
  sql.SetAfterCreateSQL(MethodOf<&TAppender::AfterCreate>(&appender));

  // Switching to text editing seeds the text with the generated SQL, and the handler does not
  // fire. Text set afterwards is kept as written, split at the newline, with no parameters and
  // still no event.
  sql.SetEditSQLAsText(true);  // starts from the generated text
  EXPECT_EQ(sql.SQLText().Lines(),
            (Lines{"SELECT *", "FROM orders orders", "WHERE ( orders.Amount > :Amount )"}));
  sql.SetSQLText("select OrderNo\nfrom orders where Amount > 5");
  EXPECT_EQ(sql.SQLText().Lines(), (Lines{"select OrderNo", "from orders where Amount > 5"}));
  EXPECT_TRUE(sql.Params().empty());
  EXPECT_EQ(appender.Calls, 0);

  // Leaving text mode goes back to generating: 3 lines plus the handler's, 4 in all, on the
  // handler's first call.
  sql.SetEditSQLAsText(false);
  EXPECT_EQ(sql.SQLText().Count(), 4);
  EXPECT_EQ(appender.Calls, 1);
}

TEST(DataViewChainTest, ReportPipelineLeadsToItsQueryDataView) {
  TppReport report(nullptr);
  auto* view = new TdaQueryDataView(&report.DataModule());
  report.SetDataPipeline(&view->Pipeline());
  TppDataPipeline* pipeline = report.DataPipeline();
  ASSERT_NE(pipeline, nullptr);
  // A view's pipeline leads back to that view through DataView.
  EXPECT_EQ(ObjectAs<TdaQueryDataView>(pipeline->DataView()), view);
  // A pipeline fed otherwise has no data view.
  TppBDEPipeline host_pipeline(nullptr);
  report.SetDataPipeline(&host_pipeline);
  EXPECT_EQ(report.DataPipeline()->DataView(), nullptr);
  // Freeing the view frees its pipeline; the report's reference does not dangle.
  report.SetDataPipeline(&view->Pipeline());
  // Clearing the data module frees the view together with its pipeline, and the report's
  // DataPipeline then reads null.
  report.DataModule().Clear();
  EXPECT_EQ(report.DataPipeline(), nullptr);
}

}  // namespace
}  // namespace zorv
