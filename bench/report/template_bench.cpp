// SPDX-License-Identifier: Apache-2.0
// Text versus binary templates: writing a 200-component layout, parsing it into the template
// tree, and loading it into a report (parse and build); loading and writing layouts of 5,000 to
// 200,000 components, whose time must grow in step with the count. Then the same layout saved to
// and loaded from a SQLite report store (memo column for text, BLOB for binary), through a table
// holding range(0) other reports of the same size, or a live query of the one name.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/data_source.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"
#include "report/system_variable.h"
#include "report/template/template_binary_format.h"
#include "report/template/template_text_format.h"

namespace {

using namespace zorv;

// Measures the cost of writing, parsing and loading one report layout in the text and the binary
// form, first in memory and then through a SQLite report store. Build fills a report with bands
// and components, with kComponents as the default size. Template builds the 200-component layout
// once in both forms, and every parse, load and store benchmark reuses those bytes. TStoreFixture
// creates the store, fills it with range(0) other rows and saves its own report before any timing
// starts. Its destructor tears things down in an order that leaves no pointer to a freed pipeline
// or connection.
constexpr int kComponents = 200;

// Header labels, detail texts and cell lines, as a generated tabular layout has them.
void Build(TppReport& r, int components = kComponents) {
  r.SetName("rptReport");
  r.SetUnits(TppUnitType::utMillimeters);
  auto* title = new TppTitleBand(&r);
  title->SetReport(&r);
  title->SetHeight(20);
  auto* header = new TppHeaderBand(&r);
  header->SetReport(&r);
  header->SetHeight(10);
  auto* detail = new TppDetailBand(&r);
  detail->SetReport(&r);
  detail->SetHeight(10);
  auto* footer = new TppFooterBand(&r);
  footer->SetReport(&r);
  auto* caption = new TppLabel(&r);
  caption->SetName("tb_lbl_Title");
  caption->SetCaption("Sales by customer and month");
  caption->Font().SetSize(16);
  caption->SetBand(title);
  auto* page = new TppSystemVariable(&r);
  page->SetName("sysPage");
  page->SetVarType(TppVarType::vtPageNoDesc);
  page->SetBand(footer);
  // The title caption and the page variable count as the first two, and each pass adds four, so
  // the total is 2 + 4n, rounded up past components. For example, 200 gives 50 passes and 202
  // components, and 5000 gives 1250 passes and 5002. The bands are not counted.
  int made = 2;
  for (int i = 0; made < components; ++i) {
    // Columns repeat every 100 so that a large layout stays on a page.
    const float left = static_cast<float>(i % 100) * 12.5f;
    auto* label = new TppLabel(&r);
    // Names carry i rather than i % 100, so they stay unique after the columns wrap back to the
    // left edge.
    label->SetName("tb_lbl_Header" + std::to_string(i));
    label->SetCaption("Column " + std::to_string(i));
    label->SetLeft(left);
    label->SetTop(1);
    label->SetWidth(12.5f);
    label->SetBand(header);
    auto* text = new TppDBText(&r);
    text->SetName("tb_dbtext_Detail" + std::to_string(i));
    text->SetDataField("Field" + std::to_string(i));
    text->SetLeft(left);
    text->SetTop(1);
    text->SetWidth(12.5f);
    text->SetAlignment(TAlignment::taRightJustify);
    text->SetBand(detail);
    auto* line = new TppLine(&r);
    line->SetName("tb_line_detailL" + std::to_string(i));
    line->SetPosition(TppLinePosition::lpLeft);
    line->SetLeft(left);
    line->SetHeight(10);
    line->SetBand(detail);
    auto* top = new TppLine(&r);
    top->SetName("tb_line_headerL" + std::to_string(i));
    top->SetPosition(TppLinePosition::lpLeft);
    top->SetLeft(left);
    top->SetHeight(10);
    top->SetBand(header);
    made += 4;
  }
}

const std::string& Template(TppFormatType format) {
  // Built on the first call, as any function-local static is, and never freed, so the returned
  // references stay valid for the whole run. Both forms come from one report, so the text and
  // binary benchmarks read the same layout.
  static const auto* forms = [] {
    TppReport r(nullptr);
    Build(r);
    return new std::pair<std::string, std::string>(
        r.Template().LayoutBytes(TppFormatType::ftASCII),
        r.Template().LayoutBytes(TppFormatType::ftBinary));
  }();
  // Any format other than ftASCII gets the binary bytes.
  return format == TppFormatType::ftASCII ? forms->first : forms->second;
}

void Write(benchmark::State& state, TppFormatType format) {
  TppReport r(nullptr);
  Build(r);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = r.Template().LayoutBytes(format);
    // Kept from the last pass, since every pass writes the same unchanged report, so any pass's
    // size serves the byte rate below.
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["template_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void Parse(benchmark::State& state, TppFormatType format) {
  const std::string& bytes = Template(format);
  for (auto _ : state) {
    TTemplateNode tree =
        format == TppFormatType::ftASCII ? ParseTemplateText(bytes) : ParseTemplateBinary(bytes);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void Load(benchmark::State& state, TppFormatType format) {
  const std::string& bytes = Template(format);
  TppReport r(nullptr);
  // Named as Build names the report the bytes were written from. The same report is loaded into on
  // every pass.
  r.SetName("rptReport");
  for (auto _ : state) r.Template().LoadFromBytes(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// A layout of range(0) components in the text form, loaded into a report: the cost of naming
// and linking that many components, which must grow in step with their count.
void BM_LoadLargeText(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  std::string bytes;
  {
    TppReport source(nullptr);
    Build(source, components);
    bytes = source.Template().LayoutBytes(TppFormatType::ftASCII);
  }
  for (auto _ : state) {
    // A fresh report on each pass, so every load starts from an empty report, and its destruction
    // at the end of the pass is timed too.
    TppReport r(nullptr);
    r.SetName("rptReport");
    r.Template().LoadFromBytes(bytes);
    benchmark::DoNotOptimize(r.ComponentCount());
  }
  state.counters["template_bytes"] = static_cast<double>(bytes.size());
  // kIsIterationInvariantRate multiplies the count by the iterations and divides by the elapsed
  // time, giving components per second. This rate stays flat when the load time grows linearly
  // with the count.
  state.counters["components_per_s"] = benchmark::Counter(
      static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate);
}

// The same layouts written in the text form, straight from the components: export's share.
void BM_WriteLargeText(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  TppReport r(nullptr);
  Build(r, components);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = r.Template().LayoutBytes(TppFormatType::ftASCII);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["template_bytes"] = static_cast<double>(bytes);
  state.counters["components_per_s"] = benchmark::Counter(
      static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WriteText(benchmark::State& s) { Write(s, TppFormatType::ftASCII); }
void BM_WriteBinary(benchmark::State& s) { Write(s, TppFormatType::ftBinary); }
void BM_ParseText(benchmark::State& s) { Parse(s, TppFormatType::ftASCII); }
void BM_ParseBinary(benchmark::State& s) { Parse(s, TppFormatType::ftBinary); }
void BM_LoadText(benchmark::State& s) { Load(s, TppFormatType::ftASCII); }
void BM_LoadBinary(benchmark::State& s) { Load(s, TppFormatType::ftBinary); }

// A report store in a fresh SQLite file, and a report on it that has been saved once.
class TStoreFixture {
 public:
  TStoreFixture(TppFormatType format, bool live_query, int others) : report_(nullptr) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorv-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards tmpl holds the new folder's
    // path.
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    db_ = std::make_unique<TDatabase>(nullptr);
    // The queries and tables below reach this database through the name benchstore, not through
    // the file path.
    db_->SetDatabaseName("benchstore");
    db_->SetAliasName("sqlite:" + (dir_ / "store.db").string());
    db_->SetLoginPrompt(false);
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
    // The Template column's type follows the format: text for the memo parameter and blob for the
    // binary one.
    db_->Execute(std::string("create table rbItem (ItemId integer primary key, FolderId integer, "
                             "Name varchar(60), ItemType integer, Size integer, Modified "
                             "datetime, Deleted datetime, Template ") +
                 (format == TppFormatType::ftASCII ? "text" : "blob") + ")");
    const std::string& bytes = Template(format);
    // Filler rows are named Other i and never match Sales, so the fixture's own save is the only
    // row the report looks for. Each filler row holds the full layout, so the table grows by
    // range(0) layouts.
    for (int i = 0; i < others; ++i) {
      TQuery q(nullptr);
      q.SetDatabaseName("benchstore");
      q.SQL().Add("insert into rbItem (FolderId, Name, ItemType, Template) values (1, :n, 1, :t)");
      q.ParamByName("n").SetAsString("Other " + std::to_string(i));
      if (format == TppFormatType::ftASCII) {
        q.ParamByName("t").SetAsMemo(bytes);
      } else {
        q.ParamByName("t").SetAsBlob(bytes);
      }
      q.ExecSQL();
    }
    TDataSet* ds;
    // The live query selects only the Sales row, while the table path gives the pipeline every row
    // of rbItem.
    if (live_query) {
      auto* q = new TQuery(owner_.get());
      q->SetRequestLive(true);
      q->SQL().Add("select * from rbItem where Name = :Name");
      q->ParamByName("Name").SetAsString("Sales");
      ds = q;
    } else {
      auto* t = new TTable(owner_.get());
      t->SetTableName("rbItem");
      ds = t;
    }
    ds->SetDatabaseName("benchstore");
    auto* source = new TDataSource(owner_.get());
    source->SetDataSet(ds);
    auto* pipeline = new TppBDEPipeline(owner_.get());
    pipeline->SetName("plItem");
    pipeline->SetDataSource(source);
    Build(report_);
    // The report's format must match the column type chosen above.
    report_.Template().SetFormat(format);
    TppTemplateDatabaseSettings& s = report_.Template().DatabaseSettings();
    s.SetDataPipeline(pipeline);
    s.SetNameField("Name");
    s.SetTemplateField("Template");
    s.SetName("Sales");
    // This save happens before any benchmark loop, so StoreLoad finds a Sales row from its first
    // pass.
    report_.Template().SaveToDatabase();
  }
  ~TStoreFixture() {
    // The pipeline belongs to owner_, which is freed next, while report_ is a member destroyed
    // after this body. Detaching first leaves the report no pointer to the freed pipeline.
    report_.Template().DatabaseSettings().SetDataPipeline(nullptr);
    // The datasets go before the database they use, and connections are dropped before the folder
    // holding store.db is removed.
    owner_.reset();
    db_.reset();
    Session().DropConnections();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TppReport& Report() { return report_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<TDatabase> db_;
  // Owns the dataset, data source and pipeline that the constructor makes.
  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
  TppReport report_;
};

void StoreSave(benchmark::State& state, TppFormatType format, bool live_query) {
  TStoreFixture store(format, live_query, static_cast<int>(state.range(0)));
  for (auto _ : state) store.Report().Template().SaveToDatabase();
  // Each pass writes the 200-component layout that Build gives report_ by default, which is the
  // same bytes Template returns.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Template(format).size()));
}

void StoreLoad(benchmark::State& state, TppFormatType format, bool live_query) {
  TStoreFixture store(format, live_query, static_cast<int>(state.range(0)));
  for (auto _ : state) store.Report().Template().LoadFromDatabase();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Template(format).size()));
}

void BM_StoreSaveText(benchmark::State& s) { StoreSave(s, TppFormatType::ftASCII, false); }
void BM_StoreSaveBinary(benchmark::State& s) { StoreSave(s, TppFormatType::ftBinary, false); }
void BM_StoreLoadText(benchmark::State& s) { StoreLoad(s, TppFormatType::ftASCII, false); }
void BM_StoreLoadBinary(benchmark::State& s) { StoreLoad(s, TppFormatType::ftBinary, false); }
void BM_StoreSaveTextLiveQuery(benchmark::State& s) { StoreSave(s, TppFormatType::ftASCII, true); }
void BM_StoreLoadTextLiveQuery(benchmark::State& s) { StoreLoad(s, TppFormatType::ftASCII, true); }

BENCHMARK(BM_WriteText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMicrosecond);
// The sizes span a factor of 40, so linear growth shows as a steady components_per_s across the
// three runs.
BENCHMARK(BM_LoadLargeText)->Arg(5000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLargeText)->Arg(5000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
// The Arg is the number of other rows in rbItem: 0 for an empty store and 100 for a filled one.
BENCHMARK(BM_StoreSaveText)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSaveBinary)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreLoadText)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreLoadBinary)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
// The live query is measured only in the text form and only with 100 other rows.
BENCHMARK(BM_StoreSaveTextLiveQuery)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreLoadTextLiveQuery)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
