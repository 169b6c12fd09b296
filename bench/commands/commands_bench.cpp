// SPDX-License-Identifier: Apache-2.0
// The whole road of a preview request, through the module's export as a host calls it: connect
// and open the store tables, find and load the stored report, merge the host's condition into
// its generated query, run it and lay out every page into a PDF. Over a SQLite store whose
// customer table holds the benchmark's row count; prints rows per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/component.h"
#include "data/database.h"
#include "data/query.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/report.h"
#include "ui/ui_driver.h"
#include "zorv/module_api.h"

namespace zorv {
namespace {

// The module is opened and its exports resolved on the first call only; the function-local static
// hands every later caller the same table, so Init, Setup, PreviewReport and End all go through
// one loaded copy of libZorvMgr.so.
const api::TZorvApi& Api() {
  static const api::TZorvApi api =
      api::TZorvApi::Resolve(api::OpenModule(api::ModulePath(ZORV_BIN_DIR "/libZorvMgr.so")));
  return api;
}

// Builds the stored report in memory and returns its layout text: a query data view over customers
// (alias c) with four fields, the condition active = 1 and order by cust_no, plus a detail band
// with one data-bound text per field.
std::string CustomerListLayout(const std::string& database) {
  TComponent owner(nullptr);
  auto* report = new TppReport(&owner);
  report->SetUnits(TppUnitType::utMillimeters);
  auto* view = new TdaQueryDataView(&report->DataModule());
  view->SetName("dvCustomers");
  view->Pipeline().SetName("plCustomers");
  TdaSQL& sql = view->SQL();
  sql.SetDatabaseName(database);
  sql.AddTable("customers", "c");
  const char* const fields[] = {"cust_no", "name", "city", "phone"};
  for (const char* f : fields) sql.AddField("c", f);
  // Every customer TStore inserts has active = 1, so this condition keeps all of them and the row
  // count stays the benchmark's argument.
  sql.AddCriteria("c", "active", TdaCriteriaOperator::coEqual, {"1"});
  sql.AddOrder("c", "cust_no");
  report->SetDataPipeline(&view->Pipeline());
  auto* detail = new TppDetailBand(report);
  detail->SetReport(report);
  // Units were set to millimetres above, so the band is 6 mm high and the texts 5 mm high and 40
  // mm wide.
  detail->SetHeight(6);
  float left = 0;
  for (const char* f : fields) {
    auto* text = new TppDBText(report);
    text->SetName(std::string("txt_") + f);
    text->SetBand(detail);
    text->SetLeft(left);
    text->SetWidth(40);
    text->SetHeight(5);
    text->SetDataPipeline(&view->Pipeline());
    text->SetDataField(f);
    // Texts step 45 mm apart: lefts 0, 45, 90 and 135 mm for cust_no, name, city and phone.
    left += 45;
  }
  // The layout is taken as ASCII text while the report and its owner still exist; TStore stores it
  // in the Template column of rbItem.
  return report->Template().LayoutBytes(TppFormatType::ftASCII);
}

// A report store with one report over `rows` active customers, in a folder of its own.
class TStore {
 public:
  // The order matters: the folder must exist before the store file is created, and the customers
  // table before the layout is built against name_, because the layout's SQL names that database.
  explicit TStore(int rows) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorv-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer in place and returns that same buffer.
    folder_ = mkdtemp(pattern.data());
    name_ = "sqlite:" + (folder_ / "store.db").string();
    TDatabase db(nullptr);
    db.SetDatabaseName("bench_store");
    db.SetAliasName(name_);
    db.Params().Add("CREATE=TRUE");
    db.Open();
    db.Execute(
        "create table rbFolder (FolderId integer primary key, Name varchar(60), "
        "ParentId integer)");
    db.Execute(
        "create table rbItem (ItemId integer primary key, FolderId integer, Name "
        "varchar(60), ItemType integer, Size integer, Modified datetime, Deleted "
        "datetime, Template text)");
    db.Execute("create table rbTable (TableName varchar(60), TableAlias varchar(60))");
    db.Execute("create table rbField (TableName varchar(60), FieldName varchar(60))");
    // As the first row of an integer primary key, this folder gets FolderId 1, which the rbItem
    // insert below refers to.
    db.Execute("insert into rbFolder (Name, ParentId) values ('Bench', 0)");
    db.Execute(
        "create table customers (cust_no integer primary key, name varchar(40), city "
        "varchar(40), phone varchar(20), active integer)");
    // The recursive CTE yields 1..rows; for example, with rows = 1000, cust_no runs 1..1000 and
    // city cycles through 'City 0'..'City 49'.
    db.Execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
               std::to_string(rows) +
               ") insert into customers select i, 'Customer ' || i, 'City ' || (i % 50), "
               "'555-' || i, 1 from n");
    TQuery q(nullptr);
    q.SetDatabaseName("bench_store");
    // The layout is bound as the :T parameter instead of being spliced into the SQL text, so
    // quotes inside it need no escaping.
    q.SQL().SetText(
        "insert into rbItem (FolderId, Name, ItemType, Template) values (1, 'Customers', 1, :T)");
    q.ParamByName("T").SetAsMemo(CustomerListLayout(name_));
    q.ExecSQL();
  }
  // Removing the folder takes the store database and the preview PDF with it.
  ~TStore() { std::filesystem::remove_all(folder_); }
  const std::string& Name() const { return name_; }
  std::string Pdf() const { return (folder_ / "preview.pdf").string(); }

 private:
  std::filesystem::path folder_;
  std::string name_;
};

// Store, UI driver, preview output, Init and Setup all happen before the timed loop, so each
// iteration measures only one PreviewReport call.
void BM_PreviewThroughTheExport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TStore store(rows);
  Application().SetUiDriver(std::make_unique<THeadlessUiDriver>(false));
  Application().SetPreviewOutput({store.Pdf(), "", 96});
  Api().Init();
  Api().Setup(0, store.Name().c_str(), "", "");
  for (auto _ : state) {
    // The condition uses the layout's alias c and matches every cust_no from 1 up, so each preview
    // reads all rows.
    Api().PreviewReport("Customers", 1, "c.cust_no > 0");
  }
  Api().End();
  Application().SetPreviewOutput({});
  // Checked only after End, once the previews have had their chance to write the file.
  if (!std::filesystem::exists(store.Pdf())) state.SkipWithError("no preview was written");
  state.SetItemsProcessed(state.iterations() * rows);
  // With kIsIterationInvariantRate, rows is multiplied by the iteration count and divided by the
  // elapsed time, which gives rows per second.
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PreviewThroughTheExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorv

// Supplies main, which parses the benchmark flags and runs BM_PreviewThroughTheExport.
BENCHMARK_MAIN();
