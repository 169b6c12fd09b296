// SPDX-License-Identifier: Apache-2.0
// Loading and saving through the report store, against the store interface a pipeline hands
// out: the form chosen by the column type, Size and Modified, the events, a missing report and
// a column of the wrong type. (The SQLite and PostgreSQL stores are tested with the data
// layer.)
#include <gtest/gtest.h>

#include "core/exception.h"
#include "memory_table.h"
#include "report/dataview/bde_pipeline.h"
#include "report/template/template_binary_format.h"
#include "sample_report.h"

namespace zorv {
namespace {

using testing::Str;

// Records what the template events report: each event appends a line, Sender keeps the last
// sender, and the save hook notes how many store writes happened before it ran.
struct TStoreLog {
  testing::TMemoryTemplateStore* Store = nullptr;
  TppReport* Report = nullptr;
  std::vector<std::string> Events;
  TObject* Sender = nullptr;
  bool ForceAscii = false;
  // Load-end handler; it only logs, so a test can tell whether loading got that far.
  void LoadEnd(TObject* sender) {
    Sender = sender;
    Events.push_back("load-end");
  }
  void SaveStart(TObject* sender) {
    Sender = sender;
    // Recording Writes here shows whether the hook runs before or after the store is written.
    Events.push_back("save-start writes=" + std::to_string(Store->Writes));
    // When ForceAscii is set, the hook switches the report to text before the save writes
    // anything, which the blob test uses to check that a format chosen in the hook is honoured.
    if (ForceAscii) Report->Template().SetFormat(TppFormatType::ftASCII);
  }
};

class TemplateStoreTest : public ::testing::Test {
 protected:
  // The type of the Template column is the only thing subclasses vary; memo is the default. The
  // five column names line up with the settings below: rows are looked up by Name and the layout
  // goes into Template.
  explicit TemplateStoreTest(TppDataType template_type = TppDataType::dtMemo) : report(nullptr) {
    table.Columns = {"ItemId", "Name", "Size", "Modified", "Template"};
    table.Types = {TppDataType::dtInteger, TppDataType::dtString, TppDataType::dtInteger,
                   TppDataType::dtDateTime, template_type};
    pipeline = new testing::TMemoryPipeline(&report, table);
    pipeline->SetName("plItem");
    report.SetName("rptReport");
    TppTemplateDatabaseSettings& s = report.Template().DatabaseSettings();
    s.SetDataPipeline(pipeline);
    s.SetNameField("Name");
    s.SetTemplateField("Template");
    s.SetName("Sales");
    // The log reads the pipeline's store for its write count and reaches the report to change its
    // format.
    log.Store = &pipeline->Store();
    log.Report = &report;
    // Both events are bound to member functions of this fixture's log.
    report.Template().SetOnLoadEnd(MethodOf<&TStoreLog::LoadEnd>(&log));
    report.Template().SetOnSaveStart(MethodOf<&TStoreLog::SaveStart>(&log));
  }

  // at() throws on a missing row and value() throws if the column name is unknown, so a bad lookup
  // fails the test instead of reading garbage.
  const TppFieldValue& Cell(size_t row, const char* column) {
    return table.Rows.at(row).at(table.Column(column).value());
  }
  std::string StoredTemplate(size_t row) {
    // std::get throws if the cell holds anything other than a string.
    return std::get<std::string>(Cell(row, "Template").Value);
  }

  testing::TMemoryTable table;
  TppReport report;
  testing::TMemoryPipeline* pipeline;
  TStoreLog log;
};

TEST_F(TemplateStoreTest, MemoColumnHoldsTextWithSizeAndModified) {
  testing::BuildSampleReport(report);
  report.Template().SetFormat(TppFormatType::ftBinary);  // a memo is written as text all the same
  const auto before = std::chrono::system_clock::now();
  report.Template().SaveToDatabase();
  // Exactly one save-start and no load-end, seen with zero writes, so the hook fires before the
  // store is written.
  EXPECT_EQ(log.Events, (std::vector<std::string>{"save-start writes=0"}));
  EXPECT_EQ(log.Sender, &report);
  ASSERT_EQ(table.Rows.size(), 1u);  // inserted under its name
  EXPECT_EQ(Cell(0, "Name").AsText(), "Sales");
  const std::string stored = StoredTemplate(0);
  // rfind with position 0 is a starts-with test: the memo holds the text form headed by the
  // report's name.
  EXPECT_EQ(stored.rfind("object rptReport: TppReport\n", 0), 0u);
  // Size is the byte length of the stored template.
  EXPECT_EQ(std::get<long long>(Cell(0, "Size").Value), static_cast<long long>(stored.size()));
  // Modified is compared with the raw tick count of system_clock, so it must be at least the time
  // taken just before the save.
  EXPECT_GE(std::get<double>(Cell(0, "Modified").Value),
            static_cast<double>(before.time_since_epoch().count()));

  // A second save updates the same row.
  report.Template().SaveToDatabase();
  EXPECT_EQ(table.Rows.size(), 1u);

  // A second report with its format set to binary: after loading, the format is text because the
  // memo column decides it, and its text layout must equal the stored bytes exactly.
  TppReport other(nullptr);
  other.SetName("rptReport");
  other.Template().Assign(report.Template());
  other.Template().SetFormat(TppFormatType::ftBinary);
  other.Template().LoadFromDatabase();
  EXPECT_EQ(other.Template().Format(), TppFormatType::ftASCII);
  EXPECT_EQ(other.Template().LayoutBytes(TppFormatType::ftASCII), stored);
}

TEST_F(TemplateStoreTest, MissingReportFailsNamingItAndFiresNothing) {
  // The only row is named Other, so the lookup of the report's own name finds nothing.
  table.AddRow({{TppDataType::dtInteger, 1LL},
                Str("Other"),
                testing::Null(),
                testing::Null(),
                {TppDataType::dtMemo, std::string("object x: TppReport\nend\n")}});
  testing::BuildSampleReport(report);
  // The name is given in GBK bytes, and the error must repeat those same bytes.
  report.Template().DatabaseSettings().SetName(Utf8ToGbk("月报"));
  try {
    report.Template().LoadFromDatabase();
    FAIL();
  } catch (const ETemplateLoadError& e) {
    EXPECT_NE(e.Message().find(Utf8ToGbk("月报")), std::string::npos) << e.Message();
  }
  // Neither event fires when the report is not found.
  EXPECT_TRUE(log.Events.empty());
  // The six bands built by the sample report stay, so a failed lookup leaves the current layout
  // alone.
  EXPECT_EQ(report.BandCount(), 6);  // what was loaded before stays
}

TEST_F(TemplateStoreTest, UnreadableStoredTemplateFiresLoadEndThenFails) {
  table.AddRow({{TppDataType::dtInteger, 1LL},
                Str("Sales"),
                testing::Null(),
                testing::Null(),
                {TppDataType::dtMemo, std::string("object x: TppReport\n  Units = 7\nend\n")}});
  EXPECT_THROW(report.Template().LoadFromDatabase(), EReadError);
  // Load-end has already fired when the parse fails, and nothing else is logged.
  EXPECT_EQ(log.Events, (std::vector<std::string>{"load-end"}));
}

TEST_F(TemplateStoreTest, IncompleteSettingsAndPipelinesWithoutAStoreAreRefused) {
  // An empty TemplateField is refused with an EFilerError that names the setting.
  report.Template().DatabaseSettings().SetTemplateField("");
  try {
    report.Template().SaveToDatabase();
    FAIL();
  } catch (const EFilerError& e) {
    EXPECT_NE(e.Message().find("DatabaseSettings.TemplateField is not set"), std::string::npos);
  }
  report.Template().DatabaseSettings().SetTemplateField("Template");
  // A pipeline that has no store attached is refused, and the message names that pipeline.
  TppBDEPipeline unwired(nullptr);
  unwired.SetName("plUnwired");
  report.Template().DatabaseSettings().SetDataPipeline(&unwired);
  try {
    report.Template().LoadFromDatabase();
    FAIL();
  } catch (const EFilerError& e) {
    EXPECT_NE(e.Message().find("plUnwired"), std::string::npos);
  }
  // Neither refusal fires an event or writes to the store.
  EXPECT_TRUE(log.Events.empty());
  EXPECT_EQ(pipeline->Store().Writes, 0);
}

class BlobTemplateStoreTest : public TemplateStoreTest {
 protected:
  BlobTemplateStoreTest() : TemplateStoreTest(TppDataType::dtBLOB) {}
};

TEST_F(BlobTemplateStoreTest, BlobColumnHoldsTheChosenForm) {
  testing::BuildSampleReport(report);
  report.Template().SetFormat(TppFormatType::ftBinary);
  report.Template().SaveToDatabase();
  // With a blob column the binary format chosen on the report is kept.
  EXPECT_TRUE(IsBinaryTemplate(StoredTemplate(0)));

  log.ForceAscii = true;  // a save-start hook that asks for text
  report.Template().SaveToDatabase();
  // The hook's switch to text takes effect: the blob now starts with "object ".
  EXPECT_EQ(StoredTemplate(0).rfind("object ", 0), 0u);

  // Loading the text that the hook stored still works and sets the format back to binary, taken
  // from the column's type.
  report.Template().LoadFromDatabase();
  EXPECT_EQ(report.Template().Format(), TppFormatType::ftBinary);  // from the column's type
  EXPECT_EQ(report.BandCount(), 6);
}

class IntegerTemplateStoreTest : public TemplateStoreTest {
 protected:
  IntegerTemplateStoreTest() : TemplateStoreTest(TppDataType::dtInteger) {}
};

TEST_F(IntegerTemplateStoreTest, ColumnOfAnotherTypeIsRefusedBeforeAnythingHappens) {
  // A row whose Template cell is an integer, matching the column's declared type.
  table.AddRow({{TppDataType::dtInteger, 1LL},
                Str("Sales"),
                testing::Null(),
                testing::Null(),
                {TppDataType::dtInteger, 5LL}});
  // Save and load are both refused the same way.
  for (bool save : {true, false}) {
    SCOPED_TRACE(save);
    try {
      if (save) {
        report.Template().SaveToDatabase();
      } else {
        report.Template().LoadFromDatabase();
      }
      FAIL();
    } catch (const EFilerError& e) {
      // The message names the column and its type.
      EXPECT_NE(e.Message().find("Template field Template is of type INTEGER"), std::string::npos)
          << e.Message();
    }
  }
  // The type check happens before any event or store write.
  EXPECT_TRUE(log.Events.empty());
  EXPECT_EQ(pipeline->Store().Writes, 0);
}

}  // namespace
}  // namespace zorv
