// SPDX-License-Identifier: Apache-2.0
// The module as a host uses it: loaded with dlopen, driven through its exports only, over a
// real report store on SQLite and on PostgreSQL. A scripted UI driver plays the user; the
// previews are real PDFs read back with pdftotext.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/method.h"
#include "data/database.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "data/session.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/design/designer.h"
#include "report/design/designer_form.h"
#include "report/design/explorer_form.h"
#include "report/detail_band.h"
#include "report/devices/preview_form.h"
#include "report/label.h"
#include "report/report.h"
#include "support/module_support.h"
#include "support/tool_support.h"
#include "ui/scripted_ui_driver.h"
#include "zorv/manager_properties.h"
#include "zorv/module_api.h"

namespace zorv {
namespace {

using namespace zorv::testing;
using api::TManagerProperties;
using api::TZorvApi;

const TZorvApi& Api() { return TestModuleApi(); }

// What the host's handlers saw, in order.
struct THostLog {
  std::vector<std::string> Calls;
  static void LoadEndPreview(void* log, TObject*) {
    static_cast<THostLog*>(log)->Calls.push_back("OnLoadEnd_Preview");
  }
  static void AfterRptLoad(void* log, TObject*) {
    static_cast<THostLog*>(log)->Calls.push_back("AfterRptLoad");
  }
  static void PrintEnd(void* log, TObject*) {
    static_cast<THostLog*>(log)->Calls.push_back("PrintEnd");
  }
};

// Runs the std::function<void()> a method pointer's data half points to.
void CallAction(void* action, TObject*) { (*static_cast<std::function<void()>*>(action))(); }

// A store with two folders and three reports: "Customers" (folder 1; a query data view with
// its own WHERE and ORDER BY), "Labels" (folder 1; no data) and "Elsewhere" (folder 2).
class ManagerHostTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CreateStoreTables();
    Exec("insert into rbFolder (Name, ParentId) values ('Reports', 0)");
    Exec("insert into rbFolder (Name, ParentId) values ('Other', 0)");
    Exec(
        "create table customers (cust_no integer primary key, name varchar(40), city "
        "varchar(40), active integer)");
    Exec("insert into customers values (1, 'Alpha', 'Beijing', 1)");
    Exec("insert into customers values (2, 'Bravo', 'Shanghai', 1)");
    Exec("insert into customers values (3, 'Charlie', 'Beijing', 0)");
    Exec("insert into customers values (7, 'Delta', 'Shenzhen', 1)");
    StoreReport(1, "Customers", CustomersLayout());
    StoreReport(1, "Labels", LabelsLayout("Only labels"));
    StoreReport(2, "Elsewhere", LabelsLayout("In the other folder"));

    driver_ = new TScriptedUiDriver();
    Application().SetUiDriver(std::unique_ptr<TUiDriver>(driver_));
    Application().SetPreviewOutput({dir_temp_ / "preview.pdf", "", 96});
    Api().Init();
    Configure();
  }

  void TearDown() override {
    Api().End();
    Application().SetUiDriver(nullptr);
    Application().SetPreviewOutput({});
    EngineTest::TearDown();
  }

  // The database name the manager object works with.
  std::string StoreName() const { return Target(); }

  void Configure() {
    Api().Setup(42, StoreName().c_str(), IsPg() ? PgEnv()->User.c_str() : "",
                IsPg() ? PgEnv()->Password.c_str() : "");
    Api().SetEvent_PrintEnd(MakeMethod(&THostLog::PrintEnd, &log_));
  }

  TManagerProperties Manager() const { return TManagerProperties(Api().GetReport()); }

  std::string CustomersLayout() const {
    TComponent owner(nullptr);
    auto* report = new TppReport(&owner);
    report->SetUnits(TppUnitType::utMillimeters);
    auto* view = new TdaQueryDataView(&report->DataModule());
    view->SetName("dvCustomers");
    view->Pipeline().SetName("plCustomers");
    TdaSQL& sql = view->SQL();
    sql.SetDatabaseName(StoreName());
    sql.AddTable("customers", "c");
    sql.AddField("c", "name");
    sql.AddField("c", "city");
    sql.AddCriteria("c", "active", TdaCriteriaOperator::coEqual, {"1"});
    sql.AddOrder("c", "name");
    report->SetDataPipeline(&view->Pipeline());
    AddTitle(*report, "Customer list");
    auto* detail = new TppDetailBand(report);
    detail->SetReport(report);
    detail->SetHeight(6);
    auto* text = new TppDBText(report);
    text->SetName("txtName");
    text->SetBand(detail);
    text->SetWidth(60);
    text->SetHeight(5);
    text->SetDataPipeline(&view->Pipeline());
    text->SetDataField("name");
    return report->Template().LayoutBytes(TppFormatType::ftASCII);
  }

  static void AddTitle(TppReport& report, const char* caption) {
    auto* title = new TppTitleBand(&report);
    title->SetReport(&report);
    title->SetHeight(10);
    auto* label = new TppLabel(&report);
    label->SetName("lblTitle");
    label->SetBand(title);
    label->SetWidth(100);
    label->SetHeight(6);
    label->SetCaption(caption);
  }

  static std::string LabelsLayout(const char* caption) {
    TComponent owner(nullptr);
    auto* report = new TppReport(&owner);
    report->SetUnits(TppUnitType::utMillimeters);
    AddTitle(*report, caption);
    return report->Template().LayoutBytes(TppFormatType::ftASCII);
  }

  void StoreReport(int folder, const std::string& name, const std::string& layout) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().SetText(
        "insert into rbItem (FolderId, Name, ItemType, Size, Template) values (:F, :N, 1, :S, :T)");
    q.ParamByName("F").SetAsInteger(folder);
    q.ParamByName("N").SetAsString(name);
    q.ParamByName("S").SetAsInteger(static_cast<int>(layout.size()));
    q.ParamByName("T").SetAsMemo(layout);
    q.ExecSQL();
  }

  // The stored layout of a report, read on the test's own connection.
  std::string StoredLayout(const std::string& name) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().SetText("select Template from rbItem where Name = :N");
    q.ParamByName("N").SetAsString(name);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("Template").AsString();
  }

  // Previews and returns the text of the pages written, or "" when none were.
  std::string Preview(const char* name, int folder, const char* condition) {
    std::filesystem::remove(dir_temp_ / "preview.pdf");
    Api().PreviewReport(name, folder, condition);
    if (!std::filesystem::exists(dir_temp_ / "preview.pdf")) return {};
    return RunTool("pdftotext -layout " + Quote(dir_temp_ / "preview.pdf") + " -");
  }

  static std::string PrintMode() {
    std::string mode = "unset";
    Api().GetPrintMode(mode);
    return mode;
  }

  // A row written on the manager object's own connection, as a host's handler would while a
  // command runs; and whether it is in the store for the test's connection.
  void WriteInsideTheCommand(const std::string& folder) {
    TQuery q(nullptr);
    q.SetDatabaseName(StoreName());
    q.SQL().Add("insert into rbFolder (Name, ParentId) values (:N, 0)");
    q.ParamByName("N").SetAsString(folder);
    q.ExecSQL();
  }
  bool Kept(const std::string& folder) {
    return Count("select count(*) from rbFolder where Name = '" + folder + "'") == 1;
  }
  TDatabase* StoreConnection() const { return Session().FindDatabase(StoreName()); }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : driver_->Messages()) texts.push_back(m.Text);
    return texts;
  }

  TTempDir dir_temp_{"zorv-manager"};
  TScriptedUiDriver* driver_ = nullptr;
  THostLog log_;
};

INSTANTIATE_TEST_SUITE_P(Engines, ManagerHostTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(ManagerHostTest, PreviewShowsOnlyTheRowsTheMergedConditionSelects) {
  TManagerProperties m = Manager();
  m.SetOnLoadEnd_Preview(MakeMethod(&THostLog::LoadEndPreview, &log_));
  m.SetAfterRptLoad(MakeMethod(&THostLog::AfterRptLoad, &log_));
  EXPECT_EQ(PrintMode(), "Screen");

  std::string all = Preview("Customers", 1, "");
  EXPECT_NE(all.find("Customer list"), std::string::npos);
  for (const char* name : {"Alpha", "Bravo", "Delta"}) EXPECT_NE(all.find(name), std::string::npos);
  EXPECT_EQ(all.find("Charlie"), std::string::npos);  // the report's own WHERE
  EXPECT_LT(all.find("Alpha"), all.find("Bravo"));    // and its ORDER BY
  EXPECT_EQ(log_.Calls,
            (std::vector<std::string>{"OnLoadEnd_Preview", "AfterRptLoad", "PrintEnd"}));

  // Both conditions hold; an OR in the host's stays inside its own parentheses.
  std::string some = Preview("Customers", 1, "c.cust_no = 7 or c.cust_no = 3");
  EXPECT_NE(some.find("Delta"), std::string::npos);
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
    EXPECT_EQ(some.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(m.LastAndSql(), "c.cust_no = 7 or c.cust_no = 3");
  EXPECT_EQ(PrintMode(), "Screen");
  EXPECT_TRUE(driver_->Messages().empty());

  // A report without a data view shows as it is; its window opens maximised at 100 %.
  driver_->OnShow(kPreviewWindow, [](TForm& form) {
    auto& preview = static_cast<TppPreviewForm&>(form);
    EXPECT_EQ(preview.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(preview.Viewer().ZoomSetting(), TppZoomSettingType::zs100Percent);
    preview.RunUnattended();
  });
  EXPECT_NE(Preview("Labels", 1, "c.cust_no = 7").find("Only labels"), std::string::npos);
  EXPECT_EQ(driver_->PendingActions(kPreviewWindow), 0);

  // Without a print-end handler the next load leaves AfterPrint empty.
  log_.Calls.clear();
  Api().SetEvent_PrintEnd(TNotifyEvent{});
  Preview("Labels", 1, "");
  EXPECT_FALSE(m.ReportObj()->AfterPrint());
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"OnLoadEnd_Preview", "AfterRptLoad"}));
}

TEST_P(ManagerHostTest, ANameOnlyInAnotherFolderShowsNothingAndCommits) {
  EXPECT_EQ(Preview("Elsewhere", 1, ""), "");  // makes the manager object's connection
  ASSERT_FALSE(StoreConnection()->InTransaction());
  // A transaction the host began on that connection is joined, and committed at the end.
  for (const char* name : {"Elsewhere", "Nowhere"}) {
    SCOPED_TRACE(name);
    StoreConnection()->StartTransaction();
    WriteInsideTheCommand(name);
    EXPECT_EQ(Preview(name, 1, ""), "");
    EXPECT_FALSE(StoreConnection()->InTransaction());
    EXPECT_TRUE(Kept(name));
  }
  EXPECT_TRUE(driver_->Messages().empty());
  EXPECT_TRUE(driver_->ShownWindows().empty());
  EXPECT_EQ(Manager().DatabaseName(), StoreName());  // not rebuilt
}

// The transaction of each command, seen through a row a host's handler writes while the
// command runs and then fails: with an Exception, which the operation shows and ends, or with
// anything else, which reaches the command's frame. Preview, explore, design and layout work
// in a transaction, commit what the operation did and roll back what failed past it; print
// and direct print open none, so the row stays whatever happens.
TEST_P(ManagerHostTest, EachCommandKeepsOrDropsWhatItsHandlerWrote) {
  enum TCommand { kPreview, kExplore, kDesign, kLayout, kPrint, kDirect };
  const struct {
    TCommand Command;
    const char* Name;
    bool Transaction;
  } commands[] = {{kPreview, "preview", true}, {kExplore, "explore", true},
                  {kDesign, "design", true},   {kLayout, "layout", true},
                  {kPrint, "print", false},    {kDirect, "direct print", false}};
  for (const auto& c : commands) {
    for (bool platform : {true, false}) {
      const std::string folder = std::string(c.Name) + (platform ? " shown" : " raised");
      SCOPED_TRACE(folder);
      bool in_transaction = false;
      std::function<void()> act = [&] {
        in_transaction = StoreConnection()->InTransaction();
        WriteInsideTheCommand(folder);
        if (platform) throw Exception("The handler failed");
        throw std::runtime_error("not the platform's failure");
      };
      Manager().SetAfterRptLoad(MakeMethod(&CallAction, &act));
      if (c.Command == kExplore) driver_->OnShow(kExplorerWindow, [&act](TForm&) { act(); });
      const bool reaches_host = !platform && (c.Command == kLayout || c.Command == kPrint);
      try {
        if (c.Command == kPreview) Api().PreviewReport("Labels", 1, "");
        if (c.Command == kExplore) Api().ExploreReport();
        if (c.Command == kDesign) Api().DesignReport("Labels", 1, "");
        if (c.Command == kLayout) Api().LayoutReport("Labels", 1, "");
        if (c.Command == kPrint) Api().PrintReport("Labels", 1, "");
        if (c.Command == kDirect) Api().DirectPrintReport("Labels", 1, "");
        EXPECT_FALSE(reaches_host) << "the failure did not reach the host";
      } catch (const std::runtime_error&) {
        EXPECT_TRUE(reaches_host) << "the failure reached the host";
      }
      EXPECT_EQ(in_transaction, c.Transaction);
      EXPECT_EQ(Kept(folder), platform || !c.Transaction);
      if (StoreConnection() != nullptr) {
        EXPECT_FALSE(StoreConnection()->InTransaction());
      }
      if (Manager().DatabaseName().empty()) Configure();  // rebuilt
    }
  }
}

TEST_P(ManagerHostTest, AFailingOpenDatabaseRebuildsTheManagerObject) {
  // Preview, explore and design rebuild silently; layout and print show the message too.
  const struct {
    const char* Command;
    bool Shows;
  } cases[] = {{"preview", false}, {"explore", false}, {"design", false},
               {"direct", false},  {"layout", true},   {"print", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    const size_t shown_before = driver_->Messages().size();
    Manager().SetLastAndSql("kept until the rebuild");
    Manager().SetItemTblName("no_such_items");  // the next OpenDatabase fails
    const std::string command = c.Command;
    if (command == "preview") Api().PreviewReport("Customers", 1, "");
    if (command == "explore") Api().ExploreReport();
    if (command == "design") Api().DesignReport("Customers", 1, "");
    if (command == "direct") Api().DirectPrintReport("Customers", 1, "");
    if (command == "layout") Api().LayoutReport("Customers", 1, "");
    if (command == "print") Api().PrintReport("Customers", 1, "");
    // A fresh object with the defaults: the host's settings are gone.
    EXPECT_EQ(Manager().DatabaseName(), "");
    EXPECT_EQ(Manager().ItemTblName(), "rbItem");
    EXPECT_EQ(Manager().LastAndSql(), "");
    ASSERT_EQ(driver_->Messages().size(), shown_before + (c.Shows ? 1u : 0u));
    if (c.Shows) {
      EXPECT_NE(driver_->Messages().back().Text.find("no_such_items"), std::string::npos);
    }
    Configure();
  }
}

TEST_P(ManagerHostTest, ASaveIsCommittedAtOnceAndAFailureRollsBackOnlyWhatCameAfter) {
  // A user saves; the command's transaction holds no lock and has nothing to commit after
  // it, while another connection already reads the saved layout. Work written after the save
  // is still the command's, and the failure that follows rolls back only that.
  driver_->OnShow(kDesignerWindow, [this](TForm& form) {
    auto& designer = static_cast<TppDesignerForm&>(form);
    ObjectAs<TppLabel>(designer.Report().FindComponent("lblTitle"))->SetCaption("Saved edit");
    designer.Save();
    EXPECT_TRUE(StoreConnection()->InTransaction());
    EXPECT_FALSE(StoreConnection()->TransactionBegun());
    auto other = NewConnection("other");
    TQuery q(nullptr);
    q.SetDatabaseName("other");
    q.SQL().Add("select Template from rbItem where Name = 'Labels'");
    q.Open();
    EXPECT_NE(q.FieldByName("Template").AsString().find("Saved edit"), std::string::npos);
    q.Close();
    WriteInsideTheCommand("Written after the save");
    EXPECT_TRUE(StoreConnection()->TransactionBegun());
    throw std::runtime_error("the window went away");
  });
  Api().DesignReport("Labels", 1, "");
  EXPECT_NE(StoredLayout("Labels").find("Saved edit"), std::string::npos);
  EXPECT_FALSE(Kept("Written after the save"));
  EXPECT_EQ(Manager().DatabaseName(), StoreName());  // the failure ended in the command

  // A user who saves and closes: committed, in the text form.
  driver_->OnShow(kDesignerWindow, [](TForm& form) {
    auto& designer = static_cast<TppDesignerForm&>(form);
    EXPECT_TRUE(designer.tshData().TabVisible());
    ObjectAs<TppLabel>(designer.Report().FindComponent("lblTitle"))->SetCaption("Kept edit");
    designer.Save();
  });
  Api().DesignReport("Labels", 1, "");
  const std::string after = StoredLayout("Labels");
  EXPECT_NE(after.find("Kept edit"), std::string::npos);
  EXPECT_EQ(after.rfind("object", 0), 0u);  // the text form
  EXPECT_NE(Preview("Labels", 1, "").find("Kept edit"), std::string::npos);
}

TEST_P(ManagerHostTest, ALayoutFailureTheExplorerDoesNotHandleReachesTheHost) {
  // Rolled back, not rebuilt, and passed on; an Exception is shown and the command goes on.
  driver_->OnShow(kDesignerWindow, [this](TForm&) {
    WriteInsideTheCommand("Written by the layout");
    throw std::runtime_error("not ours");
  });
  EXPECT_THROW(Api().LayoutReport("Labels", 1, ""), std::runtime_error);
  EXPECT_FALSE(StoreConnection()->InTransaction());
  EXPECT_FALSE(Kept("Written by the layout"));
  EXPECT_EQ(Manager().DatabaseName(), StoreName());
  driver_->OnShow(kDesignerWindow, [](TForm&) { throw Exception("The user's failure"); });
  Api().LayoutReport("Labels", 1, "");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The user's failure"});
  EXPECT_EQ(Manager().DatabaseName(), StoreName());
}

TEST_P(ManagerHostTest, LayoutHidesTheDataAndCodeWorkspacesUntilTheNextDesign) {
  std::vector<std::string> seen;
  auto inspect = [&seen](TForm& form) {
    auto& designer = static_cast<TppDesignerForm&>(form);
    seen.push_back(std::string(designer.tshData().TabVisible() ? "data " : "") +
                   (designer.Designer().RAPInterface().Empty() ? "" : "code ") +
                   (designer.ReportTabsShown() ? "tabs" : ""));
  };
  driver_->OnShow(kDesignerWindow, inspect);
  Api().LayoutReport("Customers", 1, "");
  driver_->OnShow(kDesignerWindow, inspect);
  Api().DesignReport("Customers", 1, "");
  driver_->OnShow(kDesignerWindow, inspect);
  Api().LayoutReport("Customers", 1, "");
  EXPECT_EQ(seen, (std::vector<std::string>{"", "data code tabs", "tabs"}));
  EXPECT_TRUE(driver_->Messages().empty());
}

TEST_P(ManagerHostTest, ExploreKeepsTheConditionAndListsEveryReport) {
  Preview("Customers", 1, "c.cust_no = 7");
  // The preview narrowed the item query to its report; the explorer sees all of them.
  std::vector<std::string> listed;
  driver_->OnShow(kExplorerWindow, [&listed](TForm& form) {
    auto& explorer = static_cast<TppExplorerForm&>(form);
    for (int folder : {1, 2}) {
      for (const TppExplorerItem& item : explorer.Items(folder)) listed.push_back(item.Name);
    }
  });
  Api().ExploreReport();
  EXPECT_EQ(listed, (std::vector<std::string>{"Customers", "Labels", "Elsewhere"}));
  EXPECT_EQ(Manager().LastAndSql(), "c.cust_no = 7");
}

// A store whose template column is a BLOB: the explorer would save a layout it loaded from
// there in the binary form, but design and layout save the text form.
TEST_P(ManagerHostTest, DesignAndLayoutSaveTheTextFormIntoABlobColumn) {
  Exec("create table blob_items (ItemId " + AutoKey() +
       ", FolderId integer, Name varchar(60), ItemType integer, Size integer, Modified " +
       StampType() + ", Deleted " + StampType() + ", Template " + BlobType() + ")");
  {
    const std::string layout = [] {
      TComponent owner(nullptr);
      auto* report = new TppReport(&owner);
      AddTitle(*report, "Binary stored");
      return report->Template().LayoutBytes(TppFormatType::ftBinary);
    }();
    ASSERT_NE(layout.rfind("object", 0), 0u);
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().SetText(
        "insert into blob_items (FolderId, Name, ItemType, Size, Template) values (1, 'Form', 1, "
        ":S, :T)");
    q.ParamByName("S").SetAsInteger(static_cast<int>(layout.size()));
    q.ParamByName("T").SetAsBlob(layout);
    q.ExecSQL();
  }
  auto stored = [] {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().SetText("select Template from blob_items where Name = 'Form'");
    q.Open();
    return q.FieldByName("Template").AsBlob();
  };
  const struct {
    const char* Command;
    const char* Caption;
  } cases[] = {{"design", "Saved by design"}, {"layout", "Saved by layout"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    // A fresh manager object each time: the save hook, once placed, stays on the report.
    Api().End();
    Api().Init();
    Configure();
    Manager().SetItemTblName("blob_items");
    driver_->OnShow(kDesignerWindow, [&c](TForm& form) {
      auto& designer = static_cast<TppDesignerForm&>(form);
      ObjectAs<TppLabel>(designer.Report().FindComponent("lblTitle"))->SetCaption(c.Caption);
      designer.Save();
    });
    if (std::string(c.Command) == "design") {
      Api().DesignReport("Form", 1, "");
    } else {
      Api().LayoutReport("Form", 1, "");
    }
    const std::string saved = stored();
    EXPECT_EQ(saved.rfind("object", 0), 0u) << "not the text form";
    EXPECT_NE(saved.find(c.Caption), std::string::npos);
  }
  EXPECT_TRUE(driver_->Messages().empty()) << ::testing::PrintToString(MessageTexts());
}

// A login only the server checks.
class ManagerLoginTest : public ManagerHostTest {};

INSTANTIATE_TEST_SUITE_P(Engines, ManagerLoginTest, ::testing::Values(TEngine::Postgres),
                         EngineName);

TEST_P(ManagerLoginTest, AWrongPasswordGivenToSetupFailsAtTheNextCommand) {
  const std::string wrong = "Wr0ng-Secret-4711";
  Api().Setup(1, StoreName().c_str(), PgEnv()->User.c_str(), wrong.c_str());
  EXPECT_EQ(StoreConnection(), nullptr);  // nothing connected yet
  EXPECT_TRUE(driver_->Messages().empty());

  Api().LayoutReport("Labels", 1, "");  // refused login: rebuilt, and told
  ASSERT_EQ(driver_->Messages().size(), 1u);
  const std::string shown = driver_->Messages()[0].Text;
  EXPECT_NE(shown.find("password authentication failed"), std::string::npos) << shown;
  EXPECT_NE(shown.find(StoreName()), std::string::npos) << shown;
  EXPECT_EQ(shown.find(wrong), std::string::npos) << shown;
  EXPECT_EQ(Manager().DatabaseName(), "");
}

TEST_P(ManagerHostTest, AConditionThatBreaksTheQueryIsShownAndNothingPrints) {
  EXPECT_EQ(Preview("Customers", 1, "no_such_column = 1"), "");
  ASSERT_EQ(driver_->Messages().size(), 1u);
  EXPECT_NE(driver_->Messages()[0].Text.find("no_such_column"), std::string::npos);
  EXPECT_EQ(Manager().DatabaseName(), StoreName());  // shown by the operation: no rebuild
}

class ManagerPrintTest : public ManagerHostTest {
 protected:
  void SetUp() override {
    TTestPrinter printer;
    ZORV_REQUIRE_CUPS(printer);
    printer_ = printer.Name;
    out_ = printer.OutFolder;
    ManagerHostTest::SetUp();
  }

  std::set<std::string> Outputs(const std::string& prefix) const {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(out_)) {
      if (e.path().filename().string().starts_with(prefix)) found.insert(e.path());
    }
    return found;
  }

  // Waits until the back end wrote a file whose name begins with prefix that was not there.
  bool WaitForNewOutput(const std::set<std::string>& before, const std::string& prefix,
                        int tenths = 300) const {
    for (int i = 0; i < tenths; ++i) {
      for (const std::string& f : Outputs(prefix)) {
        if (!before.contains(f)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string out_;
  std::string printer_;
};

INSTANTIATE_TEST_SUITE_P(Engines, ManagerPrintTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(ManagerPrintTest, PrintAndDirectPrintReachThePrinter) {
  // A report of its own name, set to the test printer, so parallel runs do not mix outputs.
  const std::string name = "Direct" + std::to_string(getpid()) + (IsPg() ? "pg" : "lite");
  {
    TComponent owner(nullptr);
    auto* report = new TppReport(&owner);
    report->PrinterSetup().SetPrinterName(printer_);
    AddTitle(*report, "Printed page");
    StoreReport(1, name, report->Template().LayoutBytes(TppFormatType::ftASCII));
  }
  auto before = Outputs(name);
  Api().DirectPrintReport(name.c_str(), 1, "");
  EXPECT_EQ(PrintMode(), "Printer");
  EXPECT_TRUE(WaitForNewOutput(before, name));
  EXPECT_EQ(log_.Calls, std::vector<std::string>{"PrintEnd"});
  EXPECT_TRUE(driver_->Messages().empty());

  // Print: the print dialog, accepted as it stands.
  Preview("Labels", 1, "");
  EXPECT_EQ(PrintMode(), "Screen");
  Api().PrintReport(name.c_str(), 1, "");
  EXPECT_EQ(PrintMode(), "Printer");
  EXPECT_EQ(driver_->ShownWindows().back(), kPrintDialogWindow);

  // A direct print whose load fails prints nothing (not the report loaded before) and says so.
  // Its job would carry the name asked for.
  before = Outputs("Nowhere");
  log_.Calls.clear();
  Api().DirectPrintReport("Nowhere", 1, "");
  ASSERT_EQ(driver_->Messages().size(), 1u);
  EXPECT_NE(driver_->Messages()[0].Text.find("Nowhere"), std::string::npos);
  EXPECT_FALSE(WaitForNewOutput(before, "Nowhere", 10));
  EXPECT_TRUE(log_.Calls.empty());
}

TEST(ManagerLifecycleTest, InitEndAndGetReport) {
  const TZorvApi& api = Api();
  EXPECT_EQ(api.GetReport(), nullptr);
  api.End();  // nothing to free
  std::string mode = "unset";
  api.GetPrintMode(mode);  // no manager: the variable keeps its value
  EXPECT_EQ(mode, "unset");
  EXPECT_EQ(api.PreviewReport("x", 1, ""), 0);

  api.Init();
  TComponent* first = api.GetReport();
  ASSERT_NE(first, nullptr);
  TManagerProperties(first).SetLastAndSql("a = 1");
  api.Init();  // the same object, settings kept
  EXPECT_EQ(api.GetReport(), first);
  EXPECT_EQ(TManagerProperties(first).LastAndSql(), "a = 1");
  api.GetPrintMode(mode);
  EXPECT_EQ(mode, "Screen");
  api.End();
  api.End();
  EXPECT_EQ(api.GetReport(), nullptr);
  api.Init();
  EXPECT_EQ(TManagerProperties(api.GetReport()).LastAndSql(), "");
  EXPECT_EQ(TManagerProperties(api.GetReport()).FolderTblName(), "rbFolder");
  api.End();
}

// What the manager object's destruction runs (here the free notification a host's component
// asked of the report) finds no manager object: the reference is emptied before the freeing.
TEST(ManagerLifecycleTest, EndEmptiesTheReferenceBeforeItFreesTheObject) {
  struct TWatcher : TComponent {
    TWatcher() : TComponent(nullptr) {}
    std::vector<TComponent*> Seen;
    void Notification(TComponent*, TOperation operation) override {
      if (operation == TOperation::opRemove) Seen.push_back(Api().GetReport());
    }
  } watcher;
  Api().Init();
  TManagerProperties(Api().GetReport()).ReportObj()->FreeNotification(&watcher);
  Api().End();
  EXPECT_EQ(watcher.Seen, std::vector<TComponent*>{nullptr});
}

TEST(ManagerLifecycleTest, TheModuleExportsItsInterfaceAndNothingElse) {
  std::string table = RunTool("nm -D --defined-only " + Quote(TestModulePath()));
  std::set<std::string> exported;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    exported.insert(line.substr(line.rfind(' ') + 1));
  }
  std::set<std::string> expected(std::begin(api::kExportNames), std::end(api::kExportNames));
  EXPECT_EQ(exported, expected);
}

}  // namespace
}  // namespace zorv
