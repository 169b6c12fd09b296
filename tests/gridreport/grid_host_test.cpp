// SPDX-License-Identifier: Apache-2.0
// Grid printing and the standard load as a host uses them: the module loaded with dlopen, a
// grid over a real SQLite table, the preview written to a PDF and read back with pdftotext, and
// a scripted user in the designer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "core/method.h"
#include "data/data_source.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "data/session.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/design/designer_form.h"
#include "report/detail_band.h"
#include "report/devices/preview_form.h"
#include "report/label.h"
#include "report/report.h"
#include "support/module_support.h"
#include "support/tool_support.h"
#include "ui/db_grid.h"
#include "ui/scripted_ui_driver.h"
#include "zorv/manager_properties.h"
#include "zorv/module_api.h"

namespace zorv {
namespace {

using namespace zorv::testing;
using api::TManagerProperties;
using api::TZorvApi;

const TZorvApi& Api() { return TestModuleApi(); }

// The senders the host's print-end handler was called with.
struct TPrintEndLog {
  std::vector<TObject*> Senders;
  static void PrintEnd(void* log, TObject* sender) {
    static_cast<TPrintEndLog*>(log)->Senders.push_back(sender);
  }
};

void Ignore(void*, TObject*) {}

// Runs the std::function<void()> a method pointer's data half points to.
void CallAction(void* action, TObject*) { (*static_cast<std::function<void()>*>(action))(); }

// A report store (folder 1 "Reports") and a table of orders in one SQLite file; the host's grid
// over the orders, read on a connection of the host's own; the manager object set up on the
// store.
class GridHostTest : public EngineTest {
 protected:
  static constexpr int kRows = 60;

  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CreateStoreTables();
    Exec("insert into rbFolder (Name, ParentId) values ('Reports', 0)");
    Exec(
        "create table orders (id integer primary key, customer varchar(40), city varchar(40), "
        "amount integer)");
    TQuery insert(nullptr);
    insert.SetDatabaseName("testdb");
    insert.SQL().Add("insert into orders values (:I, :C, :T, :A)");
    db_->StartTransaction();
    for (int n = 1; n <= kRows; ++n) {
      insert.ParamByName("I").SetAsInteger(n);
      insert.ParamByName("C").SetAsString(Customer(n));
      insert.ParamByName("T").SetAsString(Format("City%02d", n % 7));
      insert.ParamByName("A").SetAsInteger(n * 100);
      insert.ExecSQL();
    }
    db_->Commit();

    host_ = std::make_unique<TComponent>(nullptr);
    auto* query = new TQuery(host_.get());
    query->SetDatabaseName("testdb");
    query->SQL().Add("select * from orders order by id");
    query->Open();
    auto* source = new TDataSource(host_.get());
    source->SetDataSet(query);
    grid_ = new TDBGrid(host_.get());
    grid_->SetDataSource(source);
    AddColumn(*grid_, "id", "编号", 40);
    AddColumn(*grid_, "customer", "客户", 120);
    AddColumn(*grid_, "city", "城市", 80);
    AddColumn(*grid_, "amount", "金额", 60);
    title_font_.SetSize(14);
    request_.OnPrintEnd = MakeMethod(&TPrintEndLog::PrintEnd, &print_end_);
    request_.Grid = grid_;
    request_.ColumnList = &list_;
    request_.ColumnFont = &column_font_;
    request_.TitleFont = &title_font_;
    request_.SummaryFont = &summary_font_;
    title_ = Gbk("订单清单 Orders");
    summary_ = Gbk("共 60 行");
    request_.Title = title_.c_str();
    request_.Summary = summary_.c_str();

    driver_ = new TScriptedUiDriver();
    Application().SetUiDriver(std::unique_ptr<TUiDriver>(driver_));
    Application().SetPreviewOutput({Pdf(), "", 96});
    Api().Init();
    Api().Setup(0, Target().c_str(), "", "");
  }

  void TearDown() override {
    Api().End();
    Application().SetUiDriver(nullptr);
    Application().SetPreviewOutput({});
    host_.reset();
    EngineTest::TearDown();
  }

  // Platform text; every fifth customer has a Chinese name.
  static std::string Customer(int n) {
    return n % 5 == 0 ? Gbk("客户") + std::to_string(n) : "Customer" + std::to_string(n);
  }
  static void AddColumn(TDBGrid& grid, const char* field, const char* caption_utf8, int width) {
    TColumn* c = grid.Columns().Add();
    c->SetFieldName(field);
    c->Title().SetCaption(Gbk(caption_utf8));
    c->SetWidth(width);
  }
  std::string Pdf() const { return dir_ / "preview.pdf"; }

  // Prints the request; the text of the preview written, or "" when none was.
  std::string Print() {
    std::filesystem::remove(Pdf());
    Api().PrintDBGrid_A(&request_);
    if (!std::filesystem::exists(Pdf())) return {};
    return RunTool("pdftotext -layout " + Quote(Pdf()) + " -");
  }

  TManagerProperties Manager() const { return TManagerProperties(Api().GetReport()); }
  // The manager object's connection to the store, once a command has made it.
  TDatabase* StoreConnection() const { return Session().FindDatabase(Target()); }

  // Written by a host's handler while a command runs, on the manager object's connection.
  void WriteInsideTheCommand() {
    TQuery q(nullptr);
    q.SetDatabaseName(Target());
    q.SQL().Add("insert into rbFolder (Name, ParentId) values ('Scratch', 0)");
    q.ExecSQL();
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : driver_->Messages()) texts.push_back(m.Text);
    return texts;
  }

  std::unique_ptr<TComponent> host_;
  TDBGrid* grid_ = nullptr;
  TStringList list_;
  TFont column_font_, title_font_, summary_font_;
  std::string title_, summary_;
  TGridPrintRequest request_;
  TPrintEndLog print_end_;
  TTempDir dir_{"zorv-grid"};
  TScriptedUiDriver* driver_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Sqlite, GridHostTest, ::testing::Values(TEngine::Sqlite), EngineName);

TEST_P(GridHostTest, PrintsEveryRowOfTheGridInThePreviewAndRollsBack) {
  // The first print makes the manager's connection; the second runs inside its transaction.
  ASSERT_NE(Print(), "");
  EXPECT_EQ(list_.Lines(), (std::vector<std::string>{"0", "1", "2", "3"}));
  TppReport* report = Manager().ReportObj();
  EXPECT_EQ(print_end_.Senders, std::vector<TObject*>{report});

  TWindowState state = TWindowState::wsNormal;
  TppZoomSettingType zoom = TppZoomSettingType::zsWholePage;
  bool in_transaction = false;
  driver_->OnShow(kPreviewWindow, [&](TForm& form) {
    auto& preview = static_cast<TppPreviewForm&>(form);
    state = preview.WindowState();
    zoom = preview.Viewer().ZoomSetting();
    in_transaction = StoreConnection() != nullptr && StoreConnection()->InTransaction();
    WriteInsideTheCommand();
    preview.RunUnattended();
  });
  const std::string text = Print();
  EXPECT_EQ(state, TWindowState::wsMaximized);
  EXPECT_EQ(zoom, TppZoomSettingType::zs100Percent);
  EXPECT_TRUE(in_transaction);
  EXPECT_FALSE(StoreConnection()->InTransaction());
  EXPECT_EQ(Count("select count(*) from rbFolder where Name = 'Scratch'"), 0);

  EXPECT_NE(text.find("订单清单 Orders"), std::string::npos);
  const size_t header = text.find("编号");
  ASSERT_NE(header, std::string::npos);
  EXPECT_LT(header, text.find("客户"));
  EXPECT_LT(text.find("客户"), text.find("城市"));
  EXPECT_LT(text.find("城市"), text.find("金额"));
  size_t at = header;
  for (int n = 1; n <= kRows; ++n) {
    SCOPED_TRACE(n);
    const size_t found = text.find(GbkToUtf8(Customer(n)) + " ", at);
    ASSERT_NE(found, std::string::npos) << "row missing or out of order";
    const std::string line = text.substr(found, text.find('\n', found) - found);
    EXPECT_NE(line.find(Format("City%02d", n % 7)), std::string::npos) << line;
    EXPECT_NE(line.find(std::to_string(n * 100)), std::string::npos) << line;
    at = found;
  }
  EXPECT_GT(text.find("共 60 行"), at);
  EXPECT_EQ(print_end_.Senders.size(), 2u);
  std::string mode;
  Api().GetPrintMode(mode);
  EXPECT_EQ(mode, "Screen");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(GridHostTest, PrintsTheListedColumnsOnly) {
  struct TCase {
    std::vector<std::string> List;
    std::vector<const char*> Shown, Hidden;  // headers, UTF-8
  };
  const TCase cases[] = {
      {{"3", "1"}, {"金额", "客户"}, {"编号", "城市"}},
      {{"2"}, {"城市"}, {"编号", "客户", "金额"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Shown[0]);
    list_.Clear();
    for (const std::string& e : c.List) list_.Add(e);
    const std::string text = Print();
    size_t at = 0;
    for (const char* shown : c.Shown) {
      const size_t found = text.find(shown);
      EXPECT_NE(found, std::string::npos) << shown;
      EXPECT_GE(found, at) << shown;
      at = found;
    }
    for (const char* hidden : c.Hidden) EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
  }
  // City only: no customer's name is printed.
  EXPECT_EQ(Print().find("Customer1 "), std::string::npos);
  EXPECT_EQ(list_.Lines(), std::vector<std::string>{"2"});
}

// A request that cannot be printed ends the call with its error after the rollback: no preview,
// the report keeps the table it had, the host's callback is not called.
TEST_P(GridHostTest, ABadRequestEndsTheCallAfterTheRollbackWithNoPreview) {
  ASSERT_NE(Print(), "");
  const std::string before = Manager().ReportObj()->Template().LayoutBytes(TppFormatType::ftASCII);
  print_end_.Senders.clear();

  struct TCase {
    std::vector<std::string> List;
    int Widths;
    std::string Message;
  };
  const TCase cases[] = {
      {{"0", "x"}, 40, "'x' is not a valid integer value"},
      {{"4"}, 40, "Grid column index out of bounds (4)"},
      {{}, 0, "are 0 pixels wide in all"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    list_.Clear();
    for (const std::string& e : c.List) list_.Add(e);
    for (int i = 0; i < grid_->Columns().Count(); ++i)
      grid_->Columns().Items(i)->SetWidth(c.Widths);
    std::filesystem::remove(Pdf());
    try {
      Api().PrintDBGrid_A(&request_);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    EXPECT_FALSE(StoreConnection()->InTransaction());
    EXPECT_EQ(Manager().ReportObj()->Template().LayoutBytes(TppFormatType::ftASCII), before);
  }
  EXPECT_TRUE(print_end_.Senders.empty());
  EXPECT_EQ(driver_->ShownWindows(), std::vector<std::string>{kPreviewWindow});  // the first
}

// Fails in the transaction of a second print: the previous table's pipeline is freed, the new
// one serves the preview, and nothing of the first grid is left.
TEST_P(GridHostTest, ASecondPrintOfAnotherGridRebuildsTheTable) {
  ASSERT_NE(Print(), "");
  TDBGrid other(nullptr);
  other.SetDataSource(grid_->DataSource());
  AddColumn(other, "city", "城市", 50);
  request_.Grid = &other;
  list_.Clear();
  const std::string text = Print();
  EXPECT_NE(text.find("City01"), std::string::npos);
  EXPECT_EQ(text.find("编号"), std::string::npos);
  EXPECT_EQ(text.find("Customer1 "), std::string::npos);
  TppReport* report = Manager().ReportObj();
  EXPECT_EQ(report->FindComponent("tb_dbtext_Detail1"), nullptr);
  EXPECT_NE(report->FindComponent("tb_dbtext_Detail0"), nullptr);
}

// A report with a data view over the orders, a title and an empty detail band; or without
// the detail band.
std::string FormLayout(const std::string& database, bool with_detail) {
  TComponent owner(nullptr);
  auto* report = new TppReport(&owner);
  auto* view = new TdaQueryDataView(&report->DataModule());
  view->SetName("dvOrders");
  view->Pipeline().SetName("plOrders");
  view->SQL().SetDatabaseName(database);
  view->SQL().AddTable("orders", "o");
  view->SQL().AddField("o", "id");
  view->SQL().AddField("o", "customer");
  view->SQL().AddField("o", "city");
  report->SetDataPipeline(&view->Pipeline());
  auto* title = new TppTitleBand(report);
  title->SetReport(report);
  auto* label = new TppLabel(report);
  label->SetName("lblTitle");
  label->SetCaption("Order form");
  label->SetBand(title);
  if (with_detail) {
    auto* detail = new TppDetailBand(report);
    detail->SetReport(report);
    detail->SetHeight(0.3f);
  }
  return report->Template().LayoutBytes(TppFormatType::ftASCII);
}

class StdLoadHostTest : public GridHostTest {
 protected:
  void SetUp() override {
    GridHostTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // An open cursor of the host's would keep SQLite from committing what the load saves.
    grid_->DataSource()->DataSet()->Close();
    Store("OrderForm", FormLayout(Target(), true));
    Store("TitleOnly", FormLayout(Target(), false));
    form_grid_ = new TDBGrid(host_.get());
    AddColumn(*form_grid_, "id", "编号", 40);
    AddColumn(*form_grid_, "customer", "客户", 120);
    AddColumn(*form_grid_, "city", "城市", 80);
    on_loaded_ = MakeMethod(Api().Std_AfterLoad, form_grid_);
  }

  void Store(const std::string& name, const std::string& layout) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().SetText(
        "insert into rbItem (FolderId, Name, ItemType, Size, Template) values (1, :N, 1, :S, :T)");
    q.ParamByName("N").SetAsString(name);
    q.ParamByName("S").SetAsInteger(static_cast<int>(layout.size()));
    q.ParamByName("T").SetAsMemo(layout);
    q.ExecSQL();
  }
  std::string Stored(const std::string& name) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().SetText("select Template from rbItem where Name = :N");
    q.ParamByName("N").SetAsString(name);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("Template").AsString();
  }

  // The texts of the designed report's detail band: field, left, width (micrometres).
  struct TText {
    std::string Field;
    TMicrons Left, Width;
    bool OwnPipeline;
    friend bool operator==(const TText&, const TText&) = default;
  };
  static std::vector<TText> DetailTexts(TppReport& report) {
    std::vector<TText> texts;
    TppBand* detail = report.FindBand(TppDetailBand::StaticClass());
    for (int i = 0; detail != nullptr && i < detail->ObjectCount(); ++i) {
      auto* t = ObjectAs<TppDBText>(detail->Objects(i));
      if (t == nullptr) continue;
      texts.push_back({t->DataField(), t->LeftMicrons(), t->WidthMicrons(),
                       t->DataPipeline() != nullptr && t->DataPipeline() == report.DataPipeline()});
      EXPECT_EQ(t->Name(), "");
      EXPECT_GE(t->Font().Color(), 0);
      EXPECT_LE(t->Font().Color(), 9999);
    }
    return texts;
  }
  static std::vector<TText> ThreeTexts() {
    return {{"id", 0, 5000, true}, {"customer", 30000, 10000, true}, {"city", 60000, 15000, true}};
  }

  TDBGrid* form_grid_ = nullptr;
  TNotifyEvent on_loaded_;
};

INSTANTIATE_TEST_SUITE_P(Sqlite, StdLoadHostTest, ::testing::Values(TEngine::Sqlite), EngineName);

TEST_P(StdLoadHostTest, LaysTheGridIntoTheDesignerAndSavesNothingWithoutSaveBack) {
  const std::string before = Stored("OrderForm");
  Manager().SetAfterRptLoad(MakeMethod(&Ignore, nullptr));
  std::vector<TText> seen;
  bool in_transaction = true;
  driver_->OnShow(kDesignerWindow, [&](TForm& form) {
    TppReport& report = static_cast<TppDesignerForm&>(form).Report();
    seen = DetailTexts(report);
    EXPECT_EQ(report.Units(), TppUnitType::utMillimeters);
    in_transaction = StoreConnection()->InTransaction();
    // Called again within the same load, the handler adds nothing.
    Api().Std_AfterLoad(form_grid_, &report);
  });
  Api().Std_Load("OrderForm", 1, false, on_loaded_);
  EXPECT_EQ(seen, ThreeTexts());
  EXPECT_FALSE(in_transaction);
  EXPECT_EQ(DetailTexts(*Manager().ReportObj()).size(), 3u);
  EXPECT_EQ(Stored("OrderForm"), before);
  EXPECT_FALSE(Manager().AfterRptLoad());
  EXPECT_TRUE(Messages().empty());

  // Without a load in progress the handler changes nothing.
  Api().Std_AfterLoad(form_grid_, nullptr);
  EXPECT_EQ(DetailTexts(*Manager().ReportObj()).size(), 3u);
}

TEST_P(StdLoadHostTest, SaveBackCommitsTheLaidOutReportOnlyWhenItLoaded) {
  bool in_transaction = false;
  driver_->OnShow(kDesignerWindow,
                  [&](TForm&) { in_transaction = StoreConnection()->InTransaction(); });
  Api().Std_Load("OrderForm", 1, true, on_loaded_);
  EXPECT_TRUE(in_transaction);
  EXPECT_FALSE(StoreConnection()->InTransaction());
  // Committed: the test's own connection reads the saved layout back.
  const std::string saved = Stored("OrderForm");
  TComponent owner(nullptr);
  TppReport reread(&owner);
  reread.Template().LoadFromBytes(saved);
  EXPECT_EQ(DetailTexts(reread), ThreeTexts());
  EXPECT_EQ(reread.Units(), TppUnitType::utMillimeters);
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

  // A report the store does not hold loads nothing, so nothing is written: not the layout still
  // in the report over the report it came from, nor a row of the missing name.
  const long long items = Count("select count(*) from rbItem");
  Api().Std_Load("Nowhere", 1, true, on_loaded_);
  EXPECT_EQ(Stored("OrderForm"), saved);
  EXPECT_EQ(Count("select count(*) from rbItem"), items);
  EXPECT_FALSE(StoreConnection()->InTransaction());
  EXPECT_FALSE(Manager().AfterRptLoad());
}

TEST_P(StdLoadHostTest, AFailingSaveIsRolledBackAndShownButNotRaised) {
  const std::string before = Stored("OrderForm");
  db_->Execute(
      "create trigger store_locked before update on rbItem begin select raise(abort, 'the store "
      "is locked for maintenance'); end");
  driver_->OnShow(kDesignerWindow, [&](TForm&) { WriteInsideTheCommand(); });
  Manager().SetAfterRptLoad(MakeMethod(&Ignore, nullptr));
  EXPECT_NO_THROW(Api().Std_Load("OrderForm", 1, true, on_loaded_));
  EXPECT_EQ(Stored("OrderForm"), before);
  EXPECT_EQ(Count("select count(*) from rbFolder where Name = 'Scratch'"), 0);
  EXPECT_FALSE(StoreConnection()->InTransaction());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].find("The report was not saved: "), 0u) << Messages()[0];
  EXPECT_NE(Messages()[0].find("the store is locked for maintenance"), std::string::npos);
  EXPECT_FALSE(Manager().AfterRptLoad());
}

TEST_P(StdLoadHostTest, AMissingDetailBandOrGridIsToldAndTheLoadIsConsumed) {
  Api().Std_Load("TitleOnly", 1, false, on_loaded_);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Can not find detail band"});
  // The load's turn is used up: a later call of the handler does nothing, not even tell.
  Api().Std_AfterLoad(form_grid_, nullptr);
  EXPECT_EQ(Messages().size(), 1u);

  // A handler pair without a grid fails inside the load, which shows it; nothing is laid in.
  Api().Std_Load("OrderForm", 1, false, MakeMethod(Api().Std_AfterLoad, nullptr));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], "No grid was given to lay into the loaded report");
  EXPECT_TRUE(DetailTexts(*Manager().ReportObj()).empty());
  // That load's turn is used up too: a later call does not lay the grid into this report.
  Api().Std_AfterLoad(form_grid_, nullptr);
  EXPECT_TRUE(DetailTexts(*Manager().ReportObj()).empty());
}

// A handler that drops the manager object's connection and fails: the load shows the failure,
// the rollback finds no connection, says so once and leaves the call.
TEST_P(StdLoadHostTest, ARollbackThatFailsIsToldOnce) {
  std::function<void()> act = [this] {
    SetPropValue(Manager().Object(), "DatabaseName", TValue(std::string("gone")));
    throw Exception("The handler failed");
  };
  EXPECT_THROW(Api().Std_Load("OrderForm", 1, true, MakeMethod(&CallAction, &act)), Exception);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The handler failed", "Can not Rollback"}));
  EXPECT_FALSE(Manager().AfterRptLoad());
}

}  // namespace
}  // namespace zorv
