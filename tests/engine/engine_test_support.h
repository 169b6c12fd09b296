// SPDX-License-Identifier: Apache-2.0
// Helpers for the page engine's tests: a SQLite file of orders behind a pipeline, a tabular
// report over it in the shape the grid printing generates (title, framed header and detail
// cells, summary, footer), a temporary folder and poppler's tools.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "data/data_source.h"
#include "data/database.h"
#include "data/query.h"
#include "data/session.h"
#include "render/page.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"
#include "report/system_variable.h"
#include "report/variable.h"
#include "support/tool_support.h"
#include "ui/ui_driver.h"

namespace zorv::testing {

// Reads the page count from pdfinfo's output: atoi starts just past the six characters of "Pages:"
// and skips the spaces after it. If the label is missing, for example because the tool printed
// nothing, the result is -1.
inline int PdfPageCount(const std::string& pdf) {
  std::string info = RunTool("pdfinfo " + Quote(pdf));
  size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

inline std::string PdfText(const std::string& pdf, int page = 0) {
  // A page above 0 limits the text to that one page with -f and -l. A page of 0 or below leaves
  // the range empty, so the whole document is read.
  std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  // "-" as the output file makes pdftotext write the text to standard output instead of to a file.
  return RunTool("pdftotext -layout" + range + " " + Quote(pdf) + " -");
}

// A SQLite file with a table of orders: id, customer (every 7th one Chinese), city, amount,
// qty, ordered (a date). Rows are numbered from 1; RowCustomer(n) is the customer of row n.
class OrdersDb {
 public:
  // Row 15, for example, is inserted as (15, 'Customer 15', 'City 2', 150.25, 15, '2024-04-16').
  // Months stay within 1..12 and days within 1..28, so every date exists. With rows of 0 the table
  // is created empty.
  OrdersDb(const TTempDir& dir, int rows, const std::string& name = "enginedb") : name_(name) {
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName(name);
    db_->SetAliasName("sqlite:" + dir / (name + ".db"));
    db_->SetLoginPrompt(false);
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
    db_->Execute(
        "create table orders (id integer primary key, customer text, city text, amount real, "
        "qty integer, ordered date)");
    // All inserts are wrapped in one transaction and committed together.
    db_->StartTransaction();
    for (int n = 1; n <= rows; ++n) {
      db_->Execute(
          Format("insert into orders values (%d, '%s', 'City %d', %d.25, %d, "
                 "'2024-%02d-%02d')",
                 n, RowCustomer(n).c_str(), n % 13, n * 10, n % 100, n % 12 + 1, n % 28 + 1));
    }
    db_->Commit();
  }
  ~OrdersDb() {
    db_.reset();
    Session().DropConnections();
  }
  const std::string& Name() const { return name_; }

  // Platform text (GBK).
  static std::string RowCustomer(int n) {
    // Row 14 gives the GBK bytes of 客户 followed by "14", and row 15 gives "Customer 15". Tests
    // compare these after GbkToUtf8.
    if (n % 7 == 0) return Utf8ToGbk("客户") + std::to_string(n);
    return "Customer " + std::to_string(n);
  }

 private:
  std::string name_;
  std::unique_ptr<TDatabase> db_;
};

// A query, its source and a pipeline "plOrders" over the orders, owned by owner.
inline TppBDEPipeline& OrdersPipeline(TComponent& owner, const std::string& database,
                                      const std::string& sql = "select * from orders order by id") {
  // The query, source and pipeline are all created with owner as their owner, and only the
  // pipeline is returned. The query is not opened here.
  auto* query = new TQuery(&owner);
  query->SetDatabaseName(database);
  query->SQL().Add(sql);
  auto* source = new TDataSource(&owner);
  source->SetDataSet(query);
  auto* pipeline = new TppBDEPipeline(&owner);
  // Calc scripts refer to the rows by this name, as in plOrders['amount'].
  pipeline->SetName("plOrders");
  pipeline->SetDataSource(source);
  return *pipeline;
}

inline void SetFont(TFont& font, const std::string& name, int size) {
  font.SetName(name);
  font.SetSize(size);
}

// The bands of a tabular report in millimetres: title 20, header 10, detail 10, footer 10,
// summary 10; columns as {caption, field, width mm}; every cell framed.
struct TTableColumn {
  std::string Caption;  // UTF-8
  std::string Field;
  // Width in millimetres, including 1 mm of padding on each side: BuildTable places the label and
  // the cell at x + 1 with Width - 2.
  float Width;
  TAlignment Align = TAlignment::taLeftJustify;
  std::string DisplayFormat = {};
};

struct TTable {
  TppTitleBand* Title;
  TppHeaderBand* Header;
  TppDetailBand* Detail;
  TppFooterBand* Footer;
  TppSummaryBand* Summary;
  TppLabel* Caption;
  std::vector<TppDBText*> Cells;
  TppSystemVariable* PageNo;
};

inline TppLabel* AddLabel(TppBand& band, const std::string& name, const std::string& utf8,
                          float left, float top, float width = 0) {
  auto* label = new TppLabel(band.Report());
  label->SetName(name);
  SetFont(label->Font(), "Arial", 10);
  label->SetCaption(Utf8ToGbk(utf8));
  label->SetBand(&band);
  label->SetLeft(left);
  label->SetTop(top);
  if (width > 0) label->SetWidth(width);
  return label;
}

inline TppLine* AddLine(TppBand& band, TppLinePosition pos, float left, float top, float width,
                        float height) {
  auto* line = new TppLine(band.Report());
  line->SetPosition(pos);
  line->SetBand(&band);
  line->SetLeft(left);
  line->SetTop(top);
  line->SetWidth(width);
  line->SetHeight(height);
  return line;
}

// Columns are laid out left to right from x = 0, and each gets a left rule in both the header and
// the detail band. With OrderColumns the widths add up to 190 mm, which is A4's 210 mm less the
// two 10 mm margins. The amount column, for example, starts at 90 and its cell at 91 with width
// 33.
inline TTable BuildTable(TppReport& report, TppDataPipeline* pipeline,
                         const std::vector<TTableColumn>& columns, const std::string& title) {
  report.SetUnits(TppUnitType::utMillimeters);
  report.PrinterSetup().SetPaperName("A4");
  report.PrinterSetup().SetMarginLeft(10);
  report.PrinterSetup().SetMarginRight(10);
  report.PrinterSetup().SetMarginTop(10);
  report.PrinterSetup().SetMarginBottom(10);
  report.SetDataPipeline(pipeline);
  TTable t{};
  t.Title = new TppTitleBand(&report);
  t.Title->SetReport(&report);
  t.Title->SetHeight(20);
  t.Caption = AddLabel(*t.Title, "tb_lbl_Title", title, 60, 5);
  // The font name is passed in GBK, the same as the captions.
  SetFont(t.Caption->Font(), Utf8ToGbk("黑体"), 16);
  t.Caption->SetAutoSize(true);
  t.Header = new TppHeaderBand(&report);
  t.Header->SetReport(&report);
  t.Header->SetHeight(10);
  t.Detail = new TppDetailBand(&report);
  t.Detail->SetReport(&report);
  t.Detail->SetHeight(10);
  t.Footer = new TppFooterBand(&report);
  t.Footer->SetReport(&report);
  t.Footer->SetHeight(10);
  t.Summary = new TppSummaryBand(&report);
  t.Summary->SetReport(&report);
  t.Summary->SetHeight(10);
  // Running left edge of the next column. After the loop it holds the table's total width.
  float x = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const TTableColumn& c = columns[i];
    AddLabel(*t.Header, "tb_lbl_Header" + std::to_string(i), c.Caption, x + 1, 2, c.Width - 2);
    AddLine(*t.Header, TppLinePosition::lpLeft, x, 0, 0, 10);
    auto* cell = new TppDBText(&report);
    cell->SetName("tb_dbtext_Detail" + std::to_string(i));
    SetFont(cell->Font(), "Arial", 10);
    cell->SetDataPipeline(pipeline);
    cell->SetDataField(c.Field);
    cell->SetAlignment(c.Align);
    cell->SetDisplayFormat(c.DisplayFormat);
    cell->SetBand(t.Detail);
    cell->SetLeft(x + 1);
    cell->SetTop(2);
    cell->SetWidth(c.Width - 2);
    t.Cells.push_back(cell);
    AddLine(*t.Detail, TppLinePosition::lpLeft, x, 0, 0, 10);
    x += c.Width;
  }
  // Once the loop ends, x is the table's right edge: these lines close the right side and add the
  // top and bottom rules across the full width.
  AddLine(*t.Header, TppLinePosition::lpLeft, x, 0, 0, 10);
  AddLine(*t.Header, TppLinePosition::lpTop, 0, 0, x, 1);
  AddLine(*t.Header, TppLinePosition::lpBottom, 0, 0, x, 10);
  AddLine(*t.Detail, TppLinePosition::lpLeft, x, 0, 0, 10);
  AddLine(*t.Detail, TppLinePosition::lpBottom, 0, 0, x, 10);
  // Right-aligned from 150 with width 40, the page number ends at 190, the right edge of the table
  // that OrderColumns produces.
  t.PageNo = new TppSystemVariable(&report);
  t.PageNo->SetName("svPage");
  t.PageNo->SetVarType(TppVarType::vtPageNoDesc);
  SetFont(t.PageNo->Font(), "Arial", 9);
  t.PageNo->SetBand(t.Footer);
  t.PageNo->SetLeft(150);
  t.PageNo->SetTop(3);
  t.PageNo->SetWidth(40);
  t.PageNo->SetAlignment(TAlignment::taRightJustify);
  return t;
}

// The six columns of the orders table.
inline std::vector<TTableColumn> OrderColumns() {
  // Captions are UTF-8. The amounts carry a thousands format and the dates a year/month/day
  // format; the other columns have no display format.
  return {{"编号", "id", 15, TAlignment::taRightJustify},
          {"客户", "customer", 45},
          {"城市", "city", 30},
          {"金额", "amount", 35, TAlignment::taRightJustify, "#,##0.00"},
          {"数量", "qty", 20, TAlignment::taRightJustify},
          {"日期", "ordered", 45, TAlignment::taLeftJustify, "yyyy/mm/dd"}};
}

// Puts a UI driver in place for a test and the headless one back after.
class TDriverScope {
 public:
  explicit TDriverScope(std::unique_ptr<TUiDriver> driver) {
    // The driver is moved into the application, so the scope keeps no copy of it.
    Application().SetUiDriver(std::move(driver));
  }
  ~TDriverScope() {
    Application().SetUiDriver(nullptr);
    // Clearing the preview output stops a PdfPath set during one test from reaching the next.
    // Copying is deleted so this reset happens only once.
    Application().SetPreviewOutput({});
  }
  TDriverScope(const TDriverScope&) = delete;
  TDriverScope& operator=(const TDriverScope&) = delete;
};

// Text ops of a page, in order.
inline std::vector<const render::TTextOp*> Texts(const render::TPage& page) {
  std::vector<const render::TTextOp*> out;
  // Keeps only the variants that hold a TTextOp. The pointers point into page.Ops, so they are
  // valid only as long as the page is.
  for (const auto& op : page.Ops) {
    if (const auto* t = std::get_if<render::TTextOp>(&op)) out.push_back(t);
  }
  return out;
}

inline const render::TTextOp* FindText(const render::TPage& page, const std::string& utf8) {
  for (const auto* t : Texts(page)) {
    // An exact match on the whole text, so the first op in page order wins. If nothing matches,
    // the result is nullptr.
    if (t->Text == utf8) return t;
  }
  return nullptr;
}

}  // namespace zorv::testing
