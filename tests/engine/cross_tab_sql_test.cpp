// SPDX-License-Identifier: Apache-2.0
// A crosstab's cells and totals against what SQL's GROUP BY computes over the same rows, on
// SQLite and PostgreSQL, for a table of layouts: one dimension each way, two row dimensions,
// dates grouped by month and by quarter, empty cells, dimensions computed by expressions, every
// calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/gbk.h"
#include "data/data_source.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_matrix.h"
#include "report/dataview/bde_pipeline.h"

namespace zorv::testing {
namespace {

// One dimension as the cases give it: a field, an optional date grouping, and an expression of the
// report language with its SQL twin for dimensions that are computed rather than read.
struct TDim {
  std::string Field;
  TppDateGrouping Grouping = TppDateGrouping::dgNone;
  // An expression of the report language read instead of the field, and the same in SQL.
  std::string Expression = {};
  // Read by KeySql only when there is no date grouping; when it is empty the field name is the SQL
  // key, so only expression dimensions without grouping need it.
  std::string Sql = {};
};

struct TCrossCase {
  const char* Name;
  std::vector<TDim> Rows, Columns;
};

// The last case has rows keyed by an expression with no field, and columns grouping an expression
// of a date by month; KeySql then groups the plain ordered column by month, as the expression
// leaves the date unchanged.
const TCrossCase kCases[] = {
    {"CustomerByRegion", {{"customer"}}, {{"region"}}},
    {"RegionAndCustomerByMonth",
     {{"region"}, {"customer"}},
     {{"ordered", TppDateGrouping::dgMonth}}},
    {"CustomerByQuarter", {{"customer"}}, {{"ordered", TppDateGrouping::dgQuarter}}},
    {"YearByRegionAndDay",
     {{"ordered", TppDateGrouping::dgYear}},
     {{"region"}, {"ordered", TppDateGrouping::dgDay}}},
    {"NoColumnDimension", {{"customer"}}, {}},
    {"ExpressionByDateExpressionMonth",
     {{"", TppDateGrouping::dgNone, "id mod 4", "id % 4"}},
     {{"ordered", TppDateGrouping::dgMonth, "ordered + 0"}}},
};

// Index-aligned with kSqlCalcs: matrix value v is compared with the v-th SQL aggregate, and index
// 1, the count, is what CheckGroups and the test read to tell a filled cell from an empty one.
const TppCrossTabCalc kCalcs[] = {TppCrossTabCalc::vcSum,     TppCrossTabCalc::vcCount,
                                  TppCrossTabCalc::vcAverage, TppCrossTabCalc::vcMin,
                                  TppCrossTabCalc::vcMax,     TppCrossTabCalc::vcDistinctCount};
const char* const kSqlCalcs[] = {"sum(amount)", "count(amount)", "avg(amount)",
                                 "min(amount)", "max(amount)",   "count(distinct amount)"};

class CrossTabSqlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // On a skipped engine or a failed base setup there is no database to fill, so the table is not
    // created.
    if (IsSkipped() || HasFatalFailure()) return;
    Exec(
        "create table sales (id integer primary key, customer varchar(40), region varchar(20), "
        "ordered date, amount " +
        FloatType() + ")");
    // The 300 inserts run in one transaction and are committed before any test query reads them.
    db_->StartTransaction();
    const char* regions[] = {"North", "South", "East"};
    // Customer names cycle through eleven per prefix, every fifth row with a GBK prefix; amounts
    // are null on rows 29, 58 and so on, so count(amount) and the other aggregates skip them; days
    // stay within 1..28, valid in every month.
    for (int n = 1; n <= 300; ++n) {
      const std::string customer =
          n % 5 == 0 ? Gbk("客户") + std::to_string(n % 11) : "Customer " + std::to_string(n % 11);
      // Customers order in some months only: many cells stay empty.
      const int month = (n * 7 + n % 11) % 24;
      const std::string amount = n % 29 == 0 ? "null" : std::to_string((n % 37) * 12.25 + 0.5);
      Exec(Format("insert into sales values (%d, '%s', '%s', '%d-%02d-%02d', %s)", n,
                  customer.c_str(), regions[n % 3], 2023 + month / 12, month % 12 + 1, n % 28 + 1,
                  amount.c_str()));
    }
    db_->Commit();
  }

  // The SQL expression of a dimension's key, as the crosstab groups it.
  std::string KeySql(const TDim& d) const {
    // The same date part in both dialects: PostgreSQL's extract, or SQLite's strftime with Y, m or
    // d, cast to an integer so the key arithmetic below uses integer division.
    auto part = [&](const char* what) {
      return IsPg() ? Format("cast(extract(%s from ordered) as integer)", what)
                    : Format("cast(strftime('%%%s', ordered) as integer)",
                             std::string(what) == "year"    ? "Y"
                             : std::string(what) == "month" ? "m"
                                                            : "d");
    };
    switch (d.Grouping) {
      case TppDateGrouping::dgYear:
        return part("year");
      case TppDateGrouping::dgQuarter:
        // Quarter key: year times ten plus the quarter, e.g. May 2024 gives 20240 + (5 + 2) / 3 =
        // 20242.
        return part("year") + " * 10 + (" + part("month") + " + 2) / 3";
      case TppDateGrouping::dgMonth:
        // Month key, e.g. November 2023 gives 202311.
        return part("year") + " * 100 + " + part("month");
      case TppDateGrouping::dgDay:
        // Day key, e.g. 5 November 2023 gives 20231105.
        return part("year") + " * 10000 + " + part("month") + " * 100 + " + part("day");
      case TppDateGrouping::dgNone:
        break;
    }
    return d.Sql.empty() ? d.Field : d.Sql;
  }

  // Renders a key as SQL's AsString does for the same column, so both sides meet in the maps
  // below; alternatives other than integer and string become "?".
  static std::string KeyText(const TppCrossKey& key) {
    if (const auto* i = std::get_if<long long>(&key)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&key)) return *s;
    return "?";
  }
  // Each key is followed by "|", the same form CheckGroups builds from the SQL fields.
  static std::string TupleText(const std::vector<TppCrossKey>& keys) {
    std::string out;
    for (const auto& k : keys) out += KeyText(k) + "|";
    return out;
  }

  // Checks every group the SQL gives against the matrix: by (rows, columns), either -1 for
  // a total over it.
  void CheckGroups(const TppCrossTabMatrix& m, const TCrossCase& c, bool by_rows, bool by_columns) {
    // Key text to matrix index, so each SQL group finds its row and column.
    std::map<std::string, int> row_at, column_at;
    for (int r = 0; r < m.RowCount(); ++r) row_at[TupleText(m.RowKeys(r))] = r;
    for (int k = 0; k < m.ColumnCount(); ++k) column_at[TupleText(m.ColumnKeys(k))] = k;
    std::vector<std::string> keys;
    if (by_rows) {
      for (const TDim& d : c.Rows) keys.push_back(KeySql(d));
    }
    // Where the row keys end in the select list; the rest are column keys.
    const size_t row_keys = keys.size();
    if (by_columns) {
      for (const TDim& d : c.Columns) keys.push_back(KeySql(d));
    }
    // With no keys the group by clause stays empty and SQL returns one row, the grand total.
    std::string select = "select ", group;
    for (size_t i = 0; i < keys.size(); ++i) {
      select += keys[i] + " as k" + std::to_string(i) + ", ";
      group += (i > 0 ? ", " : " group by ") + keys[i];
    }
    for (size_t v = 0; v < std::size(kSqlCalcs); ++v) {
      select += std::string(v > 0 ? ", " : "") + kSqlCalcs[v];
    }
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().Add(select + " from sales" + group);
    q.Open();
    int groups = 0;
    for (; !q.Eof(); q.Next(), ++groups) {
      std::string row_key, column_key;
      for (size_t i = 0; i < keys.size(); ++i) {
        (i < row_keys ? row_key : column_key) +=
            q.Fields().Fields(static_cast<int>(i)).AsString() + "|";
      }
      // -1 asks the matrix for the total over that axis.
      int r = -1, k = -1;
      if (by_rows) {
        ASSERT_TRUE(row_at.count(row_key)) << "no row " << row_key;
        r = row_at[row_key];
      }
      if (by_columns) {
        ASSERT_TRUE(column_at.count(column_key)) << "no column " << column_key;
        k = column_at[column_key];
      }
      for (size_t v = 0; v < std::size(kSqlCalcs); ++v) {
        SCOPED_TRACE(std::string(kSqlCalcs[v]) + " at " + row_key + " / " + column_key);
        const TField& f = q.Fields().Fields(static_cast<int>(keys.size() + v));
        const std::optional<double> got = m.Value(r, k, static_cast<int>(v));
        // A null aggregate from SQL must be an absent value in the matrix.
        if (f.IsNull()) {
          EXPECT_FALSE(got.has_value()) << *got;
          continue;
        }
        ASSERT_TRUE(got.has_value());
        // Relative tolerance of 1e-9, never tighter than 1e-9 absolute for values below one.
        EXPECT_NEAR(*got, f.AsFloat(), 1e-9 * std::max(1.0, std::fabs(f.AsFloat())));
      }
    }
    // As many groups as the matrix has (cells: those that hold rows).
    int expected = 0;
    // Each SQL group is a cell holding rows, marked by the count at index 1 having a value.
    if (by_rows && by_columns) {
      for (int r = 0; r < m.RowCount(); ++r) {
        for (int k = 0; k < m.ColumnCount(); ++k) expected += m.Value(r, k, 1).has_value();
      }
    } else {
      // With one axis totalled there is one group per row or per column; with both, just the grand
      // total.
      expected = by_rows ? m.RowCount() : by_columns ? m.ColumnCount() : 1;
    }
    EXPECT_EQ(groups, expected);
  }
};

// Each case builds its own pipeline and crosstab under a fresh owner, feeds every row in id order,
// then checks cells, row totals, column totals and the grand total.
TEST_P(CrossTabSqlTest, CellsAndTotalsEqualGroupBy) {
  for (const TCrossCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    TComponent owner(nullptr);
    auto* query = new TQuery(&owner);
    query->SetDatabaseName("testdb");
    query->SQL().Add("select * from sales order by id");
    auto* source = new TDataSource(&owner);
    source->SetDataSet(query);
    auto* pipeline = new TppBDEPipeline(&owner);
    pipeline->SetDataSource(source);
    auto* crosstab = new TppCrossTab(&owner);
    crosstab->SetName("ctbSales");
    for (const TDim& d : c.Rows) {
      TppCrossTabDimension& dim = crosstab->AddRowDimension(d.Field);
      dim.SetDateGrouping(d.Grouping);
      dim.SetExpression(d.Expression);
    }
    for (const TDim& d : c.Columns) {
      // A column dimension with an expression is given no field, so the expression alone gives its
      // key.
      TppCrossTabDimension& dim = crosstab->AddColumnDimension(d.Expression.empty() ? d.Field : "");
      dim.SetDateGrouping(d.Grouping);
      dim.SetExpression(d.Expression);
    }
    for (TppCrossTabCalc calc : kCalcs) crosstab->AddValue("amount", calc);
    TppCrossTabMatrix m(*crosstab);
    pipeline->Open();
    for (pipeline->First(); !pipeline->Eof(); pipeline->Next()) m.Take(*pipeline);
    pipeline->Close();
    // Every row is taken, including those whose amount is null.
    EXPECT_EQ(m.RowsTaken(), 300);
    CheckGroups(m, c, true, true);
    CheckGroups(m, c, true, false);
    CheckGroups(m, c, false, true);
    CheckGroups(m, c, false, false);
    // Customers by month leave cells empty (a few rows by id modulo fill them all).
    if (c.Columns.size() == 1 && c.Columns[0].Grouping == TppDateGrouping::dgMonth &&
        c.Rows[0].Expression.empty()) {
      // Counts the cells without a count value; the case condition above picks customers or
      // regions by month.
      int empty = 0;
      for (int r = 0; r < m.RowCount(); ++r) {
        for (int k = 0; k < m.ColumnCount(); ++k) empty += !m.Value(r, k, 1).has_value();
      }
      EXPECT_GT(empty, 0) << "the case should hold empty cells";
    }
  }
}

// Runs the whole test once on SQLite and once on PostgreSQL, named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, CrossTabSqlTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

}  // namespace
}  // namespace zorv::testing
