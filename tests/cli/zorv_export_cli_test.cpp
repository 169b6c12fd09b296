// SPDX-License-Identifier: Apache-2.0
// zorv preview and zorv grid writing the formats --out names: a workbook, CSV and HTML read
// back with outside readers, the PDF's document information, and the names it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "support/export_readers.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;
using testing::TZorvRun;

class ExportCliTest : public testing::CliEngineTest {
 protected:
  void SetUp() override {
    CliEngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    TZorvRun init = Zorv("init-store", {"--demo"});
    ASSERT_EQ(init.Code, 0) << init.Err;
  }

  // The files zorv left in the work folder (its captured outputs aside), sorted.
  std::vector<std::string> Written() const {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(work_)) {
      const std::string name = e.path().filename();
      if (name != "stdout.txt" && name != "stderr.txt") files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static bool AnyRowHas(const std::vector<std::vector<std::string>>& rows,
                        const std::string& field) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::vector<std::string>& row) {
      return std::find(row.begin(), row.end(), field) != row.end();
    });
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, ExportCliTest, ::testing::Values(testing::TEngine::Sqlite),
                         testing::EngineName);

TEST_P(ExportCliTest, PreviewWritesTheFormatItsFileNameNames) {
  const std::string report = "客户名单 Customer list";
  auto preview = [&](const fs::path& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--report", report, "--out", out.string()};
    args.insert(args.end(), more.begin(), more.end());
    TZorvRun r = Zorv("preview", args);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find(" to " + out.string()), std::string::npos) << r.Out;
  };
  const fs::path xlsx = work_ / "list.xlsx";
  preview(xlsx);
  const testing::TXlsxSheet sheet = testing::ReadXlsx(xlsx.string());
  EXPECT_EQ(sheet.Title, report);
  bool found = false;
  for (const auto& [ref, cell] : sheet.Cells) found = found || cell.Value == "北京华远贸易有限公司";
  EXPECT_TRUE(found);

  // No extension: --format says.
  const fs::path csv = work_ / "list";
  preview(csv, {"--format", "csv"});
  const auto rows = testing::ReadCsv(csv.string());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_TRUE(AnyRowHas(rows, "北京华远贸易有限公司"));
  EXPECT_TRUE(AnyRowHas(rows, "Acme Trading Ltd."));
  EXPECT_FALSE(AnyRowHas(rows, "O'Brien"));  // inactive: not in the report

  const fs::path html = work_ / "list.HTML";
  preview(html);
  const std::string dom = testing::ChromiumDom(html.string());
  EXPECT_NE(dom.find("北京华远贸易有限公司"), std::string::npos);
  EXPECT_NE(dom.find("Acme Trading Ltd."), std::string::npos);

  const fs::path pdf = work_ / "list.pdf";
  preview(pdf);
  const std::string info = testing::RunTool("pdfinfo " + testing::Quote(pdf.string()));
  EXPECT_NE(info.find("Title:           " + report + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         ZorvMgr\n"), std::string::npos) << info;

  // Only the files asked for, no temporary ones left.
  EXPECT_EQ(Written(), (std::vector<std::string>{"list", "list.HTML", "list.pdf", "list.xlsx"}));
}

// A grid exports its columns as printed, in print order, with the headings over them.
TEST_P(ExportCliTest, GridExportsItsPrintedColumns) {
  const std::string sql = "SELECT cust_no, name, city FROM customers ORDER BY cust_no";
  const fs::path csv = work_ / "grid.csv";
  TZorvRun r = Zorv("grid", {"--sql", sql, "--columns", "2,0", "--title", "客户 Grid title",
                             "--out", csv.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto rows = testing::ReadCsv(csv.string());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"city", "cust_no"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"北京 Beijing", "1"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"London", "2"}));

  const fs::path xlsx = work_ / "grid.xlsx";
  r = Zorv("grid", {"--sql", sql, "--title", "客户 Grid title", "--out", xlsx.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const testing::TXlsxSheet sheet = testing::ReadXlsx(xlsx.string());
  ASSERT_NE(sheet.Find("A1"), nullptr);
  EXPECT_EQ(sheet.Find("A1")->Value, "客户 Grid title");
  const char* headings[] = {"cust_no", "name", "city"};
  for (int c = 0; c < 3; ++c) {
    const std::string ref = std::string(1, static_cast<char>('A' + c)) + "2";
    ASSERT_NE(sheet.Find(ref), nullptr) << ref;
    EXPECT_EQ(sheet.Find(ref)->Value, headings[c]);
  }
  ASSERT_TRUE(sheet.Find("A3") && sheet.Find("B3"));
  EXPECT_EQ(sheet.Find("A3")->Type, "n");
  EXPECT_EQ(sheet.Find("A3")->Value, "1");
  EXPECT_EQ(sheet.Find("B3")->Value, "北京华远贸易有限公司");
}

// The demo's orders by customer, each order followed by its lines (a subreport), subtotals and a
// grand total, as a user reads the workbook: a column holds one thing, named in the heading row,
// so that summing or filtering it gives what its heading says.
TEST_P(ExportCliTest, WorkbookColumnsEachHoldOneThingUnderItsHeading) {
  const fs::path xlsx = work_ / "orders.xlsx";
  TZorvRun r = Zorv("preview", {"--report", "客户订单 Orders by customer", "--out", xlsx.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const testing::TXlsxSheet sheet = testing::ReadXlsx(xlsx.string());
  // The heading row: every column used has a heading and a width; it stays in view and filters
  // the rows under it.
  std::map<std::string, std::string> heading;  // column letter -> heading
  int last_row = 0;
  for (const auto& [ref, cell] : sheet.Cells) {
    const std::string column = ref.substr(0, ref.find_first_of("0123456789"));
    const int row = std::stoi(ref.substr(column.size()));
    last_row = std::max(last_row, row);
    if (row == 2) heading[column] = cell.Value;
  }
  for (const auto& [ref, cell] : sheet.Cells) {
    const std::string column = ref.substr(0, ref.find_first_of("0123456789"));
    EXPECT_TRUE(heading.count(column)) << ref << " has no heading";
    EXPECT_TRUE(sheet.Widths.count(column)) << ref << " has no width";
  }
  ASSERT_FALSE(heading.empty());
  EXPECT_EQ(sheet.Freeze, "A3");
  EXPECT_EQ(sheet.Filter, "A2:" + heading.rbegin()->first + std::to_string(last_row));
  EXPECT_EQ(sheet.Creator.empty(), false);

  // The numbers under a heading: the order totals and their subtotals under 金额 Amount, the
  // lines' amounts under their own; both add up to the grand total.
  auto column_of = [&](const std::string& name) {
    for (const auto& [column, text] : heading) {
      if (text == name) return column;
    }
    ADD_FAILURE() << "no heading " << name;
    return std::string();
  };
  const std::string orders = column_of("订单 Order"), totals = column_of("金额 Amount");
  const std::string lines = column_of("amount"), quantities = column_of("qty");
  double order_sum = 0, line_sum = 0, grand = 0;
  for (int row = 3; row <= last_row; ++row) {
    const testing::TXlsxCell* total = sheet.Find(totals + std::to_string(row));
    const testing::TXlsxCell* line = sheet.Find(lines + std::to_string(row));
    const testing::TXlsxCell* order = sheet.Find(orders + std::to_string(row));
    const bool is_line = sheet.OutlineLevels.count(row) > 0;
    if (is_line) {
      EXPECT_EQ(total, nullptr) << row;  // a line's figures never under the orders' amount
    } else {
      EXPECT_EQ(line, nullptr) << row;
      EXPECT_EQ(sheet.Find(quantities + std::to_string(row)), nullptr) << row;
    }
    if (line != nullptr && line->Type == "n") line_sum += std::stod(line->Value);
    if (total != nullptr && total->Type == "n" && order != nullptr && order->Type == "n") {
      order_sum += std::stod(total->Value);
    }
    if (row == last_row) {
      ASSERT_NE(total, nullptr);
      grand = std::stod(total->Value);
    }
  }
  EXPECT_NEAR(grand, 54425.9, 0.001);
  EXPECT_NEAR(order_sum, grand, 0.001);
  EXPECT_NEAR(line_sum, grand, 0.001);
}

// CSV as data: numbers as a program reads them, ISO dates, the headings as the first record;
// --csv-bom adds UTF-8's byte order mark, --csv-raw keeps texts a spreadsheet would run as a
// formula as they are; both refuse output that is not CSV.
TEST_P(ExportCliTest, CsvHoldsDataWithTheOptionsAsked) {
  const fs::path csv = work_ / "orders.csv";
  TZorvRun r = Zorv("preview", {"--report", "客户订单 Orders by customer", "--out", csv.string()});
  ASSERT_EQ(r.Code, 0) << r.Err;
  auto rows = testing::ReadCsv(csv.string());
  ASSERT_EQ(rows.size(), 7u);  // the headings and six orders: no lines, groups or totals
  EXPECT_EQ(rows[0], (std::vector<std::string>{"订单 Order", "日期 Date", "金额 Amount"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1002", "2026-03-05", "6344.40"}));
  EXPECT_FALSE(testing::FileBytes(csv.string()).starts_with("\xEF\xBB\xBF"));

  const std::string sql = "SELECT cust_no, '=1+2' AS formula FROM customers ORDER BY cust_no";
  for (const bool raw : {false, true}) {
    std::vector<std::string> args{"--sql", sql, "--out", csv.string(), "--csv-bom"};
    if (raw) args.push_back("--csv-raw");
    r = Zorv("grid", args);
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(testing::FileBytes(csv.string())
                    .starts_with("\xEF\xBB\xBF"
                                 "cust_no,formula\r\n"));
    rows = testing::ReadCsv(csv.string());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", raw ? "=1+2" : "'=1+2"}));
  }

  for (const char* option : {"--csv-bom", "--csv-raw"}) {
    r = Zorv("grid", {"--sql", sql, "--out", (work_ / "grid.xlsx").string(), option});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(std::string(option) + " applies to CSV output only: give --out FILE.csv"),
              std::string::npos)
        << r.Err;
  }
}

TEST_P(ExportCliTest, NamesAndFormatsItDoesNotKnowAreRefusedWithTheFormats) {
  const std::string sql = "SELECT cust_no, name FROM customers";
  struct TCase {
    std::vector<std::string> Args;
    const char* Said;
  };
  const TCase cases[] = {
      {{"--out", "list.txt"}, "the extension .txt is not a format zorv writes"},
      {{"--out", "list", "--format", "doc"}, "--format doc is not a format zorv writes"},
      {{"--out", "list.csv", "--format", "xlsx"}, "--format xlsx does not match"},
  };
  for (const char* command : {"preview", "grid"}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(command) + " " + c.Said);
      std::vector<std::string> args = std::string(command) == "preview"
                                          ? std::vector<std::string>{"--report", "发票 Invoice"}
                                          : std::vector<std::string>{"--sql", sql};
      for (const std::string& a : c.Args) {
        args.push_back(a.starts_with("list") ? (work_ / a).string() : a);
      }
      TZorvRun r = Zorv(command, args);
      EXPECT_EQ(r.Code, 1) << r.Err;
      EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
      if (c.Said[0] != '-' || std::string(c.Said).find("not a format") != std::string::npos) {
        EXPECT_NE(r.Err.find("pdf, xlsx, csv, html"), std::string::npos) << r.Err;
      }
      EXPECT_EQ(Written(), std::vector<std::string>{});
    }
  }
  // --format for a name whose extension is not a format's.
  const fs::path data = work_ / "rows.txt";
  TZorvRun r = Zorv("grid", {"--sql", sql, "--out", data.string(), "--format", "csv"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(testing::ReadCsv(data.string())[0], (std::vector<std::string>{"cust_no", "name"}));
}

}  // namespace
}  // namespace zorv
