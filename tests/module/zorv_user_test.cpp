// The manager object inside the process: its construction and setters, its connection and
// transaction bracket on both engines, and the hook that merges the host's condition.
#include "manager/zorv_user.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/properties.h"
#include "data/database.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_dictionary.h"
#include "report/design/designer.h"
#include "report/design/report_explorer.h"
#include "report/report.h"
#include "ui/scripted_ui_driver.h"
#include "ui/ui_driver.h"

namespace zorv {
namespace {

using manager::TZorvUser;
using namespace zorv::testing;

// A scripted driver for the length of a test; the headless one after.
struct TRecordingDriver {
  TScriptedUiDriver* Driver = new TScriptedUiDriver();
  TRecordingDriver() { Application().SetUiDriver(std::unique_ptr<TUiDriver>(Driver)); }
  ~TRecordingDriver() { Application().SetUiDriver(nullptr); }
};

TEST(ZorvUserTest, ConstructorBuildsAndWiresTheComponents) {
  TZorvUser m(nullptr);
  EXPECT_EQ(m.DatabaseName(), "");
  EXPECT_EQ(m.FolderTblName(), "rbFolder");
  EXPECT_EQ(m.ItemTblName(), "rbItem");
  EXPECT_EQ(m.DictMainTblName(), "rbTable");
  EXPECT_EQ(m.DictDetlTblName(), "rbField");
  EXPECT_FALSE(m.UseDictionary());
  EXPECT_TRUE(m.Designer()->DataSettings().UseDataDictionary());
  EXPECT_FALSE(m.OnLoadEnd_Preview());
  EXPECT_FALSE(m.AfterRptLoad());
  EXPECT_FALSE(m.OnPrintEnd());

  // Sixteen owned components, the named ones by their names.
  EXPECT_EQ(m.ComponentCount(), 16);
  for (const char* name :
       {"rptReport", "rptDesigner", "rptExplorer", "tblFolder", "dtsFolder", "plFolder", "tblItem",
        "dtsItem", "plItem", "plDictMain", "plDictDetl", "DataDict"}) {
    EXPECT_NE(m.FindComponent(name), nullptr) << name;
  }
  EXPECT_EQ(m.ReportObj()->Language(), TppLanguage::lgCustom);
  EXPECT_FALSE(m.ReportObj()->AutoStop());
  EXPECT_EQ(m.ReportObj()->Template().Format(), TppFormatType::ftASCII);
  EXPECT_EQ(m.ReportObj()->Template().DatabaseSettings().DataPipeline(),
            static_cast<TppDataPipeline*>(m.ItemPipeline()));
  EXPECT_TRUE(m.ItemQuery()->RequestLive());
  EXPECT_EQ(m.Explorer()->Designer(), m.Designer());
  EXPECT_EQ(m.Designer()->Report(), m.ReportObj());
  EXPECT_TRUE(m.Designer()->ShowComponents().Contains(TppShowComponent::scDBTeeChart));
  EXPECT_EQ(m.DataDictionary()->TablePipeline(),
            static_cast<TppDataPipeline*>(m.DictMainPipeline()));

  // The published properties, as a host reaches them by name.
  SetPropValue(m, "LastAndSql", TValue(std::string("CustNo = 7")));
  EXPECT_EQ(m.LastAndSql(), "CustNo = 7");
  SetPropValue(m, "UseDictionary", TValue(false));
  EXPECT_FALSE(m.Designer()->DataSettings().UseDataDictionary());
  EXPECT_EQ(ValueAsObject(GetPropValue(m, "ReportObj")), m.ReportObj());
}

class ZorvUserEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CreateStoreTables();
    Exec("insert into rbItem (FolderId, Name, ItemType) values (1, 'A', 1)");
    Exec("insert into rbItem (FolderId, Name, ItemType) values (2, 'O''Brien', 1)");
    Exec("insert into rbItem (FolderId, Name, ItemType) values (1, 'x'' or ''1''=''1', 1)");
    m_.SetDatabaseName(Target());
    if (IsPg()) {
      m_.SetUserName(PgEnv()->User);
      m_.SetPassword(PgEnv()->Password);
    }
  }
  void TearDown() override {
    m_.SetDatabaseName("");  // closes the store tables, freeing the manager's connection
    EngineTest::TearDown();
  }

  int ItemRows() {
    int n = 0;
    for (m_.ItemQuery()->First(); !m_.ItemQuery()->Eof(); m_.ItemQuery()->Next()) ++n;
    return n;
  }

  TZorvUser m_{nullptr};
};

INSTANTIATE_TEST_SUITE_P(Engines, ZorvUserEngineTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(ZorvUserEngineTest, OpenDatabaseCreatesAPrivateConnectionWithTheLogin) {
  ASSERT_EQ(Session().FindDatabase(Target()), nullptr);
  EXPECT_TRUE(m_.OpenDatabase());
  TDatabase* db = Session().FindDatabase(Target());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->Owner(), &m_);
  EXPECT_FALSE(db->KeepConnection());
  EXPECT_TRUE(db->Temporary());
  EXPECT_FALSE(db->LoginPrompt());
  ASSERT_EQ(db->Params().Count(), 2);
  EXPECT_EQ(db->Params().Strings(0), "USER NAME=" + m_.UserName());
  EXPECT_EQ(db->Params().Strings(1), "PASSWORD=" + m_.Password());
  EXPECT_EQ(db->TransIsolation(),
            IsPg() ? TTransIsolation::tiReadCommitted : TTransIsolation::tiDirtyRead);
  EXPECT_TRUE(m_.FolderTable()->Active());
  EXPECT_TRUE(m_.DictMainTable()->Active());
  EXPECT_TRUE(m_.DictDetlTable()->Active());
  EXPECT_EQ(ItemRows(), 3);  // no item name: every item

  // Naming the database again closes the four data sets; the connection goes with the last.
  m_.SetDatabaseName(Target());
  EXPECT_FALSE(m_.FolderTable()->Active());
  EXPECT_FALSE(m_.ItemQuery()->Active());
  EXPECT_EQ(Session().FindDatabase(Target()), nullptr);
}

TEST_P(ZorvUserEngineTest, OpenDatabaseUsesARegisteredConnectionAsItIs) {
  std::unique_ptr<TDatabase> shared = NewConnection(Target());
  const int params = shared->Params().Count();
  m_.SetUserName("ignored");
  m_.OpenDatabase();
  EXPECT_EQ(Session().FindDatabase(Target()), shared.get());
  EXPECT_EQ(shared->Params().Count(), params);
  m_.SetDatabaseName("");
}

TEST_P(ZorvUserEngineTest, TheItemQuerySelectsExactlyTheRowsOfTheName) {
  const struct {
    const char* Name;
    int Rows;
  } cases[] = {{"A", 1}, {"O'Brien", 1}, {"x' or '1'='1", 1}, {"a", 0}, {"none", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    m_.SetItemName(c.Name);
    m_.OpenDatabase();
    EXPECT_EQ(ItemRows(), c.Rows);
  }
}

TEST_P(ZorvUserEngineTest, TheItemQueryReadsTheTableItemTblNameNames) {
  Exec("create table \"Odd \"\"Items\" (ItemId " + AutoKey() +
       ", FolderId integer, Name varchar(60), ItemType integer, Template text)");
  Exec("insert into \"Odd \"\"Items\" (FolderId, Name, ItemType) values (5, 'B', 1)");
  m_.SetItemTblName("Odd \"Items");
  m_.OpenDatabase();
  EXPECT_EQ(ItemRows(), 1);
  EXPECT_EQ(m_.ItemQuery()->FieldByName("Name").AsString(), "B");

  m_.SetItemTblName("no_such_table");
  EXPECT_FALSE(m_.ItemQuery()->Active());
  EXPECT_THROW(m_.OpenDatabase(), Exception);
}

TEST_P(ZorvUserEngineTest, TheTransactionBracket) {
  m_.StartWork();  // no connection yet: nothing, silently
  m_.OpenDatabase();
  TDatabase* db = Session().FindDatabase(Target());
  m_.CommitWork();  // nothing active: nothing
  m_.RollbackWork();
  m_.StartWork();
  m_.StartWork();  // joins, does not nest
  EXPECT_TRUE(db->InTransaction());
  db->Execute("insert into rbFolder (Name, ParentId) values ('kept', 0)");
  m_.CommitWork();
  EXPECT_FALSE(db->InTransaction());
  m_.StartWork();
  db->Execute("insert into rbFolder (Name, ParentId) values ('dropped', 0)");
  m_.RollbackWork();
  EXPECT_FALSE(db->InTransaction());
  m_.FolderTable()->Refresh();
  int rows = 0;
  for (m_.FolderTable()->First(); !m_.FolderTable()->Eof(); m_.FolderTable()->Next()) {
    EXPECT_EQ(m_.FolderTable()->FieldByName("Name").AsString(), "kept");
    ++rows;
  }
  EXPECT_EQ(rows, 1);
}

TEST(ZorvUserTest, TheBracketWithoutAConnectionShowsAndRaisesTheDatabaseName) {
  const struct {
    void (TZorvUser::*Operation)();
    const char* Shown;
  } cases[] = {{&TZorvUser::CommitWork, "Can not find database"},
               {&TZorvUser::RollbackWork, "Can not Rollback"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    TRecordingDriver ui;
    TZorvUser m(nullptr);
    m.SetDatabaseName("nowhere");
    m.StartWork();  // silent
    try {
      (m.*c.Operation)();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), std::string(c.Shown) + std::string(1, '\0') + "DBMSName=nowhere");
    }
    ASSERT_EQ(ui.Driver->Messages().size(), 1u);
    EXPECT_EQ(ui.Driver->Messages()[0].Text, c.Shown);
  }
}

TEST(ZorvUserTest, TheMergeHookNarrowsTheTextOrRaisesAndKeepsTheRegenerateFlag) {
  TZorvUser m(nullptr);
  TdaSQL sql(nullptr);
  sql.SetRegenerate(true);
  TStringList lines;
  lines.Add("SELECT a FROM t");
  lines.Add("WHERE b = 1");
  lines.Add("ORDER BY a");

  m.AfterCreateSqlMerge(&sql, &lines);  // no condition: unchanged
  EXPECT_EQ(lines.Strings(1), "WHERE b = 1");

  m.SetLastAndSql("c = 2 or c = 3");
  m.AfterCreateSqlMerge(&sql, &lines);
  EXPECT_EQ(lines.Strings(1), "WHERE ( b = 1) and (c = 2 or c = 3)");
  EXPECT_TRUE(sql.Regenerate());

  // A WHERE after the ORDER BY: the condition has no place, and the report must not run.
  TStringList unplaceable;
  unplaceable.Add("SELECT a FROM t");
  unplaceable.Add("ORDER BY a");
  unplaceable.Add("WHERE b = 1");
  EXPECT_THROW(m.AfterCreateSqlMerge(&sql, &unplaceable), Exception);
  EXPECT_EQ(unplaceable.Count(), 3);
  EXPECT_EQ(unplaceable.Strings(2), "WHERE b = 1");
  EXPECT_TRUE(sql.Regenerate());
}

TEST(ZorvUserTest, SettersCloseOnlyTheirDataSet) {
  TZorvUser m(nullptr);
  m.SetFolderTblName("Folders2");
  EXPECT_EQ(m.FolderTable()->TableName(), "Folders2");
  m.SetDictMainTblName("T2");
  EXPECT_EQ(m.DictMainTable()->TableName(), "T2");
  m.SetDictDetlTblName("F2");
  EXPECT_EQ(m.DictDetlTable()->TableName(), "F2");
  m.SetDatabaseName("sqlite:/nowhere.db");
  EXPECT_EQ(m.Designer()->DataSettings().DatabaseName(), "sqlite:/nowhere.db");
  EXPECT_EQ(m.DataDictionary()->BuilderSettings().DatabaseName(), "sqlite:/nowhere.db");
  EXPECT_EQ(m.ItemQuery()->DatabaseName(), "sqlite:/nowhere.db");
}

}  // namespace
}  // namespace zorv
