// SPDX-License-Identifier: Apache-2.0
// A query data view read through its pipeline on a real SQLite file: the generated text with
// its AfterCreateSQL hook is what runs, criteria values are bound (a quote in a value is just a
// character), each as its type, and rows come in the view's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/exception.h"
#include "data/data_source.h"
#include "data/database.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "data/session.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/report.h"

namespace zorv {
namespace {

using O = TdaCriteriaOperator;

// Each test gets a fresh SQLite file reached through the database name "shop". The State values
// vary case, quote doubling, a missing quote and an injection-shaped string. Only customers 1, 2
// and 5 hold exactly "O'Brien".
class QueryDataViewDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDir();
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName("shop");
    db_->SetAliasName("sqlite:" + (dir_ / "shop.db").string());
    db_->SetLoginPrompt(false);
    // Lets opening the alias create shop.db when the file does not exist yet.
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
    db_->Execute("create table customer (CustNo integer primary key, Company text, State text)");
    const char* rows[][3] = {
        {"1", "Acme", "O'Brien"},
        {"2", "Zeta", "O'Brien"},
        {"3", "Bolt", "OBrien"},
        {"4", "Mica", "O''Brien"},
        {"5", "Kite", "O'Brien"},
        {"6", "Lark", "o'brien"},
        {"7", "Nord", "O'Brien' OR '1'='1"},
    };
    // Inserts through bound parameters, so each quote is stored literally as a character.
    for (auto& r : rows) {
      TQuery q(nullptr);
      q.SetDatabaseName("shop");
      q.SQL().Add("insert into customer values (:n, :c, :s)");
      q.ParamByName("n").SetAsInteger(StrToInt(r[0]));
      q.ParamByName("c").SetAsString(r[1]);
      q.ParamByName("s").SetAsString(r[2]);
      q.ExecSQL();
    }
  }
  // The database is released and the session's connections dropped before the directory is
  // removed, so no connection still holds shop.db.
  void TearDown() override {
    db_.reset();
    Session().DropConnections();
    std::filesystem::remove_all(dir_);
  }

  // Rewinds with First and collects Company as text for every row up to Eof.
  static std::vector<std::string> Companies(TppDataPipeline& p) {
    std::vector<std::string> out;
    for (p.First(); !p.Eof(); p.Next()) out.push_back(p.FieldValue("Company").AsText());
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<TDatabase> db_;
};

// Counts each time SQL is generated. When ReplaceOrderBy is set, it rewrites every line that
// starts with "ORDER BY "; rfind at position 0 is a prefix test.
struct TViewSqlHook {
  int Calls = 0;
  std::string ReplaceOrderBy;  // when set, the ORDER BY line becomes this
  void AfterCreate(TdaSQL* /*daSQL*/, TStrings* aSQL) {
    ++Calls;
    if (ReplaceOrderBy.empty()) return;
    for (int i = 0; i < aSQL->Count(); ++i) {
      if (aSQL->Strings(i).rfind("ORDER BY ", 0) == 0) aSQL->SetStrings(i, ReplaceOrderBy);
    }
  }
};

TEST_F(QueryDataViewDbTest, PipelineReadsTheMatchingRowsInTheViewsOrder) {
  TdaQueryDataView view(nullptr);
  view.SetName("dvCustomers");
  TdaSQL& sql = view.SQL();
  sql.SetDatabaseName("shop");
  sql.AddTable("customer");
  sql.AddField("customer", "CustNo");
  sql.AddField("customer", "Company");
  sql.AddCriteria("customer", "State", O::coEqual, {"O'Brien"});
  // Descending by Company. The matches Acme (1), Zeta (2) and Kite (5) therefore come as Zeta,
  // Kite, Acme.
  sql.AddOrder("customer", "Company", true);
  TViewSqlHook hook;
  view.SetAfterCreateSQL(MethodOf<&TViewSqlHook::AfterCreate>(&hook));

  TppDataPipeline& pipeline = view.DataPipeline();
  EXPECT_EQ(view.Pipeline().DataSource(), &view.DataSource());
  EXPECT_EQ(view.DataSource().DataSet(), &view.Query());
  EXPECT_EQ(Companies(pipeline), (std::vector<std::string>{"Zeta", "Kite", "Acme"}));
  EXPECT_EQ(hook.Calls, 1);
  EXPECT_EQ(view.Query().DatabaseName(), "shop");
  // Reading SQLText generates the text again, which is the hook's second call counted below.
  EXPECT_EQ(view.Query().SQL().Lines(), sql.SQLText().Lines());
  EXPECT_EQ(view.Query().SQL().Text().find("O'Brien"), std::string::npos);  // bound, not pasted
  EXPECT_EQ(view.Query().ParamByName("State").AsString(), "O'Brien");

  // While open, the pipeline runs the query it has; it regenerates at the next open.
  pipeline.First();
  EXPECT_EQ(hook.Calls, 2);  // the SQLText read above generated once more
  pipeline.Close();
  hook.ReplaceOrderBy = "ORDER BY customer.CustNo";
  // The injection-shaped value is bound whole. It matches only customer 7, Nord, whose State is
  // that exact string.
  sql.Criteria(0).Values().SetStrings(0, "O'Brien' OR '1'='1");
  EXPECT_EQ(Companies(pipeline), (std::vector<std::string>{"Nord"}));
  pipeline.Close();
  sql.Criteria(0).Values().SetStrings(0, "O'Brien");
  // With the ORDER BY rewritten to CustNo, the matches come as 1 Acme, 2 Zeta, 5 Kite. Each of the
  // two reopenings regenerated once, bringing the count to 4.
  EXPECT_EQ(Companies(pipeline), (std::vector<std::string>{"Acme", "Zeta", "Kite"}));
  EXPECT_EQ(hook.Calls, 4);

  // With the flag cleared the last text runs, and nothing fires.
  pipeline.Close();
  sql.SetRegenerate(false);
  // The text from the last generation, including the CustNo ordering, is reused without calling
  // the hook.
  EXPECT_EQ(Companies(pipeline), (std::vector<std::string>{"Acme", "Zeta", "Kite"}));
  EXPECT_EQ(hook.Calls, 4);
}

// The view is owned by the report's data module. The template stores the view and its SQL
// definition but not its query or data source, which the loaded view builds itself.
TEST_F(QueryDataViewDbTest, ViewLoadedFromATemplateRunsItsQuery) {
  TppReport source(nullptr);
  source.SetName("rptReport");
  auto* view = new TdaQueryDataView(&source.DataModule());
  view->SetName("dvCustomers");
  view->Pipeline().SetName("plCustomers");
  TdaSQL& sql = view->SQL();
  sql.SetDatabaseName("shop");
  sql.AddTable("customer");
  sql.AddField("customer", "Company");
  sql.AddCriteria("customer", "State", O::coEqual, {"O'Brien"});
  sql.AddOrder("customer", "Company");
  source.SetDataPipeline(&view->Pipeline());
  const std::string text = source.Template().LayoutBytes(TppFormatType::ftASCII);
  EXPECT_EQ(text.find("TQuery"), std::string::npos);  // the query is the view's own business
  EXPECT_EQ(text.find("TDataSource"), std::string::npos);

  for (TppFormatType format : {TppFormatType::ftASCII, TppFormatType::ftBinary}) {
    TppReport loaded(nullptr);
    loaded.Template().LoadFromBytes(source.Template().LayoutBytes(format));
    ASSERT_EQ(loaded.DataModule().DataViewCount(), 1);
    TppDataPipeline* pipeline = loaded.DataPipeline();
    ASSERT_NE(pipeline, nullptr);
    EXPECT_EQ(pipeline, &loaded.DataModule().DataViews(0)->DataPipeline());
    // This AddOrder has no descending flag, and ascending Company order gives Acme, Kite, Zeta.
    EXPECT_EQ(Companies(*pipeline), (std::vector<std::string>{"Acme", "Kite", "Zeta"}));
  }
}

TEST_F(QueryDataViewDbTest, ValuesAreBoundAsTheirTypes) {
  TdaQueryDataView view(nullptr);
  view.SetName("dvCustomers");
  TdaSQL& sql = view.SQL();
  sql.SetDatabaseName("shop");
  sql.AddTable("customer");
  sql.AddField("customer", "Company");
  sql.AddCriteria("customer", "CustNo", O::coBetween, {"2", "5"})
      .SetDataType(TppDataType::dtInteger);
  sql.AddOrder("customer", "CustNo");
  EXPECT_EQ(Companies(view.DataPipeline()),
            (std::vector<std::string>{"Zeta", "Bolt", "Mica", "Kite"}));
  EXPECT_EQ(view.Query().Params().Items(0).DataType(), TFieldType::ftInteger);

  view.DataPipeline().Close();
  // "five" cannot be converted to an integer, so Open throws EConvertError naming the view and the
  // quoted value. The pipeline stays inactive.
  sql.Criteria(0).Values().SetStrings(1, "five");
  try {
    view.DataPipeline().Open();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("dvCustomers"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("'five'"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(view.DataPipeline().Active());
}

}  // namespace
}  // namespace zorv
