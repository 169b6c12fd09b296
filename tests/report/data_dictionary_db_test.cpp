// SPDX-License-Identifier: Apache-2.0
// The data dictionary read from real rbTable and rbField tables in a SQLite file, through
// pipelines over tables: aliases in Chinese, empty and null data types, and the flag rule over
// character columns and columns of other types (which SQLite lets hold text).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/exception.h"
#include "data/data_source.h"
#include "data/database.h"
#include "data/engine_fixture.h"
#include "data/session.h"
#include "data/table.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/data_dictionary.h"

namespace zorv {
namespace {

using testing::Gbk;

class DataDictionaryDbTest : public ::testing::Test {
 protected:
  // Each test gets a fresh directory and SQLite file under the database name store. The pipelines
  // built by PipelineOver reach the file through that name.
  void SetUp() override {
    dir_ = testing::MakeTempDir();
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName("store");
    db_->SetAliasName("sqlite:" + (dir_ / "store.db").string());
    db_->SetLoginPrompt(false);
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
  }
  // owner_ is reset first, so the tables, data sources and pipelines it owns go before the
  // database and its connections, and the directory is removed last.
  void TearDown() override {
    owner_.reset();
    db_.reset();
    Session().DropConnections();
    std::filesystem::remove_all(dir_);
  }

  // This builds a TTable on the named table in store, a data source over it and a hidden pipeline
  // over the source, all owned by owner_. The returned pipeline lives until TearDown.
  TppBDEPipeline* PipelineOver(const std::string& table, const std::string& name) {
    auto* t = new TTable(owner_.get());
    t->SetDatabaseName("store");
    t->SetTableName(table);
    auto* source = new TDataSource(owner_.get());
    source->SetDataSet(t);
    auto* p = new TppBDEPipeline(owner_.get());
    p->SetName(name);
    p->SetVisible(false);
    p->SetDataSource(source);
    return p;
  }

  std::filesystem::path dir_;
  std::unique_ptr<TDatabase> db_;
  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
};

TEST_F(DataDictionaryDbTest, RefreshReadsAliasesTypesAndFlagsFromTheTables) {
  // Customer has a GBK alias; orders has a null alias, which reads back as the table name itself.
  db_->Execute("create table rbTable (TableName varchar(40), TableAlias varchar(60))");
  db_->Execute("insert into rbTable values ('customer', '" + Gbk("客户") + "'), ('orders', null)");
  // Each flag in a column of another kind: char, varchar, text, integer, boolean.
  db_->Execute(
      "create table rbField (TableName varchar(40), FieldName varchar(40), FieldAlias "
      "varchar(60), DataType varchar(20), AutoSearch char(1), Mandatory varchar(10), "
      "Searchable text, Selectable integer, Sortable boolean)");
  // For Company, the flag text starting with T or t in the three character columns reads true. The
  // 1 in the integer and boolean columns reads false, because only character text counts.
  db_->Execute("insert into rbField values ('customer', 'Company', '" + Gbk("公司") +
               "', 'dtString', 'T', 'True', 't', 1, 1)");
  // State's empty alias falls back to the field name, and its empty DataType reads dtNotKnown. 'T'
  // in the integer and boolean columns still reads false.
  db_->Execute("insert into rbField values ('customer', 'State', '', '', 'F', '', null, 'T', 'T')");
  // For Amount, 'tomato' starts with t, so AutoSearch is true. ' T', with its leading blank, and
  // 'Y' both read false.
  db_->Execute(
      "insert into rbField values ('orders', 'Amount', null, null, 'tomato', ' T', 'Y', null, "
      "null)");
  // DataType names match without regard to case, so DTBOOLEAN gives dtBoolean. 'true' and 'TRUE'
  // read true in character columns, but the same text reads false in the integer and boolean
  // columns.
  db_->Execute(
      "insert into rbField values ('orders', 'Paid', 'Paid', 'DTBOOLEAN', null, 'true', "
      "'TRUE', 'True', 'true')");

  TppDataDictionary dictionary(nullptr);
  dictionary.SetName("DataDict");
  dictionary.SetTablePipeline(PipelineOver("rbTable", "plDictMain"));
  dictionary.SetFieldPipeline(PipelineOver("rbField", "plDictDetl"));
  // Refresh yields one table entry per rbTable row and one field entry per rbField row.
  dictionary.Refresh();

  ASSERT_EQ(dictionary.Tables().size(), 2u);
  // Table and field lookups ignore case.
  EXPECT_EQ(dictionary.TableAlias("CUSTOMER"), Gbk("客户"));
  EXPECT_EQ(dictionary.TableAlias("orders"), "orders");  // null alias: the name itself
  EXPECT_EQ(dictionary.FieldAlias("customer", "company"), Gbk("公司"));
  EXPECT_EQ(dictionary.FieldAlias("customer", "State"), "State");

  struct TExpected {
    const char* Table;
    const char* Field;
    TppDataType Type;
    bool AutoSearch, Mandatory, Searchable, Selectable, Sortable;
  } expected[] = {
      {"customer", "Company", TppDataType::dtString, true, true, true, false, false},
      {"customer", "State", TppDataType::dtNotKnown, false, false, false, false, false},
      {"orders", "Amount", TppDataType::dtNotKnown, true, false, false, false, false},
      {"orders", "Paid", TppDataType::dtBoolean, false, true, true, false, false},
  };
  ASSERT_EQ(dictionary.Fields().size(), std::size(expected));
  for (const TExpected& e : expected) {
    SCOPED_TRACE(std::string(e.Table) + "." + e.Field);
    const TppDictionaryField* f = dictionary.FindField(e.Table, e.Field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DataType, e.Type);
    EXPECT_EQ(f->AutoSearch, e.AutoSearch);
    EXPECT_EQ(f->Mandatory, e.Mandatory);
    EXPECT_EQ(f->Searchable, e.Searchable);
    EXPECT_EQ(f->Selectable, e.Selectable);
    EXPECT_EQ(f->Sortable, e.Sortable);
  }

  // A DataType that names no data type fails naming the field; the lists read before stay.
  db_->Execute(
      "insert into rbField values ('orders', 'Note', null, 'dtText', 'T', null, null, "
      "null, null)");
  // dtText names no data type, so Refresh throws EConvertError naming orders.Note and the quoted
  // bad name. The four fields from the previous refresh are kept.
  try {
    dictionary.Refresh();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("orders.Note"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("'dtText'"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(dictionary.Fields().size(), std::size(expected));
}

}  // namespace
}  // namespace zorv
