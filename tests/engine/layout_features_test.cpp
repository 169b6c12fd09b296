// SPDX-License-Identifier: Apache-2.0
// Groups, subtotals, subreports, memos over pages, shifting and band splitting, read from the
// PDF as a user reads it (pdftotext, in order) or from the page model where places matter.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "report/db_memo.h"
#include "report/devices/publisher.h"
#include "report/engine/report_printer.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/memo.h"
#include "report/region.h"
#include "report/sub_report.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Sales rows in customer order (runs of 30, 4 and 45 rows: A's and C's cross pages), and
// orders with their lines for the subreports. amount of sale n is n.
class SalesDb {
 public:
  // Sale ids run on across the customers, so Alpha holds ids 1..30, Beta 31..34 and Gamma 35..79,
  // 79 rows in all; each sale's amount equals its id.
  static constexpr int kRuns[] = {30, 4, 45};
  static constexpr const char* kCustomers[] = {"Alpha", "Beta", "Gamma"};

  // The database is registered as "layoutdb", the name every query made by Pipeline uses to reach
  // it, so it must be open before any report prints.
  explicit SalesDb(const TTempDir& dir) {
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName("layoutdb");
    db_->SetAliasName("sqlite:" + dir / "layout.db");
    db_->SetLoginPrompt(false);
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
    db_->Execute("create table sales (id integer primary key, customer text, amount integer)");
    db_->Execute("create table orders (order_no integer primary key, customer text)");
    db_->Execute(
        "create table lines (order_no integer, line_no integer, product text, amount integer)");
    // All inserts go in one transaction, which is committed only after the orders and lines are
    // in.
    db_->StartTransaction();
    int id = 0;
    // id is shared by all three runs rather than restarting per customer, which makes ids (and
    // amounts) consecutive from 1 to 79.
    for (int c = 0; c < 3; ++c) {
      for (int i = 0; i < kRuns[c]; ++i) {
        ++id;
        db_->Execute(Format("insert into sales values (%d, '%s', %d)", id, kCustomers[c], id));
      }
    }
    // Order n has n % 4 lines (order 4 and 8 have none); line amounts are n * 100 + line.
    for (int n = 1; n <= 9; ++n) {
      // Order n belongs to kCustomers[n % 3]; for example, order 3 goes to Alpha and order 4 to
      // Beta.
      db_->Execute(Format("insert into orders values (%d, '%s')", n, kCustomers[n % 3]));
      // The count n % 4 gives order 3 three lines (amounts 301, 302, 303) and order 5 a single
      // line (501).
      for (int l = 1; l <= n % 4; ++l) {
        db_->Execute(
            Format("insert into lines values (%d, %d, 'Item %d-%d', %d)", n, l, n, l, n * 100 + l));
      }
    }
    db_->Commit();
  }
  // The database object is released before the session drops its connections.
  ~SalesDb() {
    db_.reset();
    Session().DropConnections();
  }
  // The first id of run c is 1 plus the sizes of the earlier runs, and the sum covers that run.
  // For example, c = 1 starts at 31 and sums 31..34 to 130, and Alpha sums to 465. Gamma sums to
  // 2565, so the three runs total 3160.
  static int SumOf(int c) {
    int first = 1;
    for (int i = 0; i < c; ++i) first += kRuns[i];
    int sum = 0;
    for (int n = first; n < first + kRuns[c]; ++n) sum += n;
    return sum;
  }

 private:
  std::unique_ptr<TDatabase> db_;
};

// The query, data source and pipeline are all created with owner as their owner. The query is only
// given its SQL here; the pipeline's name is how expressions such as plSales['id'] refer to it.
TppBDEPipeline& Pipeline(TComponent& owner, const std::string& name, const std::string& sql) {
  auto* query = new TQuery(&owner);
  query->SetDatabaseName("layoutdb");
  query->SQL().Add(sql);
  auto* source = new TDataSource(&owner);
  source->SetDataSet(query);
  auto* pipeline = new TppBDEPipeline(&owner);
  pipeline->SetName(name);
  pipeline->SetDataSource(source);
  return *pipeline;
}

// The text is created for the band's report and sets no data pipeline of its own, only the field
// name.
TppDBText& AddField(TppBand& band, const std::string& name, const std::string& field, float left,
                    float top, float width) {
  auto* t = new TppDBText(band.Report());
  t->SetName(name);
  SetFont(t->Font(), "Arial", 10);
  t->SetDataField(field);
  t->SetBand(&band);
  t->SetLeft(left);
  t->SetTop(top);
  t->SetWidth(width);
  return *t;
}

// Every variable is 30 mm wide and integer-typed; callers that need other types change them
// afterwards. An empty field is what the count variables are given.
TppVariable& AddCalcVariable(TppBand& band, const std::string& name, TppCalcType type,
                             const std::string& field, float left, float top) {
  auto* v = new TppVariable(band.Report());
  v->SetName(name);
  SetFont(v->Font(), "Arial", 10);
  v->SetBand(&band);
  v->SetLeft(left);
  v->SetTop(top);
  v->SetWidth(30);
  v->SetDataType(TppDataType::dtInteger);
  v->SetCalcType(type);
  v->SetDataField(field);
  return *v;
}

// Matches of a pattern; pdftotext -layout puts runs of blanks between the columns.
int CountMatches(const std::string& text, const std::string& pattern) {
  // The result counts non-overlapping matches across the whole text.
  const std::regex re(pattern);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

// Where a pattern first matches at or after `from`, or npos.
size_t FindMatch(const std::string& text, const std::string& pattern, size_t from = 0) {
  std::smatch m;
  // A start beyond the end is clamped, so the search runs over an empty string and returns npos.
  // The returned offset is relative to the whole text, not to the slice.
  const std::string rest = text.substr(std::min(from, text.size()));
  if (!std::regex_search(rest, m, std::regex(pattern))) return std::string::npos;
  return from + static_cast<size_t>(m.position(0));
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search advances by one character, so overlapping occurrences are each counted.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Member order matters: dir_ is built before db_, which creates its database file inside it, and
// it is destroyed after db_.
class LayoutFeaturesTest : public ::testing::Test {
 protected:
  TTempDir dir_;
  SalesDb db_{dir_};
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);

  void SetUp() override {
    report_->SetName("rptLayout");
    report_->SetUnits(TppUnitType::utMillimeters);
    // An A4 page with 10 mm margins leaves 277 mm of height for bands. Tests below derive page
    // room from this.
    report_->PrinterSetup().SetPaperName("A4");
    for (auto set : {&TppPrinterSetup::SetMarginLeft, &TppPrinterSetup::SetMarginTop,
                     &TppPrinterSetup::SetMarginRight, &TppPrinterSetup::SetMarginBottom}) {
      (report_->PrinterSetup().*set)(10);
    }
  }

  template <class TBand>
  TBand& Band(TppReport& report, float height) {
    auto* band = new TBand(&report);
    band->SetReport(&report);
    band->SetHeight(height);
    return *band;
  }

  TppGroup& Group(TppReport& report, const std::string& name, const std::string& field) {
    // The group is created with owner_ as its owner and tied to the report through SetReport.
    auto* g = new TppGroup(&owner_);
    g->SetName(name);
    g->SetBreakName(field);
    g->SetReport(&report);
    g->HeaderBand().SetHeight(8);
    g->FooterBand().SetHeight(8);
    return *g;
  }

  // Sales by customer: a group header, rows of 10 mm (25 a page), a footer with the run's sum
  // and count, a grand total in the summary.
  TppGroup& SalesByCustomer() {
    // All report components read sales in id order, which also keeps each customer's rows
    // contiguous for the group break on customer.
    TppBDEPipeline& sales = Pipeline(owner_, "plSales", "select * from sales order by id");
    report_->SetDataPipeline(&sales);
    auto& detail = Band<TppDetailBand>(*report_, 10);
    AddField(detail, "txtId", "id", 0, 1, 20);
    AddField(detail, "txtAmount", "amount", 30, 1, 30);
    TppGroup& g = Group(*report_, "grpCustomer", "customer");
    AddLabel(g.HeaderBand(), "lblCustomer", "Customer:", 0, 1, 25);
    AddField(g.HeaderBand(), "txtCustomer", "customer", 26, 1, 40);
    AddLabel(g.FooterBand(), "lblSubtotal", "Subtotal", 0, 1, 20);
    AddField(g.FooterBand(), "txtFootCustomer", "customer", 21, 1, 30);
    TppVariable& sum =
        AddCalcVariable(g.FooterBand(), "varSum", TppCalcType::ctSum, "amount", 60, 1);
    // The sum and the count reset with this group, so each footer shows only its own run. The
    // grand total has no reset set and accumulates all 79 amounts.
    sum.SetResetType(TppResetType::rtGroup);
    sum.SetResetGroup(&g);
    TppVariable& count =
        AddCalcVariable(g.FooterBand(), "varCount", TppCalcType::ctCount, "", 100, 1);
    count.SetResetType(TppResetType::rtGroup);
    count.SetResetGroup(&g);
    auto& summary = Band<TppSummaryBand>(*report_, 10);
    AddLabel(summary, "lblGrand", "Grand total", 0, 1, 25);
    AddCalcVariable(summary, "varGrand", TppCalcType::ctSum, "amount", 60, 1);
    return g;
  }

  std::string PrintPdf(const std::string& name) {
    const std::string pdf = dir_ / name;
    report_->SetDeviceType("PDF");
    report_->SetOutputFileName(pdf);
    report_->Print();
    return pdf;
  }

  std::vector<render::TPage> Pages() {
    // The device is attached to the report's publisher before printing and keeps the pages it
    // receives. Each call prints again, so a test can change settings and call it once more.
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    PrintToDevices(*report_);
    return device.Pages;
  }
};

TEST_F(LayoutFeaturesTest, GroupHeadersFootersAndSubtotalsOncePerGroupAcrossPages) {
  SalesByCustomer();
  const std::string pdf = PrintPdf("groups.pdf");
  // 79 rows at 25 per page, plus headers, footers and the summary, need at least four pages.
  EXPECT_GE(PdfPageCount(pdf), 4);
  const std::string all = PdfText(pdf);
  size_t at = 0;
  int id = 0;
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(SalesDb::kCustomers[c]);
    const std::string name = SalesDb::kCustomers[c];
    // Runs that cross a page still show one header and one footer each, since no reprint option is
    // set here.
    EXPECT_EQ(CountMatches(all, "Customer:\\s+" + name), 1);
    EXPECT_EQ(CountMatches(all, "Subtotal\\s+" + name), 1);
    at = FindMatch(all, "Customer:\\s+" + name, at);
    ASSERT_NE(at, std::string::npos);
    for (int i = 0; i < SalesDb::kRuns[c]; ++i) {
      ++id;
      // Rows follow the header, in order.
      const std::regex line("(^|\\n)\\s*" + std::to_string(id) + "\\s+" + std::to_string(id) +
                            "\\s*\\n");
      std::smatch m;
      const std::string rest = all.substr(at);
      // The id appears twice on its line because the amount equals the id. Searching forward from
      // the last match forces rows to appear in increasing order after their header.
      ASSERT_TRUE(std::regex_search(rest, m, line)) << "row " << id;
      at += static_cast<size_t>(m.position(0)) + 1;
    }
    const size_t footer = FindMatch(all, "Subtotal\\s+" + name, at);
    ASSERT_NE(footer, std::string::npos);
    // The footer line must end with the run's sum and then its count, for example "465" then "30"
    // for Alpha.
    const std::string footer_line = all.substr(footer, all.find('\n', footer) - footer);
    EXPECT_TRUE(std::regex_search(
        footer_line, std::regex(Format("\\s%d\\s+%d$", SalesDb::SumOf(c), SalesDb::kRuns[c]))))
        << footer_line;
    at = footer;
  }
  const size_t grand = all.find("Grand total", at);
  ASSERT_NE(grand, std::string::npos);
  // Amounts are 1..79, so the grand total is 79 * 80 / 2 = 3160.
  EXPECT_NE(all.substr(grand, all.find('\n', grand) - grand).find(std::to_string(79 * 80 / 2)),
            std::string::npos);
}

TEST_F(LayoutFeaturesTest, GroupOptionsNewPageReprintResetPageNoAndPageTotals) {
  TppGroup& g = SalesByCustomer();
  // Each customer then starts a new page, repeats its header on continuation pages, and restarts
  // the page number.
  g.SetNewPage(true);
  g.SetReprintOnSubsequentPage(true);
  g.SetResetPageNo(true);
  auto& footer = Band<TppFooterBand>(*report_, 10);
  auto* page_no = new TppSystemVariable(report_);
  page_no->SetName("svPage");
  page_no->SetVarType(TppVarType::vtPageNo);
  SetFont(page_no->Font(), "Arial", 9);
  page_no->SetBand(&footer);
  page_no->SetLeft(0);
  page_no->SetTop(2);
  page_no->SetWidth(30);
  // Rows on this page, restarting with every page.
  TppVariable& rows = AddCalcVariable(footer, "varRows", TppCalcType::ctCount, "", 100, 2);
  rows.SetResetType(TppResetType::rtPage);

  // Alpha's 30 rows take 25 plus 5, Beta's 4 take one page, and Gamma's 45 take 25 plus 20. Each
  // customer starts fresh, so there are five pages.
  const std::vector<render::TPage> pages = Pages();
  // A: 30 rows over 2 pages; B: 1 page; C: 45 rows over 2 pages; each starts a page.
  ASSERT_EQ(pages.size(), 5u);
  const std::vector<std::string> header = {"Alpha", "Alpha", "Beta", "Gamma", "Gamma"};
  // Page numbers restart with every group, so the page number reads 1, 2, 1, 1, 2.
  const std::vector<std::string> shown = {"1", "2", "1", "1", "2"};
  int rows_seen = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    ASSERT_NE(FindText(pages[p], header[p]), nullptr);  // the header, reprinted
    ASSERT_NE(FindText(pages[p], "Customer:"), nullptr);
    // Row ids stand at the left margin in the body, the page number below it in the footer
    // with the page's row count.
    int ids = 0;
    const render::TTextOp *count = nullptr, *number = nullptr;
    for (const auto* t : Texts(pages[p])) {
      // Positions are in thousandths of a millimetre. The 10 mm footer band sits above the 10 mm
      // bottom margin, starting at 297 - 10 - 10 = 277 mm.
      const bool in_footer = t->Box.Top >= 277000;
      // Ids print at the left margin (10 mm plus left 0). The "Customer:" and "Subtotal" labels
      // also start there, but they do not begin with a digit.
      if (t->Box.Left == 10000 && !in_footer && std::isdigit(t->Text[0]) != 0) ++ids;
      if (t->Box.Left == 10000 && in_footer) number = t;
      // The row count variable sits at left 100, which lands at 110 mm on the page.
      if (t->Box.Left == 110000 && in_footer) count = t;
    }
    ASSERT_NE(count, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Text, shown[p]);
    // The count variable resets per page, so it must equal the ids found in that page's body.
    // Across all pages these ids add up to the 79 rows.
    EXPECT_EQ(std::stoi(count->Text), ids);
    rows_seen += ids;
  }
  EXPECT_EQ(rows_seen, 79);
}

TEST_F(LayoutFeaturesTest, AGroupKeptTogetherMovesWholeToTheNextPage) {
  TppGroup& g = SalesByCustomer();
  g.SetKeepTogether(true);
  // Alpha (30 rows) cannot be kept on one page, Beta fits after it, Gamma (45) cannot either:
  // with 20 rows, Beta's 4 then fit where they start, so narrow the data to runs that can.
  report_->SetDataPipeline(
      &Pipeline(owner_, "plSmall", "select * from sales where id between 20 and 40 order by id"));
  // Taller 12 mm rows bring Gamma's run to the end of the first page.
  report_->FindBand(TppDetailBand::StaticClass())->SetHeight(12);
  const std::vector<render::TPage> pages = Pages();
  ASSERT_GE(pages.size(), 2u);
  // Alpha 20..30 (11 rows), Beta 31..34, Gamma 35..40 on 12 mm rows: Gamma would break over
  // the page end, so its header and its rows all stand on page 2.
  auto page_of = [&](const std::string& text) {
    for (size_t p = 0; p < pages.size(); ++p) {
      if (FindText(pages[p], text) != nullptr) return static_cast<int>(p);
    }
    return -1;
  };
  const int gamma = page_of("Gamma");
  ASSERT_GE(gamma, 0);
  // Keeping the group together puts every Gamma row on the page with Gamma's header.
  for (int id = 35; id <= 40; ++id) EXPECT_EQ(page_of(std::to_string(id)), gamma) << id;
  EXPECT_EQ(page_of("Subtotal"), 0);  // Alpha's
  // Without keeping together the group starts on the page before.
  g.SetKeepTogether(false);
  const std::vector<render::TPage> plain = Pages();
  EXPECT_NE(FindText(plain[0], "Gamma"), nullptr);
}

TEST_F(LayoutFeaturesTest, NestedGroupsOnACustomExpressionAndCalculationKinds) {
  TppGroup& outer = SalesByCustomer();
  // Inner groups of ten ids by an expression; its footer shows min, max and average.
  TppGroup& inner = Group(*report_, "grpTens", "(plSales['id'] - 1) div 10");
  inner.SetBreakType(TppGroupBreakType::btCustomField);
  // Minimum, maximum and average print side by side at left 0, 40 and 80 mm.
  const std::vector<std::pair<TppCalcType, float>> kinds = {
      {TppCalcType::ctMin, 0}, {TppCalcType::ctMax, 40}, {TppCalcType::ctAverage, 80}};
  for (const auto& [type, left] : kinds) {
    TppVariable& v = AddCalcVariable(inner.FooterBand(), "varKind" + std::to_string(int(left)),
                                     type, "amount", left, 1);
    v.SetResetType(TppResetType::rtGroup);
    v.SetResetGroup(&inner);
    v.SetDataType(TppDataType::dtDouble);
    v.SetDisplayFormat("0.0");
  }
  // The customer group was created first, so it must be the outermost group. Otherwise the runs
  // below would not split at customers.
  ASSERT_EQ(report_->Groups(0), &outer);
  const std::string all = PdfText(PrintPdf("nested.pdf"));
  // Runs of the inner group: within Alpha 1-10, 11-20, 21-30; Beta 31-34; Gamma 35-40,
  // 41-50, ... 71-79.
  const std::vector<std::pair<int, int>> runs = {{1, 10},  {11, 20}, {21, 30}, {31, 34}, {35, 40},
                                                 {41, 50}, {51, 60}, {61, 70}, {71, 79}};
  size_t at = 0;
  for (const auto& [lo, hi] : runs) {
    SCOPED_TRACE(lo);
    const std::string expect = Format("%d.0", lo);
    // Amounts equal ids and each run is consecutive, so its min is lo, its max is hi and its
    // average is (lo + hi) / 2. For example, 35..40 prints 35.0, 40.0 and 37.5.
    const std::regex line(
        Format("\\n\\s*%d\\.0\\s+%d\\.0\\s+%.1f\\s*\\n", lo, hi, (lo + hi) / 2.0));
    std::smatch m;
    const std::string rest = all.substr(at);
    ASSERT_TRUE(std::regex_search(rest, m, line)) << rest.substr(0, 400);
    at += static_cast<size_t>(m.position(0)) + 1;
  }
  // There is one subtotal per customer only; the inner footers carry no "Subtotal" label.
  EXPECT_EQ(Count(all, "Subtotal"), 3);
}

// Orders (master) with their lines (detail) in a subreport; lines of an order come together.
class SubReportTest : public LayoutFeaturesTest {
 protected:
  // This is set by BuildOrders and stays null until it runs.
  TppSubReport* sub_ = nullptr;

  void BuildOrders(const std::string& master_sql, const std::string& detail_sql) {
    TppBDEPipeline& orders = Pipeline(owner_, "plOrders", master_sql);
    TppBDEPipeline& lines = Pipeline(owner_, "plLines", detail_sql);
    // The link on order_no makes the child see only the current order's lines, although its query
    // selects every line.
    lines.SetMasterDataPipeline(&orders);
    lines.MasterFieldLinks().Add("order_no=order_no");
    report_->SetDataPipeline(&orders);
    // In the 22 mm band, the order number sits at top 1, the subreport at 8 and the closing label
    // at 16.
    auto& detail = Band<TppDetailBand>(*report_, 22);
    AddLabel(detail, "lblOrder", "Order", 0, 1, 15);
    AddField(detail, "txtOrder", "order_no", 16, 1, 10);
    sub_ = new TppSubReport(&owner_);
    sub_->SetName("srLines");
    sub_->SetBand(&detail);
    sub_->SetLeft(10);
    sub_->SetTop(8);
    sub_->SetWidth(150);
    sub_->SetHeight(6);
    TppChildReport& child = sub_->ChildReport();
    child.SetDataPipeline(&lines);
    auto& child_detail = Band<TppDetailBand>(child, 6);
    AddField(child_detail, "txtProduct", "product", 0, 0, 40);
    AddField(child_detail, "txtLineAmount", "amount", 50, 0, 20);
    auto& child_summary = Band<TppSummaryBand>(child, 6);
    AddLabel(child_summary, "lblLinesTotal", "Lines total", 0, 0, 25);
    AddCalcVariable(child_summary, "varLines", TppCalcType::ctSum, "amount", 50, 0);
    AddLabel(detail, "lblEnd", "End of order", 0, 16, 30);  // below the subreport: moves
  }
};

TEST_F(SubReportTest, AChildSubreportPrintsExactlyTheMastersLinesAndStretchesItsBand) {
  // The master skips orders 2 and 6; the detail holds every order's lines.
  BuildOrders("select * from orders where order_no not in (2, 6) order by order_no",
              "select * from lines order by order_no, line_no");
  const std::string all = PdfText(PrintPdf("sub.pdf"));
  size_t at = 0;
  // Orders 2 and 6 are left out of the master query.
  for (int n : {1, 3, 4, 5, 7, 8, 9}) {
    SCOPED_TRACE(n);
    const std::regex order("Order\\s+" + std::to_string(n) + "\\s*\\n");
    std::smatch m;
    std::string rest = all.substr(at);
    ASSERT_TRUE(std::regex_search(rest, m, order));
    at += static_cast<size_t>(m.position(0)) + static_cast<size_t>(m.length(0));
    int total = 0;
    // Order n has n % 4 lines worth n * 100 + line each. For example, order 3 totals 301 + 302 +
    // 303 = 906, and orders 4 and 8 print a total with no items.
    for (int l = 1; l <= n % 4; ++l) {
      const std::string item = Format("Item %d-%d", n, l);
      const size_t found = all.find(item, at);
      ASSERT_NE(found, std::string::npos) << item;
      at = found;
      total += n * 100 + l;
    }
    const size_t sum = all.find("Lines total", at);
    ASSERT_NE(sum, std::string::npos);
    EXPECT_NE(all.substr(sum, all.find('\n', sum) - sum).find(std::to_string(total)),
              std::string::npos);
    const size_t end = all.find("End of order", sum);
    ASSERT_NE(end, std::string::npos);
    at = end;
  }
  for (int n : {2, 6}) {
    for (int l = 1; l <= n % 4; ++l)
      EXPECT_EQ(all.find(Format("Item %d-%d", n, l)), std::string::npos);
  }
  // Orders 1, 3, 4, 5, 7, 8 and 9 have 1, 3, 0, 1, 3, 0 and 1 lines, which makes 9 items.
  EXPECT_EQ(Count(all, "Item "), 1 + 3 + 0 + 1 + 3 + 0 + 1);
}

TEST_F(SubReportTest, ASectionSubreportPrintsOnPagesOfItsOwn) {
  BuildOrders("select * from orders where order_no in (1, 3) order by order_no",
              "select * from lines order by order_no, line_no");
  // As a section, the subreport takes pages of its own, apart from the master's band.
  sub_->SetPrintBehavior(TppPrintBehavior::pbSection);
  const std::vector<render::TPage> pages = Pages();
  // Order 1 / its lines / the rest of order 1's band and order 3 / its lines / the rest:
  // each section on pages of its own.
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(FindText(pages[0], "Order"), nullptr);
  EXPECT_NE(FindText(pages[1], "Item 1-1"), nullptr);
  EXPECT_EQ(FindText(pages[1], "Order"), nullptr);
  EXPECT_EQ(FindText(pages[1], "End of order"), nullptr);
  EXPECT_NE(FindText(pages[2], "End of order"), nullptr);
  // The "3" is order 3's number on the page that closes order 1.
  EXPECT_NE(FindText(pages[2], "3"), nullptr);
  EXPECT_NE(FindText(pages[3], "Item 3-3"), nullptr);
  EXPECT_NE(FindText(pages[4], "End of order"), nullptr);
  EXPECT_EQ(FindText(pages[4], "Item 3-3"), nullptr);
}

TEST_F(SubReportTest, BadLinksAndPipelinesAreRefusedNamingThem) {
  BuildOrders("select * from orders order by order_no", "select * from lines order by order_no");
  struct TCase {
    std::function<void()> Break;
    const char* Message;
  };
  TppDataPipeline* orders = report_->DataPipeline();
  // The cases run in turn on the same report, so the second one replaces the pipeline the first
  // had set.
  const TCase cases[] = {
      {[&] { sub_->ChildReport().SetDataPipeline(orders); },
       "Subreport srLines walks pipeline plOrders, which its report already walks"},
      {[&] {
         sub_->ChildReport().SetDataPipeline(&Pipeline(owner_, "plNoLinks", "select 1"));
         sub_->ChildReport().DataPipeline()->SetMasterDataPipeline(orders);
       },
       "Pipeline plNoLinks has master plOrders but no master field links"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    c.Break();
    // Printing must throw an Exception whose message contains the expected text.
    try {
      Pages();
      ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
  }
}

TEST_F(LayoutFeaturesTest, AThreePageMemoContinuesWithoutLosingOrRepeatingALine) {
  auto& title = Band<TppTitleBand>(*report_, 10);
  AddLabel(title, "lblTitle", "Memo report", 0, 0, 50);
  auto& detail = Band<TppDetailBand>(*report_, 20);
  AddLabel(detail, "lblAbove", "Before the memo", 0, 0, 60);
  auto* memo = new TppMemo(report_);
  memo->SetName("memNotes");
  SetFont(memo->Font(), "Arial", 10);
  memo->SetBand(&detail);
  memo->SetLeft(0);
  memo->SetTop(6);
  memo->SetWidth(120);
  memo->SetHeight(8);
  memo->SetStretch(true);
  constexpr int kLines = 150;
  for (int i = 1; i <= kLines; ++i) memo->Lines().Add(Format("Note line %03d of the memo", i));
  TppLabel* after = AddLabel(detail, "lblAfter", "After the memo", 0, 14, 60);
  after->SetShiftRelativeTo(memo);

  const std::string pdf = PrintPdf("memo.pdf");
  ASSERT_EQ(PdfPageCount(pdf), 3);
  const std::string all = PdfText(pdf);
  std::regex note("Note line (\\d{3}) of the memo");
  // Each numbered line must be the next one in sequence, so a lost or repeated line fails at once.
  int expected = 1;
  for (auto it = std::sregex_iterator(all.begin(), all.end(), note); it != std::sregex_iterator();
       ++it) {
    EXPECT_EQ(std::stoi((*it)[1]), expected);
    ++expected;
  }
  EXPECT_EQ(expected, kLines + 1);
  EXPECT_LT(all.find("Before the memo"), all.find("Note line 001"));
  EXPECT_GT(all.find("After the memo"), all.find("Note line 150"));
  EXPECT_NE(PdfText(pdf, 3).find("After the memo"), std::string::npos);
}

TEST_F(LayoutFeaturesTest, StretchMovesWhatShiftsAndRegionsAndSplitsOrKeepsTheBand) {
  // A group header of 250 mm leaves 27 mm of the first page.
  TppGroup& g = Group(*report_, "grpAll", "1");
  g.SetBreakType(TppGroupBreakType::btCustomField);
  g.HeaderBand().SetHeight(250);
  AddLabel(g.HeaderBand(), "lblTop", "Top", 0, 0, 50);
  auto& detail = Band<TppDetailBand>(*report_, 20);
  auto* memo = new TppDBMemo(report_);
  memo->SetName("dbmNotes");
  SetFont(memo->Font(), "Arial", 10);
  memo->SetDataField("notes");
  memo->SetBand(&detail);
  memo->SetWidth(60);
  memo->SetHeight(5);
  memo->SetStretch(true);
  auto* region = new TppRegion(report_);
  region->SetName("rgnBelow");
  region->SetBand(&detail);
  region->SetTop(8);
  region->SetWidth(100);
  region->SetHeight(10);
  region->SetShiftRelativeTo(memo);
  TppLabel* in_region = AddLabel(detail, "lblInRegion", "In region", 0, 10, 40);
  in_region->SetRegion(region);
  // Beside shifts with nothing, so it keeps its 10 mm offset from the memo's top.
  AddLabel(detail, "lblBeside", "Beside", 70, 10, 30);  // shifts with nothing: stays
  // There is one row whose notes hold eight words joined by newlines (char(10)), making eight memo
  // lines.
  TppBDEPipeline& p = Pipeline(
      owner_, "plNotes",
      "select 'Word1' || char(10) || 'Word2' || char(10) || 'Word3' || char(10) || 'Word4' || "
      "char(10) || 'Word5' || char(10) || 'Word6' || char(10) || 'Word7' || char(10) || "
      "'Word8' as notes");
  report_->SetDataPipeline(&p);

  // Kept together (the default): 8 lines need more than the 27 mm left: all on page 2.
  std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  const render::TTextOp* memo_op =
      FindText(pages[1], "Word1\nWord2\nWord3\nWord4\nWord5\nWord6\nWord7\nWord8");
  ASSERT_NE(memo_op, nullptr);
  const render::TTextOp* moved = FindText(pages[1], "In region");
  ASSERT_NE(moved, nullptr);
  // The region moved by the memo's growth: its member keeps its 2 mm gap below the region top,
  // which keeps its 3 mm gap below the memo's bottom.
  EXPECT_EQ(moved->Box.Top, memo_op->Box.Top + memo_op->Box.Height + 3000 + 2000);
  EXPECT_EQ(FindText(pages[1], "Beside")->Box.Top, memo_op->Box.Top + 10000);

  // Not kept together: the lines that fit print on page 1, the rest on page 2.
  detail.SetKeepTogether(false);
  pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  std::string first, second;
  for (const auto* t : Texts(pages[0])) {
    // rfind with position 0 only tests whether the text starts with "Word".
    if (t->Text.rfind("Word", 0) == 0) first = t->Text;
  }
  for (const auto* t : Texts(pages[1])) {
    if (t->Text.rfind("Word", 0) == 0) second = t->Text;
  }
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // Joined again, the two parts must give the full notes, which proves no line is lost or repeated
  // at the split.
  EXPECT_EQ(first + "\n" + second, "Word1\nWord2\nWord3\nWord4\nWord5\nWord6\nWord7\nWord8");
  EXPECT_NE(FindText(pages[1], "In region"), nullptr);
}

}  // namespace
}  // namespace zorv
