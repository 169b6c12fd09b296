// SPDX-License-Identifier: Apache-2.0
// Templates in a real report store, on SQLite and PostgreSQL: an item table with the template
// as a memo or a BLOB, reached through a table or a live query. Round trips of a full report
// (text, binary, store), names in Chinese and with quotes, a missing name, a template column
// of another type, the events, Language, and a write the database refuses.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/exception.h"
#include "data/data_source.h"
#include "data/database_error.h"
#include "data/date_time.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "data/table.h"
#include "report/dataview/bde_pipeline.h"
#include "report/template/template_binary_format.h"
#include "sample_report.h"

namespace zorv {
namespace {

using testing::Gbk;

// How the store's rows are reached: every row of the table, or a live query of one name.
enum class TReach { Table, LiveQuery };

// Named apart from the other tests' loggers: g++ 12 gives MethodOf's thunks for members of
// types in unnamed namespaces weak, shared symbols, so two such types of one name would meet.
struct TStoreEventLog {
  std::vector<std::string> Events;
  std::vector<TObject*> Senders;
  bool RefuseSave = false;
  void LoadEnd(TObject* sender) {
    Events.push_back("load-end");
    Senders.push_back(sender);
  }
  void SaveStart(TObject* sender) {
    Events.push_back("save-start");
    Senders.push_back(sender);
    if (RefuseSave) throw Exception("save refused by the handler");
  }
};

struct TStoredRow {
  long long ItemId = 0;
  std::string Name;
  long long Size = 0;
  bool SizeNull = true;
  TDateTime Modified = 0;
  bool ModifiedNull = true;
  std::string Template;
};

TDateTime LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec, 0);
}

class StoreTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string common = std::string("ItemId ") + AutoKey() +
                               ", FolderId integer, Name varchar(80), ItemType integer, "
                               "Size integer check (Size < 200000), Modified " +
                               StampType() + ", Deleted " + StampType() + ", Template ";
    Exec("create table rbItem (" + common + "text)");
    Exec("create table rbItemBin (" + common + BlobType() + ")");
    Exec("create table rbItemInt (" + common + "integer)");
    // A report of another name that no save may touch.
    for (const char* t : {"rbItem", "rbItemBin", "rbItemInt"}) {
      Exec(std::string("insert into ") + t +
           " (FolderId, Name, ItemType, Size, Template) values (1, 'Other', 1, 0, null)");
    }
  }

  void TearDown() override {
    owners_.clear();
    EngineTest::TearDown();
  }

  // The report's template settings on a pipeline over table (through a table or a live query),
  // made afresh, as names are unique among the components of one owner.
  void Wire(TppReport& report, const std::string& table, TReach reach, const std::string& name) {
    TComponent* owner = owners_.emplace_back(std::make_unique<TComponent>(nullptr)).get();
    TDataSet* ds;
    if (reach == TReach::Table) {
      auto* t = new TTable(owner);
      t->SetTableName(table);
      ds = t;
    } else {
      auto* q = new TQuery(owner);
      q->SetRequestLive(true);
      q->SQL().Add("select * from " + table + " where Name = :Name");
      q->ParamByName("Name").SetAsString(name);
      ds = q;
    }
    ds->SetName("tblItem");
    ds->SetDatabaseName("testdb");
    auto* source = new TDataSource(owner);
    source->SetDataSet(ds);
    auto* pipeline = new TppBDEPipeline(owner);
    pipeline->SetName("plItem");
    pipeline->SetDataSource(source);
    report.SetName("rptReport");
    TppTemplateDatabaseSettings& s = report.Template().DatabaseSettings();
    s.SetDataPipeline(pipeline);
    s.SetNameField("Name");
    s.SetTemplateField("Template");
    s.SetName(name);
    report.Template().SetSaveTo(TppSaveToType::stDatabase);
    data_set_ = ds;
  }

  void Listen(TppReport& report, TStoreEventLog& log) {
    report.Template().SetOnLoadEnd(MethodOf<&TStoreEventLog::LoadEnd>(&log));
    report.Template().SetOnSaveStart(MethodOf<&TStoreEventLog::SaveStart>(&log));
  }

  std::vector<TStoredRow> Rows(const std::string& table) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().Add("select ItemId, Name, Size, Modified, Template from " + table + " order by ItemId");
    std::vector<TStoredRow> rows;
    for (q.Open(); !q.Eof(); q.Next()) {
      TStoredRow r;
      r.ItemId = q.FieldByName("ItemId").AsLargeInt();
      r.Name = q.FieldByName("Name").AsString();
      r.SizeNull = q.FieldByName("Size").IsNull();
      r.Size = q.FieldByName("Size").AsLargeInt();
      r.ModifiedNull = q.FieldByName("Modified").IsNull();
      if (!r.ModifiedNull) r.Modified = q.FieldByName("Modified").AsDateTime();
      TField& t = q.FieldByName("Template");
      r.Template = t.DataType() == TFieldType::ftBlob ? t.AsBlob() : t.AsString();
      rows.push_back(std::move(r));
    }
    return rows;
  }

  std::vector<std::unique_ptr<TComponent>> owners_;
  TDataSet* data_set_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest,
                         ::testing::Values(testing::TEngine::Sqlite, testing::TEngine::Postgres),
                         testing::EngineName);

// The name of the saved report: Chinese, quotes and all.
std::string ReportName() { return Gbk("销售月报 'Q1' \"东区\""); }

TEST_P(StoreTest, FullReportRoundTripsThroughMemoAndBlobStores) {
  TppReport original(nullptr);
  original.SetName("rptReport");
  testing::BuildSampleReport(original);
  const std::string text = original.Template().LayoutBytes(TppFormatType::ftASCII);
  const std::string binary = original.Template().LayoutBytes(TppFormatType::ftBinary);

  struct TCase {
    const char* Table;
    TReach Reach;
    TppFormatType Loaded;  // the form the column's type gives
  };
  const TCase cases[] = {{"rbItem", TReach::Table, TppFormatType::ftASCII},
                         {"rbItem", TReach::LiveQuery, TppFormatType::ftASCII},
                         {"rbItemBin", TReach::Table, TppFormatType::ftBinary},
                         {"rbItemBin", TReach::LiveQuery, TppFormatType::ftBinary}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Table) + (c.Reach == TReach::Table ? " table" : " live query"));
    Exec(std::string("delete from ") + c.Table + " where Name <> 'Other'");

    // binary -> report -> store (inserted) -> fresh report: the same layout as the original.
    TppReport saved(nullptr);
    saved.Template().LoadFromBytes(binary);
    Wire(saved, c.Table, c.Reach, ReportName());
    saved.Template().SetFormat(TppFormatType::ftBinary);
    const TDateTime before = LocalNow();
    saved.Template().SaveToDatabase();
    EXPECT_GT(data_set_->FieldByName("ItemId").AsLargeInt(), 0);  // the key the database gave

    std::vector<TStoredRow> rows = Rows(c.Table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Other");
    EXPECT_TRUE(rows[0].Template.empty());
    const TStoredRow& row = rows[1];
    EXPECT_EQ(row.Name, ReportName());
    if (c.Loaded == TppFormatType::ftASCII) {
      EXPECT_EQ(row.Template, text);  // a memo always holds text
    } else {
      EXPECT_EQ(row.Template, binary);
    }
    EXPECT_EQ(row.Size, static_cast<long long>(row.Template.size()));
    ASSERT_FALSE(row.ModifiedNull);
    EXPECT_GE(row.Modified, before - 2.0 / 86400);
    EXPECT_LE(row.Modified, LocalNow() + 2.0 / 86400);

    TppReport loaded(nullptr);
    Wire(loaded, c.Table, c.Reach, ReportName());
    loaded.Template().SetFormat(c.Loaded == TppFormatType::ftASCII ? TppFormatType::ftBinary
                                                                   : TppFormatType::ftASCII);
    loaded.Template().LoadFromDatabase();
    EXPECT_EQ(loaded.Template().Format(), c.Loaded);
    EXPECT_EQ(loaded.Template().LayoutBytes(TppFormatType::ftASCII), text);
    EXPECT_EQ(loaded.Template().LayoutBytes(TppFormatType::ftBinary), binary);

    // A second save updates the same row: no new row, the key kept.
    loaded.Template().SaveToDatabase();
    std::vector<TStoredRow> again = Rows(c.Table);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].ItemId, row.ItemId);
    EXPECT_EQ(again[1].Template, row.Template);
  }
}

TEST_P(StoreTest, EventsCarryTheReportAndLanguageStays) {
  TppReport report(nullptr);
  testing::BuildSampleReport(report);
  Wire(report, "rbItem", TReach::Table, "Sales");
  TStoreEventLog log;
  Listen(report, log);

  // A save-start handler runs before anything is written: its failure leaves the store alone.
  log.RefuseSave = true;
  EXPECT_THROW(report.Template().SaveToDatabase(), Exception);
  EXPECT_EQ(Rows("rbItem").size(), 1u);
  log.RefuseSave = false;
  report.Template().SaveToDatabase();
  ASSERT_EQ(Rows("rbItem").size(), 2u);

  for (TppLanguage language : {TppLanguage::lgCustom, TppLanguage::lgEnglish}) {
    report.SetLanguage(language);
    report.Template().LoadFromDatabase();
    EXPECT_EQ(report.Language(), language);
  }
  EXPECT_EQ(log.Events,
            (std::vector<std::string>{"save-start", "save-start", "load-end", "load-end"}));
  for (TObject* sender : log.Senders) EXPECT_EQ(sender, &report);
  EXPECT_EQ(report.BandCount(), 6);
}

TEST_P(StoreTest, LoadReadsWhatTheStoreHoldsNow) {
  for (TReach reach : {TReach::Table, TReach::LiveQuery}) {
    SCOPED_TRACE(reach == TReach::Table ? "table" : "live query");
    Exec("delete from rbItem");  // the report alone: reading it never moves the data set
    TppReport reader(nullptr);
    testing::BuildSampleReport(reader);
    Wire(reader, "rbItem", reach, "Sales");
    reader.Template().SaveToDatabase();
    reader.Template().LoadFromDatabase();
    EXPECT_EQ(reader.BandCount(), 6);

    // Another report saves under the same name through data sets of its own.
    TppReport writer(nullptr);
    Wire(writer, "rbItem", reach, "Sales");
    auto* band = new TppTitleBand(&writer);
    band->SetReport(&writer);
    writer.Template().SaveToDatabase();

    reader.Template().LoadFromDatabase();
    EXPECT_EQ(reader.BandCount(), 1);
  }
}

TEST_P(StoreTest, MissingNameFailsNamingTheReportAndFiresNothing) {
  for (TReach reach : {TReach::Table, TReach::LiveQuery}) {
    SCOPED_TRACE(reach == TReach::Table ? "table" : "live query");
    TppReport report(nullptr);
    report.SetName("rptReport");
    testing::BuildSampleReport(report);
    const std::string before = report.Template().LayoutBytes(TppFormatType::ftASCII);
    // Close to the stored "Other" but not it: the match is exact.
    for (const std::string& name : {Gbk("月报"), std::string("other"), std::string("Other ")}) {
      Wire(report, "rbItem", reach, name);
      TStoreEventLog log;
      Listen(report, log);
      try {
        report.Template().LoadFromDatabase();
        ADD_FAILURE() << "loaded " << name;
      } catch (const ETemplateLoadError& e) {
        EXPECT_NE(e.Message().find(name), std::string::npos) << e.Message();
      }
      EXPECT_TRUE(log.Events.empty());
      EXPECT_EQ(report.Template().LayoutBytes(TppFormatType::ftASCII), before);
    }
  }
}

TEST_P(StoreTest, TemplateColumnOfAnotherTypeIsRefused) {
  TppReport report(nullptr);
  testing::BuildSampleReport(report);
  TStoreEventLog log;
  Listen(report, log);
  for (const char* name : {"Other", "New"}) {  // a stored row, and one a save would insert
    Wire(report, "rbItemInt", TReach::Table, name);
    for (bool save : {true, false}) {
      SCOPED_TRACE(std::string(name) + (save ? " save" : " load"));
      try {
        if (save) {
          report.Template().SaveToDatabase();
        } else {
          report.Template().LoadFromDatabase();
        }
        ADD_FAILURE();
      } catch (const ETemplateLoadError&) {
        EXPECT_FALSE(save);  // a load of a name not stored fails on the name first
        EXPECT_STREQ(name, "New");
      } catch (const EFilerError& e) {
        EXPECT_NE(e.Message().find("Template field Template is of type ftInteger"),
                  std::string::npos)
            << e.Message();
      }
    }
  }
  EXPECT_TRUE(log.Events.empty());
  EXPECT_EQ(Rows("rbItemInt").size(), 1u);
}

TEST_P(StoreTest, WriteTheDatabaseRefusesLeavesTheRowAsItWas) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  Wire(report, "rbItem", TReach::Table, "Sales");
  report.Template().SaveToDatabase();  // an empty layout: small
  const std::vector<TStoredRow> before = Rows("rbItem");
  ASSERT_EQ(before.size(), 2u);

  // More than the Size check allows, as an update and as an insert.
  auto* big = new TppTitleBand(&report);
  big->SetReport(&report);
  for (int i = 0; i < 800; ++i) {
    auto* label = new TppLabel(&report);
    label->SetName("lbl" + std::to_string(i));
    label->SetCaption(std::string(300, 'x'));
    label->SetBand(big);
  }
  for (const char* name : {"Sales", "Bigger"}) {
    SCOPED_TRACE(name);
    report.Template().DatabaseSettings().SetName(name);
    EXPECT_THROW(report.Template().SaveToDatabase(), EDatabaseError);
    EXPECT_EQ(data_set_->State(), TDataSetState::dsBrowse);  // the edit was cancelled
    const std::vector<TStoredRow> after = Rows("rbItem");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[1].Template, before[1].Template);
    EXPECT_EQ(after[1].Size, before[1].Size);
  }
  // The store still works after the refusals.
  report.Template().DatabaseSettings().SetName("Sales");
  report.Template().LoadFromDatabase();
  EXPECT_EQ(report.BandCount(), 0);
}

}  // namespace
}  // namespace zorv
