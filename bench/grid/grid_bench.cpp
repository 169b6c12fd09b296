// SPDX-License-Identifier: Apache-2.0
// A host's grid of 10,000 rows and 8 columns over a SQLite table, printed through
// ZorvUser_PrintDBGrid_A as a host calls it: the module loaded with dlopen, the generated table
// previewed by the headless driver into a PDF; and, alternating with it, a plain loop reading
// the same rows with sqlite3 and drawing the same framed table on as many pages with cairo and
// pango. Prints rows per second of each (best of three), their ratio, pages and the PDF's size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/font.h"
#include "core/gbk.h"
#include "core/strings.h"
#include "data/data_source.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"
#include "render/units.h"
#include "support/bench_process.h"
#include "support/raw_pdf_table.h"
#include "ui/db_grid.h"
#include "ui/ui_driver.h"
#include "zorv/module_api.h"

namespace zorv {
namespace {

constexpr int kColumns = 8;
const char* const kFields[kColumns] = {"id",  "customer", "city",   "ordered",
                                       "qty", "price",    "amount", "note"};
const char* const kCaptions[kColumns] = {"编号", "客户", "城市", "日期",
                                         "数量", "单价", "金额", "备注"};
constexpr int kWidths[kColumns] = {40, 140, 90, 80, 50, 60, 80, 100};
constexpr int kColumnFontSize = 9, kTitleFontSize = 16;

// The generated table's geometry, in points: the paper's default margins, the table 180 mm
// wide, rows 10 mm high with their text 1 mm below the row's top, lines 0.75 pt wide.
constexpr double kPt = 72 / 25.4;  // points a millimetre
constexpr double kMargin = 6.35 * kPt, kTableWidth = 180 * kPt, kRowHeight = 10 * kPt;
constexpr double kTextDrop = 1 * kPt, kLineWeight = 0.75;
constexpr double kPageWidth = 210 * kPt, kPageHeight = 297 * kPt;

std::string Folder() {
  static const std::string folder = bench::MakeScratchFolder("grid");
  return folder;
}

const api::TZorvApi& Api() {
  static const api::TZorvApi api =
      api::TZorvApi::Resolve(api::OpenModule(api::ModulePath(ZORV_BIN_DIR "/libZorvMgr.so")));
  return api;
}

// One SQLite file with the report store's tables and the orders, on a connection named "host".
std::unique_ptr<TDatabase> MakeDatabase(const std::string& path, int rows) {
  auto db = std::make_unique<TDatabase>(nullptr);
  db->SetDatabaseName("host");
  db->SetAliasName("sqlite:" + path);
  db->SetLoginPrompt(false);
  db->Params().Add("CREATE=TRUE");
  db->Open();
  db->Execute(
      "create table rbFolder (FolderId integer primary key, Name varchar(60), ParentId "
      "integer)");
  db->Execute(
      "create table rbItem (ItemId integer primary key, FolderId integer, Name "
      "varchar(60), ItemType integer, Size integer, Modified datetime, Deleted datetime, "
      "Template text)");
  db->Execute("create table rbTable (TableName varchar(60), TableAlias varchar(60))");
  db->Execute("create table rbField (TableName varchar(60), FieldName varchar(60))");
  db->Execute(
      "create table orders (id integer primary key, customer text, city text, ordered "
      "text, qty integer, price real, amount real, note text)");
  TQuery insert(nullptr);
  insert.SetDatabaseName("host");
  insert.SQL().Add("insert into orders values (:I, :C, :T, :D, :Q, :P, :A, :N)");
  const std::string cities[] = {Utf8ToGbk("北京"), "Shanghai", Utf8ToGbk("广州"), "Chengdu"};
  db->StartTransaction();
  for (int row = 1; row <= rows; ++row) {
    insert.ParamByName("I").SetAsInteger(row);
    insert.ParamByName("C").SetAsString(Format("Customer %05d ", (row * 7919) % 100000) +
                                        Utf8ToGbk("客户"));
    insert.ParamByName("T").SetAsString(cities[row % 4]);
    insert.ParamByName("D").SetAsString(Format("2026-%02d-%02d", row % 12 + 1, row % 28 + 1));
    insert.ParamByName("Q").SetAsInteger(row % 1000);
    insert.ParamByName("P").SetAsFloat(row % 97 + 0.5);
    insert.ParamByName("A").SetAsFloat((row % 1000) * (row % 97 + 0.5));
    insert.ParamByName("N").SetAsString(row % 3 == 0 ? "urgent" : "");
    insert.ExecSQL();
  }
  db->Commit();
  return db;
}

// The page count pdfinfo reads from a PDF, or -1.
int PdfPages(const std::string& pdf) {
  FILE* pipe = popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return -1;
  char line[512];
  int pages = -1;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  }
  pclose(pipe);
  return pages;
}

// The plain loop: the title centred on the first page in a band four of its lines high, then a
// heading row and framed detail rows on each page, the summary at the right after the last.
void RawGrid(const std::string& database, const std::string& pdf, const std::string& title,
             const std::string& summary) {
  bench::TRawPdfTable table(pdf, kPageWidth, kPageHeight, kColumnFontSize);
  cairo_t* cr = table.Cairo();
  std::vector<double> edges{kMargin};
  for (int c = 0; c < kColumns; ++c) edges.push_back(edges.back() + kWidths[c]);
  const double scale = kTableWidth / (edges.back() - kMargin);
  for (double& x : edges) x = kMargin + (x - kMargin) * scale;

  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "select * from orders order by id", -1, &select, nullptr) !=
          SQLITE_OK) {
    std::abort();
  }
  // The title in its own size, measured as the engine measures a label.
  PangoLayout* big = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans");
  pango_font_description_set_size(desc, kTitleFontSize * PANGO_SCALE);
  pango_layout_set_font_description(big, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(big, title.c_str(), -1);
  int title_width = 0, title_height = 0;
  pango_layout_get_size(big, &title_width, &title_height);
  const double line = static_cast<double>(title_height) / PANGO_SCALE;
  cairo_move_to(cr, kMargin + (200 * kPt - static_cast<double>(title_width) / PANGO_SCALE) / 2,
                kMargin + 2 * line);
  pango_cairo_show_layout(cr, big);

  double top = kMargin + 4 * line;
  const double bottom = kPageHeight - kMargin;
  bool heading = true;
  while (sqlite3_step(select) == SQLITE_ROW) {
    if (top + kRowHeight > bottom) {
      table.ShowPage();
      top = kMargin;
      heading = true;
    }
    if (heading) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      for (size_t c = 0; c < kColumns; ++c) {
        table.Cell(kCaptions[c], edges[c], edges[c + 1] - edges[c], render::THAlign::Left,
                   top + kTextDrop);
      }
      table.Frame(edges, top, kRowHeight, true, kLineWeight);
      top += kRowHeight;
      heading = false;
    }
    for (size_t c = 0; c < kColumns; ++c) {
      const auto* text =
          reinterpret_cast<const char*>(sqlite3_column_text(select, static_cast<int>(c)));
      table.Cell(text != nullptr ? text : "", edges[c], edges[c + 1] - edges[c],
                 render::THAlign::Left, top + kTextDrop);
    }
    table.Frame(edges, top, kRowHeight, true, kLineWeight);
    top += kRowHeight;
  }
  table.Cell(summary, kMargin, 200 * kPt, render::THAlign::Right, top + kTextDrop);
  g_object_unref(big);
  sqlite3_finalize(select);
  sqlite3_close(db);
}

template <class F>
double Seconds(F&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PrintGridToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string database = Folder() + "/grid" + std::to_string(rows) + ".db";
  std::filesystem::remove(database);
  std::unique_ptr<TDatabase> db = MakeDatabase(database, rows);

  TComponent host(nullptr);
  auto* query = new TQuery(&host);
  query->SetDatabaseName("host");
  query->SQL().Add("select * from orders order by id");
  auto* source = new TDataSource(&host);
  source->SetDataSet(query);
  auto* grid = new TDBGrid(&host);
  grid->SetDataSource(source);
  for (int c = 0; c < kColumns; ++c) {
    TColumn* column = grid->Columns().Add();
    column->SetFieldName(kFields[c]);
    column->Title().SetCaption(Utf8ToGbk(kCaptions[c]));
    column->SetWidth(kWidths[c]);
  }
  TStringList list;
  TFont column_font, title_font, summary_font;
  column_font.SetSize(9);
  title_font.SetSize(16);
  const std::string title = Utf8ToGbk("订单清单");
  const std::string summary = Format("%d rows", rows);
  TGridPrintRequest request;
  request.Grid = grid;
  request.ColumnList = &list;
  request.ColumnFont = &column_font;
  request.TitleFont = &title_font;
  request.SummaryFont = &summary_font;
  request.Title = title.c_str();
  request.Summary = summary.c_str();

  const std::string pdf = Folder() + "/grid.pdf";
  Application().SetUiDriver(std::make_unique<THeadlessUiDriver>(false));
  Application().SetPreviewOutput({pdf, "", 96});
  Api().Init();
  Api().Setup(0, ("sqlite:" + database).c_str(), "", "");

  // Engine and plain loop alternate, so that load from elsewhere falls on both alike.
  const std::string raw_pdf = Folder() + "/raw.pdf";
  double best = 1e30, raw = 1e30;
  for (auto _ : state) {
    best = std::min(best, Seconds([&] { Api().PrintDBGrid_A(&request); }));
    raw = std::min(
        raw, Seconds([&] { RawGrid(database, raw_pdf, GbkToUtf8(title), GbkToUtf8(summary)); }));
  }
  Api().End();
  Application().SetPreviewOutput({});
  db.reset();
  Session().DropConnections();

  state.counters["rows/s"] = rows / best;
  state.counters["best_s"] = best;
  state.counters["raw_rows/s"] = rows / raw;
  state.counters["engine/raw"] = best / raw;
  state.counters["pages"] = PdfPages(pdf);
  state.counters["raw_pages"] = PdfPages(raw_pdf);
  state.counters["pdf_KiB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024;
}
BENCHMARK(BM_PrintGridToPdf)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
