// SPDX-License-Identifier: Apache-2.0
// The pipeline over a data source, on a real SQLite file.
#include "report/dataview/bde_pipeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/exception.h"
#include "core/gbk.h"
#include "data/data_source.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"

namespace zorv {
namespace {

class BdePipelineTest : public ::testing::Test {
 protected:
  // SetUp makes a fresh directory for each test: mkdtemp rewrites the XXXXXX suffix in place in
  // tmpl's buffer, and a null return stops the setup through ASSERT_NE.
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorv-pl-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName("pldb");
    db_->SetAliasName("sqlite:" + (dir_ / "t.db").string());
    db_->SetLoginPrompt(false);
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
    db_->Execute("create table orders (id integer primary key, customer text, amount real)");
    // This inserts two rows: a GBK-encoded customer with amount 1234.5, and Bob with a null
    // amount. Ids come from the integer primary key in insert order, which the query's order by id
    // relies on.
    db_->Execute("insert into orders (customer, amount) values ('" + Utf8ToGbk("张三") +
                 "', 1234.5), ('Bob', null)");
  }
  // The database object goes first, then the session's connections, so the SQLite file is removed
  // only after nothing refers to it.
  void TearDown() override {
    db_.reset();
    Session().DropConnections();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::unique_ptr<TDatabase> db_;
};

TEST_F(BdePipelineTest, WalksTheRowsOfItsDataSetAndForgetsAFreedSource) {
  TComponent owner(nullptr);
  auto* query = new TQuery(&owner);
  query->SetDatabaseName("pldb");
  query->SQL().Add("select customer, amount from orders order by id");
  auto* source = new TDataSource(&owner);
  source->SetDataSet(query);
  auto* pipeline = new TppBDEPipeline(&owner);
  pipeline->SetName("plOrders");
  pipeline->SetDataSource(source);

  // The test never opens the query itself, yet First brings the pipeline onto the first of the two
  // rows through the data source.
  pipeline->First();
  ASSERT_FALSE(pipeline->Eof());
  EXPECT_EQ(pipeline->FieldCount(), 2);
  // Field names match without regard to case: CUSTOMER finds the customer column, and its text
  // comes back in GBK as stored.
  EXPECT_EQ(pipeline->FieldValue("CUSTOMER").AsText(), Utf8ToGbk("张三"));
  EXPECT_EQ(std::get<double>(pipeline->FieldValue("amount").Value), 1234.5);
  pipeline->Next();
  // Bob's null amount reads as IsNull rather than as zero.
  EXPECT_TRUE(pipeline->FieldValue("amount").IsNull());
  pipeline->Next();
  EXPECT_TRUE(pipeline->Eof());
  EXPECT_THROW(pipeline->FieldValue("missing"), Exception);

  // Deleting the data source clears the pipeline's link to it. The pipeline then reports Eof and
  // refuses First with EInvalidOperation instead of reaching the freed object.
  delete source;
  EXPECT_EQ(pipeline->DataSource(), nullptr);
  EXPECT_TRUE(pipeline->Eof());
  EXPECT_THROW(pipeline->First(), EInvalidOperation);
}

}  // namespace
}  // namespace zorv
