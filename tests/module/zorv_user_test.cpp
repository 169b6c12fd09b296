// SPDX-License-Identifier: Apache-2.0
// The manager object inside the process: its construction and setters, its connection and
// transaction bracket on both engines, and the hook that merges the host's condition.
#include "manager/zorv_user.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/properties.h"
#include "data/data_source.h"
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
#include "report/template/template_text_format.h"
#include "report/template/template_writer.h"
#include "ui/scripted_ui_driver.h"
#include "ui/ui_driver.h"

namespace zorv {
namespace {

using manager::TZorvUser;
using namespace zorv::testing;

// A scripted driver for the length of a test; the headless one after.
struct TRecordingDriver {
  // The application takes ownership of the driver through the unique_ptr; the raw pointer is kept
  // only to read the messages it recorded.
  TScriptedUiDriver* Driver = new TScriptedUiDriver();
  TRecordingDriver() { Application().SetUiDriver(std::unique_ptr<TUiDriver>(Driver)); }
  ~TRecordingDriver() { Application().SetUiDriver(nullptr); }
};

// Records the order in which the components it watches are freed.
class TFreeWatcher : public TComponent {
 public:
  // No owner: it is freed by the scope that declares it, which must outlive the components it
  // watches.
  TFreeWatcher() : TComponent(nullptr) {}
  // FreeNotification asks c to call Notification on this watcher when c is being freed.
  void Watch(TComponent* c) { c->FreeNotification(this); }
  std::vector<TComponent*> Freed;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    // Only removals are recorded, in the order the notifications arrive, which is the order of
    // freeing.
    if (operation == TOperation::opRemove) Freed.push_back(component);
  }
};

TEST(ZorvUserTest, ConstructorBuildsAndWiresTheComponents) {
  // Owner nullptr: the test's scope frees the manager, and with it the components it owns.
  TZorvUser m(nullptr);
  // The database name starts empty, the four table names have their defaults, and UseDictionary
  // and the three event properties start false.
  EXPECT_EQ(m.DatabaseName(), "");
  EXPECT_EQ(m.FolderTblName(), "rbFolder");
  EXPECT_EQ(m.ItemTblName(), "rbItem");
  EXPECT_EQ(m.DictMainTblName(), "rbTable");
  EXPECT_EQ(m.DictDetlTblName(), "rbField");
  EXPECT_FALSE(m.UseDictionary());
  EXPECT_FALSE(m.OnLoadEnd_Preview());
  EXPECT_FALSE(m.AfterRptLoad());
  EXPECT_FALSE(m.OnPrintEnd());

  // The sixteen components in the order they were made, each under its own name (the
  // dictionary's tables and sources have none).
  const std::vector<std::pair<TComponent*, const char*>> made = {
      {m.DictMainTable(), ""},
      {m.DictMainSource(), ""},
      {m.DictMainPipeline(), "plDictMain"},
      {m.DictDetlTable(), ""},
      {m.DictDetlSource(), ""},
      {m.DictDetlPipeline(), "plDictDetl"},
      {m.DataDictionary(), "DataDict"},
      {m.ReportObj(), "rptReport"},
      {m.FolderTable(), "tblFolder"},
      {m.FolderSource(), "dtsFolder"},
      {m.FolderPipeline(), "plFolder"},
      {m.ItemQuery(), "tblItem"},
      {m.ItemSource(), "dtsItem"},
      {m.ItemPipeline(), "plItem"},
      {m.Designer(), "rptDesigner"},
      {m.Explorer(), "rptExplorer"}};
  // ComponentCount must equal the list's sixteen entries and Components(i) must follow creation
  // order, so adding or reordering a component changes this list.
  ASSERT_EQ(m.ComponentCount(), static_cast<int>(made.size()));
  for (int i = 0; i < m.ComponentCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.Components(i), made[static_cast<size_t>(i)].first);
    EXPECT_EQ(m.Components(i)->Name(), made[static_cast<size_t>(i)].second);
  }

  // Each table, its source and a hidden pipeline over it, with the pipeline's user name.
  const struct {
    TDataSet* DataSet;
    TDataSource* Source;
    TppBDEPipeline* Pipeline;
    const char* UserName;
  } chains[] = {{m.FolderTable(), m.FolderSource(), m.FolderPipeline(), "plFolder"},
                {m.ItemQuery(), m.ItemSource(), m.ItemPipeline(), "plItem"},
                {m.DictMainTable(), m.DictMainSource(), m.DictMainPipeline(), "DictMain"},
                {m.DictDetlTable(), m.DictDetlSource(), m.DictDetlPipeline(), "DictDetl"}};
  // Each source must point at its data set and each pipeline at its source, hidden and closed
  // after construction. The folder and item pipelines' user names match their component names,
  // while the dictionary pipelines' user names drop the pl prefix of theirs.
  for (const auto& c : chains) {
    SCOPED_TRACE(c.UserName);
    EXPECT_EQ(c.Source->DataSet(), c.DataSet);
    EXPECT_EQ(c.Pipeline->DataSource(), c.Source);
    EXPECT_FALSE(c.Pipeline->Visible());
    EXPECT_EQ(c.Pipeline->UserName(), c.UserName);
    EXPECT_FALSE(c.DataSet->Active());
  }
  EXPECT_EQ(m.FolderTable()->TableName(), "rbFolder");
  EXPECT_EQ(m.DictMainTable()->TableName(), "rbTable");
  EXPECT_EQ(m.DictDetlTable()->TableName(), "rbField");
  // RequestLive is set on the item query, the one data set here that is a query rather than a
  // table.
  EXPECT_TRUE(m.ItemQuery()->RequestLive());

  // The report and its template.
  TppReport& report = *m.ReportObj();
  // The report stores its template as ASCII text in the database, through the item pipeline's Name
  // and Template fields.
  EXPECT_EQ(report.Language(), TppLanguage::lgCustom);
  EXPECT_FALSE(report.AutoStop());
  EXPECT_EQ(report.UserName(), "Report");
  EXPECT_EQ(report.Template().Format(), TppFormatType::ftASCII);
  EXPECT_EQ(report.Template().SaveTo(), TppSaveToType::stDatabase);
  EXPECT_EQ(report.Template().DatabaseSettings().NameField(), "Name");
  EXPECT_EQ(report.Template().DatabaseSettings().TemplateField(), "Template");
  EXPECT_EQ(report.Template().DatabaseSettings().DataPipeline(),
            static_cast<TppDataPipeline*>(m.ItemPipeline()));

  // The dictionary: tables from rbTable, fields from rbField, names not validated.
  TppDataDictionary& dictionary = *m.DataDictionary();
  EXPECT_EQ(dictionary.TablePipeline(), static_cast<TppDataPipeline*>(m.DictMainPipeline()));
  EXPECT_EQ(dictionary.FieldPipeline(), static_cast<TppDataPipeline*>(m.DictDetlPipeline()));
  EXPECT_FALSE(dictionary.ValidateTableNames());
  EXPECT_FALSE(dictionary.ValidateFieldNames());

  // The designer: over the report, with the dictionary on although UseDictionary is false.
  TppDesigner& designer = *m.Designer();
  // The designer's data settings use the dictionary right after construction; only setting
  // UseDictionary, below, turns that off.
  EXPECT_EQ(designer.Report(), &report);
  EXPECT_TRUE(designer.AllowDataSettingsChange());
  EXPECT_TRUE(designer.ShowComponents().Contains(TppShowComponent::scTeeChart));
  EXPECT_TRUE(designer.ShowComponents().Contains(TppShowComponent::scDBTeeChart));
  EXPECT_TRUE(designer.DataSettings().AllowEditSQL());
  EXPECT_EQ(designer.DataSettings().DataDictionary(), &dictionary);
  EXPECT_TRUE(designer.DataSettings().UseDataDictionary());

  // The explorer: the designer, the folder and item pipelines, centred on the desktop.
  TppReportExplorer& explorer = *m.Explorer();
  EXPECT_EQ(explorer.Designer(), &designer);
  EXPECT_EQ(explorer.FolderPipeline(), static_cast<TppDataPipeline*>(m.FolderPipeline()));
  EXPECT_EQ(explorer.ItemPipeline(), static_cast<TppDataPipeline*>(m.ItemPipeline()));
  EXPECT_EQ(explorer.FormPosition(), TPosition::poDesktopCenter);

  // The published properties, as a host reaches them by name.
  SetPropValue(m, "LastAndSql", TValue(std::string("CustNo = 7")));
  EXPECT_EQ(m.LastAndSql(), "CustNo = 7");
  SetPropValue(m, "UseDictionary", TValue(false));
  EXPECT_FALSE(m.Designer()->DataSettings().UseDataDictionary());
  EXPECT_EQ(ValueAsObject(GetPropValue(m, "ReportObj")), m.ReportObj());
}

TEST(ZorvUserTest, TheDestructorFreesTheComponentsInItsOrder) {
  // The watcher is declared outside the block so it outlives the manager freed at the block's end.
  TFreeWatcher watcher;
  std::vector<TComponent*> expected;
  {
    TZorvUser m(nullptr);
    // Neither creation order nor its reverse: explorer, designer and report go first, the folder
    // and item pipelines before their tables and sources, then the dictionary and its two chains.
    expected = {m.Explorer(),         m.Designer(),       m.ReportObj(),      m.FolderPipeline(),
                m.ItemPipeline(),     m.FolderTable(),    m.FolderSource(),   m.ItemQuery(),
                m.ItemSource(),       m.DataDictionary(), m.DictMainTable(),  m.DictMainSource(),
                m.DictMainPipeline(), m.DictDetlTable(),  m.DictDetlSource(), m.DictDetlPipeline()};
    for (TComponent* c : expected) watcher.Watch(c);
  }
  EXPECT_EQ(watcher.Freed, expected);
}

// What a stored form of the manager object holds: every published value, the empty and false
// ones too, since none declares a default (the methods have no names to be written by).
TEST(ZorvUserTest, AStoredFormWritesEveryPropertyValue) {
  // The expected text lists all eight published properties, with ReportObj written by its
  // component name and the empty and false values written out.
  TZorvUser m(nullptr);
  EXPECT_EQ(WriteTemplateText(TppTemplateWriter().Write(m)),
            "object TZorvUser\n"
            "  ReportObj = rptReport\n"
            "  DatabaseName = ''\n"
            "  FolderTblName = 'rbFolder'\n"
            "  ItemTblName = 'rbItem'\n"
            "  DictMainTblName = 'rbTable'\n"
            "  DictDetlTblName = 'rbField'\n"
            "  LastAndSql = ''\n"
            "  UseDictionary = False\n"
            "end\n");
}

class ZorvUserEngineTest : public EngineTest {
 protected:
  // Creates the store tables and three rbItem rows; the second and third names hold quotes, the
  // third reading x' or '1'='1 once the doubled quotes are undone, to check that the item name is
  // passed as a value.
  void SetUp() override {
    EngineTest::SetUp();
    // Nothing more to set up once the base SetUp has failed or skipped the test.
    if (HasFatalFailure() || IsSkipped()) return;
    CreateStoreTables();
    Exec("insert into rbItem (FolderId, Name, ItemType) values (1, 'A', 1)");
    Exec("insert into rbItem (FolderId, Name, ItemType) values (2, 'O''Brien', 1)");
    Exec("insert into rbItem (FolderId, Name, ItemType) values (1, 'x'' or ''1''=''1', 1)");
    // Only the Postgres connection takes a user name and password, from the environment.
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

  // Walks the open item query from First to Eof and counts its rows; the query must be open.
  int ItemRows() {
    int n = 0;
    for (m_.ItemQuery()->First(); !m_.ItemQuery()->Eof(); m_.ItemQuery()->Next()) ++n;
    return n;
  }

  // A fresh manager for each test, with no owner.
  TZorvUser m_{nullptr};
};

// Every engine test runs on SQLite and on Postgres, named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, ZorvUserEngineTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(ZorvUserEngineTest, OpenDatabaseCreatesAPrivateConnectionWithTheLogin) {
  ASSERT_EQ(Session().FindDatabase(Target()), nullptr);
  // With no connection registered under the target, OpenDatabase creates one owned by the manager:
  // temporary, KeepConnection off, no login prompt, its two params the manager's user name and
  // password, read committed on Postgres and dirty read on SQLite. It opens the folder table, both
  // dictionary tables and the item query.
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
  // A connection registered before OpenDatabase is used as it is: its params keep their count, so
  // the manager's user name is not added.
  std::unique_ptr<TDatabase> shared = NewConnection(Target());
  const int params = shared->Params().Count();
  m_.SetUserName("ignored");
  m_.OpenDatabase();
  EXPECT_EQ(Session().FindDatabase(Target()), shared.get());
  EXPECT_EQ(shared->Params().Count(), params);
  // Closes the manager's data sets before the unique_ptr frees the shared connection at the end of
  // the test.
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
    // Reopened for each name, so the query runs with the name just set.
    m_.OpenDatabase();
    EXPECT_EQ(ItemRows(), c.Rows);
  }
}

TEST_P(ZorvUserEngineTest, TheItemQueryReadsTheTableItemTblNameNames) {
  // A table whose name holds a blank and a double quote, double-quoted in SQL with the quote
  // doubled; reading its one row shows the item query quotes ItemTblName the same way.
  Exec("create table \"Odd \"\"Items\" (ItemId " + AutoKey() +
       ", FolderId integer, Name varchar(60), ItemType integer, Template text)");
  Exec("insert into \"Odd \"\"Items\" (FolderId, Name, ItemType) values (5, 'B', 1)");
  m_.SetItemTblName("Odd \"Items");
  m_.OpenDatabase();
  EXPECT_EQ(ItemRows(), 1);
  EXPECT_EQ(m_.ItemQuery()->FieldByName("Name").AsString(), "B");

  // Setting the table name closes the item query; opening it on a table that does not exist raises
  // Exception.
  m_.SetItemTblName("no_such_table");
  EXPECT_FALSE(m_.ItemQuery()->Active());
  EXPECT_THROW(m_.OpenDatabase(), Exception);
}

TEST_P(ZorvUserEngineTest, ATableNameSetterClosesOnlyItsOwnDataSet) {
  TDataSet* const sets[] = {m_.FolderTable(), m_.ItemQuery(), m_.DictMainTable(),
                            m_.DictDetlTable()};
  const struct {
    const char* Property;
    TDataSet* Closes;
  } cases[] = {{"FolderTblName", m_.FolderTable()},
               {"ItemTblName", m_.ItemQuery()},
               {"DictMainTblName", m_.DictMainTable()},
               {"DictDetlTblName", m_.DictDetlTable()}};
  // The folder row is inserted inside a transaction begun before the loop; each rename and reopen
  // happens inside it, and the rollback after the loop removes the row only if that transaction
  // never ended.
  m_.OpenDatabase();
  TDatabase* db = Session().FindDatabase(Target());
  m_.StartWork();
  db->Execute("insert into rbFolder (Name, ParentId) values ('in the transaction', 0)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Property);
    // The current value, kept to restore the name before reopening.
    const TValue before = GetPropValue(m_, c.Property);
    SetPropValue(m_, c.Property, TValue(std::string("Renamed")));
    // Only the renamed property's data set closes; the other three stay open.
    for (TDataSet* set : sets) EXPECT_EQ(set->Active(), set != c.Closes) << set->Name();
    // The other data sets keep the temporary connection, and with it the transaction.
    EXPECT_EQ(Session().FindDatabase(Target()), db);
    EXPECT_TRUE(db->InTransaction());
    SetPropValue(m_, c.Property, before);
    m_.OpenDatabase();
  }
  m_.RollbackWork();  // one transaction all along: the row goes with it
  EXPECT_EQ(Count("select count(*) from rbFolder where Name = 'in the transaction'"), 0);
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
  // Refresh rereads the folder table; SetUp inserts no folder rows, so the single row must be the
  // committed one.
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
    // A new recording driver for each case, so each must record exactly one message.
    TRecordingDriver ui;
    TZorvUser m(nullptr);
    m.SetDatabaseName("nowhere");
    m.StartWork();  // silent
    try {
      (m.*c.Operation)();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      // The message is the shown text, one NUL character, then DBMSName= and the database name;
      // only the part before the NUL is what the driver shows.
      EXPECT_EQ(e.Message(), std::string(c.Shown) + std::string(1, '\0') + "DBMSName=nowhere");
    }
    ASSERT_EQ(ui.Driver->Messages().size(), 1u);
    EXPECT_EQ(ui.Driver->Messages()[0].Text, c.Shown);
  }
}

TEST(ZorvUserTest, TheMergeHookNarrowsTheTextOrRaisesAndKeepsTheRegenerateFlag) {
  TZorvUser m(nullptr);
  TdaSQL sql(nullptr);
  // Regenerate is set true beforehand; the hook must leave it true after a merge and after a
  // refusal.
  sql.SetRegenerate(true);
  TStringList lines;
  lines.Add("SELECT a FROM t");
  lines.Add("WHERE b = 1");
  lines.Add("ORDER BY a");

  m.AfterCreateSqlMerge(&sql, &lines);  // no condition: unchanged
  EXPECT_EQ(lines.Strings(1), "WHERE b = 1");

  // The hook merges LastAndSql into the lines it is handed, in the joined form.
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

TEST(ZorvUserTest, SettersPassTheNamesOn) {
  TZorvUser m(nullptr);
  // Each table-name setter passes its name on to its own table component.
  m.SetFolderTblName("Folders2");
  EXPECT_EQ(m.FolderTable()->TableName(), "Folders2");
  m.SetDictMainTblName("T2");
  EXPECT_EQ(m.DictMainTable()->TableName(), "T2");
  m.SetDictDetlTblName("F2");
  EXPECT_EQ(m.DictDetlTable()->TableName(), "F2");
  // Naming the database reaches the designer's data settings, the dictionary's builder settings
  // and the item query.
  m.SetDatabaseName("sqlite:/nowhere.db");
  EXPECT_EQ(m.Designer()->DataSettings().DatabaseName(), "sqlite:/nowhere.db");
  EXPECT_EQ(m.DataDictionary()->BuilderSettings().DatabaseName(), "sqlite:/nowhere.db");
  EXPECT_EQ(m.ItemQuery()->DatabaseName(), "sqlite:/nowhere.db");
}

}  // namespace
}  // namespace zorv
