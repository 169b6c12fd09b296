// SPDX-License-Identifier: Apache-2.0
// The report commands of the zorv binary over the demo store, on SQLite and PostgreSQL:
// previews checked in their PDF text (with and without a condition), the designer and explorer
// opening and closing, and the failures a user meets with their messages and exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "support/tool_support.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;
using testing::PgUri;
using testing::ReadFileBytes;
using testing::RunZorv;
using testing::TZorvRun;

// Each test starts from a fresh demo store made by init-store on the engine of the instance; Zorv,
// work_ and Count come from CliEngineTest.
class ReportCliTest : public testing::CliEngineTest {
 protected:
  void SetUp() override {
    CliEngineTest::SetUp();
    // Stops if the base set-up failed or skipped the test, so init-store never runs without a
    // usable database.
    if (HasFatalFailure() || IsSkipped()) return;
    TZorvRun init = Zorv("init-store", {"--demo"});
    ASSERT_EQ(init.Code, 0) << init.Err;
  }

  // With "-" as its output file, pdftotext writes the text to standard output, which RunTool
  // returns; the path is quoted because it may hold spaces or non-ASCII names.
  static std::string PdfText(const fs::path& pdf) {
    return testing::RunTool("pdftotext " + testing::Quote(pdf.string()) + " -");
  }
};

// Every TEST_P below runs twice, once over SQLite and once over PostgreSQL, with EngineName naming
// each instance.
INSTANTIATE_TEST_SUITE_P(Engines, ReportCliTest,
                         ::testing::Values(testing::TEngine::Sqlite, testing::TEngine::Postgres),
                         testing::EngineName);

TEST_P(ReportCliTest, PreviewPrintsOnlyTheRowsTheConditionSelects) {
  struct TCase {
    const char* Report;
    const char* Where;
    std::vector<const char*> Shown;
    std::vector<const char*> NotShown;
  };
  // An empty Where gives no condition: the customer list then shows all active customers but not
  // O'Brien, while the invoice condition keeps the toner line and any line of quantity 2, which
  // drops Copy paper.
  const TCase cases[] = {
      {"客户名单 Customer list",
       "",
       {"Acme Trading Ltd.", "北京华远贸易有限公司", "上海明珠电子", "广州南方食品厂"},
       {"O'Brien"}},  // inactive
      {"客户名单 Customer list",
       "c.city = 'London'",
       {"Acme Trading Ltd."},
       {"北京华远贸易有限公司", "上海明珠电子", "广州南方食品厂"}},
      {"发票 Invoice",
       "",
       {"发票 INVOICE", "激光打印机 Laser printer", "硒鼓 Toner cartridge", "Copy paper"},
       {}},
      {"发票 Invoice",
       "l.product like '%Toner%' or l.qty = 2",
       {"激光打印机 Laser printer", "硒鼓 Toner cartridge"},
       {"Copy paper"}},
  };
  // Every case writes the same preview.pdf, so each check reads only what that case just printed.
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Report) + " / " + c.Where);
    const fs::path pdf = work_ / "preview.pdf";
    TZorvRun r = Zorv("preview", {"--report", c.Report, "--where", c.Where, "--out", pdf.string()});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find(std::string("Previewed '") + c.Report + "'"), std::string::npos) << r.Out;
    // Every case must fit on one page; a condition that kept too many rows would show up here as a
    // page count.
    EXPECT_NE(r.Out.find("1 page(s) to " + pdf.string()), std::string::npos) << r.Out;
    const std::string text = PdfText(pdf);
    for (const char* s : c.Shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    for (const char* s : c.NotShown) EXPECT_EQ(text.find(s), std::string::npos) << s;
  }
}

// Orders by customer: each customer once, its orders each followed by exactly its lines, its
// subtotal; the grand total under all. A condition on the orders narrows the lines with them.
TEST_P(ReportCliTest, OrdersByCustomerGroupsOrdersWithTheirLinesAndTotals) {
  struct TCustomer {
    const char* Name;
    // Each entry is found after the one before it, starting at the customer's name, so the order
    // is checked as well as presence.
    std::vector<const char*> Sequence;  // orders and their lines, then the subtotal
  };
  const std::vector<TCustomer> customers = {
      {"Acme Trading Ltd.",
       {"1002", "Office chair", "Desk lamp", "1006", "Projector", "Screen", "14,623.40"}},
      {"上海明珠电子 Pearl Electronics",
       {"1004", "电路板 Circuit board", "Solder wire", "11,560.00"}},
      {"北京华远贸易有限公司",
       {"1001", "激光打印机 Laser printer", "硒鼓 Toner cartridge", "Copy paper", "1003",
        "服务器机柜 Server rack", "24,462.50"}},
      {"广州南方食品厂", {"1005", "包装纸箱 Cartons", "3,780.00"}},
  };
  const fs::path pdf = work_ / "orders.pdf";
  TZorvRun r = Zorv("preview", {"--report", "客户订单 Orders by customer", "--out", pdf.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  // In the page's layout, so a line's product, quantity and amounts stay on one line.
  auto layout_text = [&] {
    return testing::RunTool("pdftotext -layout " + testing::Quote(pdf.string()) + " -");
  };
  std::string text = layout_text();
  auto count = [&](const std::string& what) {
    int n = 0;
    // The search restarts one byte past each hit, so overlapping occurrences are counted too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // Four customers, so four subtotals.
  EXPECT_EQ(count("小计 Subtotal"), 4);
  for (const TCustomer& c : customers) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(count(c.Name), 1);
    size_t at = text.find(c.Name);
    for (const char* s : c.Sequence) {
      at = text.find(s, at);
      ASSERT_NE(at, std::string::npos) << s << "\n" << text;
      // Only entries that start with an ASCII letter must appear once: order numbers and amounts
      // may also turn up elsewhere, and a UTF-8 lead byte is not alphabetic in the default C
      // locale, so Chinese product names are not counted.
      if (std::isalpha(static_cast<unsigned char>(s[0])) != 0) {
        EXPECT_EQ(count(s), 1) << s;
      }
    }
  }
  // The grand total is the sum of the four subtotals: 14,623.40 + 11,560.00 + 24,462.50 + 3,780.00
  // = 54,425.90, and it must appear after the grand total label.
  EXPECT_NE(text.find("54,425.90", text.find("总计 Grand total")), std::string::npos) << text;

  // A condition on the customer narrows the orders and lines with it: only Acme remains, so its
  // subtotal is also the grand total.
  r = Zorv("preview", {"--report", "客户订单 Orders by customer", "--where", "c.name like 'Acme%'",
                       "--out", pdf.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  text = layout_text();
  EXPECT_EQ(count("小计 Subtotal"), 1);
  // The laser printer is on a Beijing order, so it must be gone.
  EXPECT_EQ(text.find("Laser printer"), std::string::npos);
  EXPECT_NE(text.find("14,623.40", text.find("总计 Grand total")), std::string::npos) << text;
}

TEST_P(ReportCliTest, PreviewWritesPngPagesUnderTheirPrefix) {
  const fs::path pages = work_ / "pages";
  TZorvRun r = Zorv("preview", {"--report", "发票 Invoice", "--folder", "1", "--png",
                                pages.string(), "--png-prefix", "invoice"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  std::vector<std::string> names;
  // The directory must hold exactly one page file, so no file under another prefix or page number
  // is written.
  for (const auto& e : fs::directory_iterator(pages)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"invoice-1.png"});
  // A PNG file starts with byte 0x89 and then the letters PNG, so bytes 1 to 3 identify the
  // format.
  EXPECT_EQ(ReadFileBytes(pages / "invoice-1.png").substr(1, 3), "PNG");
}

TEST_P(ReportCliTest, DesignerAndExplorerOpenAndClose) {
  struct TCase {
    const char* Command;
    std::vector<std::string> Args;
    const char* Said;
  };
  const TCase cases[] = {
      {"design", {"--report", "订单汇总 Order summary"}, "in the designer (design)"},
      {"layout", {"--report", "订单汇总 Order summary", "--folder", "1"}, "(layout)"},
      {"explore", {}, "The explorer opened over"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    TZorvRun r = Zorv(c.Command, c.Args);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find(c.Said), std::string::npos) << r.Out;
  }
  // Nothing was changed or added in the store.
  EXPECT_EQ(Count("select count(*) from rbItem"), 7);
}

// A failed preview exits 1 with a message naming what failed, and leaves an earlier PDF alone.
TEST_P(ReportCliTest, FailuresExitOneAndWriteNothing) {
  // The file holds "earlier" before any case runs; each failure must leave those bytes unchanged,
  // so no failed preview may replace the PDF.
  const fs::path pdf = work_ / "kept.pdf";
  std::ofstream(pdf) << "earlier";
  struct TCase {
    std::vector<std::string> Args;
    std::vector<const char*> Said;
  };
  const TCase cases[] = {
      {{"--report", "发票 invoce"},
       {"There is no report '发票 invoce' in the store",
        "the nearest names: '发票 Invoice' (folder 1)"}},
      {{"--report", "发票 Invoice", "--folder", "2"},
       {"There is no report '发票 Invoice' in folder 2 of the store"}},
      {{"--report", "发票 Invoice", "--png", (work_ / "pages").string(), "--png-prefix", "../up"},
       {"'../up' is not a file name prefix for PNG pages"}},
      {{"--report", "客户名单 Customer list", "--where", "no_such_column = 1"},
       {"zorv: The preview of '客户名单 Customer list' failed: ", "no_such_column"}},
  };
  for (const TCase& c : cases) {
    // Args still ends with the case's own last argument here, because --out is appended only to
    // the copy made below.
    SCOPED_TRACE(c.Args.back());
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--out", pdf.string()});
    TZorvRun r = Zorv("preview", args);
    EXPECT_EQ(r.Code, 1) << r.Err;
    for (const char* s : c.Said) EXPECT_NE(r.Err.find(s), std::string::npos) << s << "\n" << r.Err;
    EXPECT_EQ(ReadFileBytes(pdf), "earlier");
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(work_)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  // After all four failures the work folder holds only the kept PDF and the runner's two output
  // files: no page folder, and nothing temporary left behind.
  EXPECT_EQ(left, (std::vector<std::string>{"kept.pdf", "stderr.txt", "stdout.txt"}));
}

// The grid shows the listed columns in the listed order, each heading over its own values.
TEST_P(ReportCliTest, GridPrintsTheListedColumnsInTheirOrder) {
  const fs::path pdf = work_ / "grid.pdf";
  const std::string sql =
      "SELECT cust_no, name, city FROM customers WHERE cust_no <= 2 ORDER BY cust_no";
  // Column indexes count from 0, so "2,0" prints city, then cust_no. The three widths match the
  // query's three columns, not the two printed ones; a count that does not match the query is
  // refused in GridFailuresExitOne.
  TZorvRun r =
      Zorv("grid", {"--sql", sql, "--columns", "2,0", "--widths", "60,200,120", "--title",
                    "客户 Grid title", "--summary", "Summary text", "--out", pdf.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_NE(r.Out.find("Printed a grid of 2 column(s): 1 page(s) to " + pdf.string()),
            std::string::npos)
      << r.Out;
  const std::string text =
      testing::RunTool("pdftotext -layout " + testing::Quote(pdf.string()) + " -");
  for (const char* s : {"客户 Grid title", "Summary text"}) {
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }
  // Each line: the city first, then the number; the names are not printed.
  struct TLine {
    const char* First;
    const char* Second;
  };
  for (const TLine& l :
       {TLine{"city", "cust_no"}, TLine{"北京 Beijing", "1"}, TLine{"London", "2"}}) {
    SCOPED_TRACE(l.First);
    const size_t first = text.find(l.First);
    ASSERT_NE(first, std::string::npos) << text;
    const size_t eol = text.find('\n', first);
    // If the second word is missing, find returns npos, which is never less than the line's end,
    // so the check below fails.
    const size_t second = text.find(l.Second, first + std::strlen(l.First));
    EXPECT_LT(second, eol) << text;
  }
  // The name column was not listed, so neither its heading nor its values may appear.
  for (const char* s : {"Acme", "北京华远", "name"})
    EXPECT_EQ(text.find(s), std::string::npos) << s;

  // Without --columns every column is printed, in query order.
  r = Zorv("grid", {"--sql", sql, "--out", pdf.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::string all = PdfText(pdf);
  // Compares the headings' positions in the plain text, so the three columns must come out in the
  // SELECT's order.
  EXPECT_LT(all.find("cust_no"), all.find("name")) << all;
  EXPECT_LT(all.find("name"), all.find("city")) << all;
  EXPECT_NE(all.find("Acme Trading Ltd."), std::string::npos) << all;
}

TEST_P(ReportCliTest, GridFailuresExitOne) {
  const fs::path pdf = work_ / "grid.pdf";
  struct TCase {
    std::vector<std::string> Args;
    const char* Said;
  };
  // Each case is refused with exit code 1: a query on a table that does not exist, zero widths, a
  // column index of 5 when the query has only 2 columns, and more widths than columns.
  const TCase cases[] = {
      {{"--sql", "SELECT nothing FROM nowhere"}, "nowhere"},
      {{"--sql", "SELECT cust_no, name FROM customers", "--widths", "0,0"}, "width"},
      {{"--sql", "SELECT cust_no, name FROM customers", "--columns", "0,5"}, "5"},
      {{"--sql", "SELECT cust_no, name FROM customers", "--widths", "1,2,3"},
       "--widths gives 3 widths, but the query has 2 column(s)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Said);
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--out", pdf.string()});
    TZorvRun r = Zorv("grid", args);
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
    // The PDF is never created beforehand, so its absence shows that no failing grid wrote
    // anything.
    EXPECT_FALSE(fs::exists(pdf));
  }
}

// Printing goes to the printer asked for (the test server's); a printer that is not there is
// named before anything is printed.
TEST(ReportCliPrint, PrintsOnThePrinterAskedFor) {
  testing::TTestPrinter test_printer;
  ZORV_REQUIRE_CUPS(test_printer);
  const char* printer = test_printer.Name.c_str();
  // This test has no fixture, so it makes its own folder and store and removes the folder at the
  // end.
  const fs::path dir = testing::MakeTempDir();
  const std::string db = (dir / "store.db").string();
  ASSERT_EQ(RunZorv(dir, {"init-store", "--db", db, "--demo"}).Code, 0);
  struct TCase {
    const char* Command;
    const char* Printer;
    int Code;
    std::string Said;  // on stdout when the code is 0, else on stderr
  };
  const TCase cases[] = {
      {"print", printer, 0, std::string("on ") + printer + ": 1 page(s)"},
      {"direct-print", printer, 0, std::string("on ") + printer + ": 1 page(s)"},
      {"print", "no-such-printer", 1, "There is no printer 'no-such-printer'"},
      {"direct-print", "no-such-printer", 1,
       "zorv: The direct print of '发票 Invoice' failed: There is no printer 'no-such-printer'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Command) + " " + c.Printer);
    // The condition l.qty = 2 narrows the invoice, so each print that succeeds reports one page on
    // the printer it was given.
    TZorvRun r = RunZorv(dir, {c.Command, "--db", db, "--report", "发票 Invoice", "--printer",
                               c.Printer, "--where", "l.qty = 2"});
    EXPECT_EQ(r.Code, c.Code) << r.Err;
    EXPECT_NE((c.Code == 0 ? r.Out : r.Err).find(c.Said), std::string::npos) << r.Out << r.Err;
  }
  fs::remove_all(dir);
}

// The databases a report command cannot use: named, with the password nowhere in sight.
TEST(ReportCliServer, DatabasesThatCannotBeUsed) {
  const testing::TTempDir temp("zorv-cli");
  const fs::path& dir = temp.Path();
  struct TCase {
    std::vector<std::string> Db;
    const char* Said;
  };
  const TCase cases[] = {
      {{"mysql://host/db"},
       "'mysql://host/db' is not a database zorv can open: give sqlite:PATH, a file path ending "
       "in .db or .sqlite, or a postgresql:// URI"},
      {{(dir / "none.db").string()}, "none.db does not exist"},
      {{"postgresql://127.0.0.1:1/store", "--user", "u", "--password", "Secret-4711"},
       "postgresql://127.0.0.1:1/store"},
  };
  // The lambda captures the folder path by value, so it can be called after the loop for the
  // password case too.
  auto check = [dir](const TCase& c) {
    SCOPED_TRACE(c.Db.front());
    std::vector<std::string> args = {
        "preview", "--report", "发票 Invoice", "--out", (dir / "x.pdf").string(), "--db"};
    args.insert(args.end(), c.Db.begin(), c.Db.end());
    // Clearing PGPASSWORD means the only password zorv can use is the one given with --password,
    // the one that must stay hidden.
    unsetenv("PGPASSWORD");
    TZorvRun r = RunZorv(dir, args);
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
    // The secret must appear on neither stream, even when the message names the URI or the server
    // turns the password away.
    EXPECT_EQ(r.Err.find("Secret-4711"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out.find("Secret-4711"), std::string::npos) << r.Out;
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
  };
  for (const TCase& c : cases) check(c);
  // A server that refuses the password.
  ZORV_REQUIRE_PG();
  // With a real server the user is right but the password wrong, and the message must say it was
  // the password.
  check({{PgUri(), "--user", testing::PgEnv()->User, "--password", "Secret-4711"}, "password"});
}

TEST(ReportCliUsage, WrongUsageExitsTwo) {
  const fs::path dir = testing::MakeTempDir();
  // The four cases: no --report, a folder that is not a number, print given --out, and explore
  // without --db.
  const std::vector<std::string> cases[] = {
      {"preview", "--db", "x.db"},
      {"preview", "--db", "x.db", "--report", "r", "--folder", "one"},
      {"print", "--db", "x.db", "--report", "r", "--out", "x.pdf"},
      {"explore"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    // x.db does not exist, and a missing database exits 1 in DatabasesThatCannotBeUsed, so code 2
    // shows the arguments are refused before any database is opened.
    EXPECT_EQ(RunZorv(dir, args).Code, 2);
  }
  // --help is not a failure: it exits 0 and prints the options on standard output, --where among
  // them.
  TZorvRun help = RunZorv(dir, {"preview", "--help"});
  EXPECT_EQ(help.Code, 0);
  EXPECT_NE(help.Out.find("--where"), std::string::npos) << help.Out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zorv
