// SPDX-License-Identifier: Apache-2.0
// The store commands of the zorv binary, run as a user runs them, on SQLite and PostgreSQL:
// init-store with the demo, list, import/export round trips, and the error paths with their
// messages and exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "core/gbk.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/report.h"
#include "support/tool_support.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;

using testing::PgUri;
using testing::ReadFileBytes;
using testing::RunZorv;
using testing::TZorvRun;
using StoreCliTest = testing::CliEngineTest;

INSTANTIATE_TEST_SUITE_P(Engines, StoreCliTest,
                         ::testing::Values(testing::TEngine::Sqlite, testing::TEngine::Postgres),
                         testing::EngineName);

TEST_P(StoreCliTest, DemoStoreIsListedAsATreeWithIds) {
  TZorvRun init = Zorv("init-store", {"--demo"});
  ASSERT_EQ(init.Code, 0) << init.Err;
  EXPECT_NE(init.Out.find("Created the report store"), std::string::npos) << init.Out;

  TZorvRun list = Zorv("list");
  ASSERT_EQ(list.Code, 0) << list.Err;
  const std::string expected_lines[] = {
      "销售 Sales  (folder 1)\n  发票 Invoice  (report 1, ",
      "  订单汇总 Order summary  (report 2, ",
      "  客户订单 Orders by customer  (report 3, ",
      "客户 Customers  (folder 2)\n  客户名单 Customer list  (report 4, ",
  };
  size_t at = 0;
  for (const std::string& line : expected_lines) {
    SCOPED_TRACE(line);
    const size_t found = list.Out.find(line, at);
    ASSERT_NE(found, std::string::npos) << list.Out;
    at = found + line.size();
  }

  // The samples' tables and dictionary entries are there, in the same transaction.
  EXPECT_EQ(Count("select count(*) from customers"), 5);
  EXPECT_EQ(Count("select count(*) from rbTable"), 3);
  EXPECT_EQ(Count("select count(*) from rbField where TableName = 'orders'"), 4);
  EXPECT_EQ(Count("select count(*) from rbItem where ItemType = 1 and Size > 1000 and "
                  "Modified is not null and Deleted is null"),
            7);

  // A second init-store changes nothing.
  TZorvRun again = Zorv("init-store");
  EXPECT_EQ(again.Code, 1);
  EXPECT_NE(again.Err.find("already has the table(s) rbFolder, rbItem, rbTable, rbField"),
            std::string::npos)
      << again.Err;
  EXPECT_EQ(Count("select count(*) from rbItem"), 7);
}

TEST_P(StoreCliTest, TemplatesRoundTripThroughExportAndImport) {
  ASSERT_EQ(Zorv("init-store", {"--demo"}).Code, 0);
  const fs::path text = work_ / "invoice.txt";
  const fs::path binary = work_ / "invoice.bin";
  TZorvRun out = Zorv("export", {"--report", "发票 Invoice", "--out", text.string()});
  ASSERT_EQ(out.Code, 0) << out.Err;
  ASSERT_EQ(Zorv("export", {"--report", "发票 Invoice", "--folder", "1", "--binary", "--out",
                            binary.string()})
                .Code,
            0);
  const std::string text_bytes = ReadFileBytes(text);
  // UTF-8 behind a byte-order mark: an editor shows the Chinese texts as they are.
  EXPECT_EQ(text_bytes.rfind("\xEF\xBB\xBF"
                             "object rptReport: TppReport",
                             0),
            0u)
      << text_bytes.substr(0, 80);
  EXPECT_NE(text_bytes.find("Caption = '发票 INVOICE'"), std::string::npos);
  EXPECT_NE(text_bytes.find("BigAmountZeroZip"), std::string::npos);
  EXPECT_NE(text_bytes.find("BigAmountNoWord"), std::string::npos);
  EXPECT_NE(ReadFileBytes(binary), text_bytes);

  // The three forms (UTF-8 text, the GBK text the store keeps, binary) come in under their
  // file names, and go out as the same text.
  const fs::path copy_text = work_ / "副本 copy.txt";
  const fs::path copy_binary = work_ / "binary copy.rtm";
  const fs::path copy_gbk = work_ / "gbk copy.txt";
  const fs::path copy_utf8 = work_ / "utf8 copy.txt";  // as an editor that drops the mark saves it
  fs::copy_file(text, copy_text);
  fs::copy_file(binary, copy_binary);
  std::ofstream(copy_gbk, std::ios::binary) << Utf8ToGbk(text_bytes.substr(3));
  std::ofstream(copy_utf8, std::ios::binary) << text_bytes.substr(3);
  TZorvRun in = Zorv("import", {"--folder", "2", copy_text.string(), copy_binary.string(),
                                copy_gbk.string(), copy_utf8.string()});
  ASSERT_EQ(in.Code, 0) << in.Err;
  EXPECT_NE(in.Out.find("as '副本 copy' (report 8) into folder 2"), std::string::npos) << in.Out;
  // Each says what it was read as.
  for (const std::string& line :
       {copy_text.string() + " (read as UTF-8 with a byte-order mark) as '副本 copy'",
        copy_binary.string() + " (read as the binary form) as 'binary copy'",
        copy_gbk.string() + " (read as GBK) as 'gbk copy'",
        copy_utf8.string() + " (read as UTF-8) as 'utf8 copy'"}) {
    EXPECT_NE(in.Out.find(line), std::string::npos) << line << "\n" << in.Out;
  }
  for (const char* name : {"副本 copy", "binary copy", "gbk copy", "utf8 copy"}) {
    SCOPED_TRACE(name);
    const fs::path again = work_ / "again.txt";
    TZorvRun back = Zorv("export", {"--report", name, "--folder", "2", "--out", again.string()});
    ASSERT_EQ(back.Code, 0) << back.Err;
    EXPECT_EQ(ReadFileBytes(again), text_bytes);
  }
  EXPECT_NE(Zorv("list").Out.find("  binary copy  (report 9, "), std::string::npos);

  // Taken names: refused as a whole, unless replaced.
  const fs::path fresh = work_ / "fresh.txt";
  fs::copy_file(text, fresh);
  TZorvRun taken = Zorv("import", {"--folder", "2", fresh.string(), copy_text.string()});
  EXPECT_EQ(taken.Code, 1);
  EXPECT_NE(taken.Err.find("Folder 2 already has the report(s) '副本 copy'"), std::string::npos)
      << taken.Err;
  EXPECT_EQ(Count("select count(*) from rbItem"), 11);
  TZorvRun replaced = Zorv("import", {"--folder", "2", "--replace", copy_text.string()});
  EXPECT_EQ(replaced.Code, 0) << replaced.Err;
  EXPECT_EQ(Count("select count(*) from rbItem"), 11);

  // A file that is no template, or a folder that is not there: nothing is stored.
  const fs::path junk = work_ / "junk.txt";
  std::ofstream(junk) << "object x: Nothing\n";
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TCase bad[] = {
      {{"--folder", "2", fresh.string(), junk.string()}, "junk.txt is not a report template"},
      {{"--folder", "99", fresh.string()}, "has no folder 99"},
      {{"--folder", "2", (work_ / "missing.txt").string()}, "Cannot read"},
  };
  for (const TCase& c : bad) {
    SCOPED_TRACE(c.Message);
    TZorvRun r = Zorv("import", c.Args);
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    EXPECT_EQ(Count("select count(*) from rbItem"), 11);
  }
}

// The sample reports' queries run on the sample tables: what their pages would be built from.
TEST_P(StoreCliTest, DemoReportsQueryTheDemoTables) {
  ASSERT_EQ(Zorv("init-store", {"--demo"}).Code, 0);
  // The samples' data views name the connection zorv opens the store under.
  std::unique_ptr<TDatabase> store = NewConnection("zorvstore");
  struct TCase {
    const char* Report;
    int Rows;
    const char* Field;
    const char* First;  // the first row's value of Field
  };
  const TCase cases[] = {
      {"发票 Invoice", 3, "product", "激光打印机 Laser printer"},
      {"客户名单 Customer list", 4, "name", "Acme Trading Ltd."},  // London before the rest
      {"订单汇总 Order summary", 4, "order_count", "2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Report);
    const fs::path file = work_ / "sample.txt";
    ASSERT_EQ(Zorv("export", {"--report", c.Report, "--out", file.string()}).Code, 0);
    TppReport report(nullptr);
    report.Template().LoadFromBytes(ReadFileBytes(file));
    ASSERT_EQ(report.DataModule().DataViewCount(), 1);
    auto* view = dynamic_cast<TdaQueryDataView*>(report.DataModule().DataViews(0));
    ASSERT_NE(view, nullptr);
    view->Pipeline().Open();
    int rows = 0;
    for (view->Pipeline().First(); !view->Pipeline().Eof(); view->Pipeline().Next()) ++rows;
    EXPECT_EQ(rows, c.Rows);
    view->Pipeline().First();
    EXPECT_EQ(view->Query().FieldByName(c.Field).AsString(), testing::Gbk(c.First));
    view->Pipeline().Close();
  }
}

TEST_P(StoreCliTest, UnknownReportNamesTheNearestOnes) {
  ASSERT_EQ(Zorv("init-store", {"--demo"}).Code, 0);
  const fs::path out = work_ / "x.txt";
  TZorvRun r = Zorv("export", {"--report", "发票 invoce", "--out", out.string()});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("There is no report '发票 invoce' in the store"), std::string::npos)
      << r.Err;
  EXPECT_NE(r.Err.find("the nearest names: '发票 Invoice' (folder 1), "), std::string::npos)
      << r.Err;
  EXPECT_FALSE(fs::exists(out));

  // In another folder the name is not found either.
  r = Zorv("export", {"--report", "发票 Invoice", "--folder", "2", "--out", out.string()});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("in folder 2 of the store"), std::string::npos) << r.Err;
}

// A password given in the URI, in any of its forms, appears in no message: not in
// init-store's closing hint, not in the server's complaint about a malformed URI.
TEST_P(StoreCliTest, APasswordInTheUriShowsInNoMessage) {
  if (!IsPg()) GTEST_SKIP() << "SQLite has no login";
  unsetenv("PGPASSWORD");
  const std::string password = testing::PgEnv()->Password;
  const std::string user = testing::Percent(testing::PgEnv()->User);
  const std::string uri = PgUri();  // postgresql:///DB?host=...&port=...
  const std::string after_scheme = uri.substr(std::string("postgresql://").size());
  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    int Code;
  };
  const TCase cases[] = {
      {"user part",
       {"init-store", "--demo", "--db",
        "postgresql://" + user + ":" + password + "@" + after_scheme},
       0},
      {"password= parameter", {"list", "--db", uri + "&user=" + user + "&password=" + password}, 0},
      {"percent-encoded key",
       {"list", "--db", uri + "&user=" + user + "&pass%77ord=" + password},
       0},
      {"malformed URI",
       {"list", "--db", "postgresql://" + user + ":" + password + "%zz@" + after_scheme},
       1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TZorvRun r = RunZorv(work_, c.Args);
    EXPECT_EQ(r.Code, c.Code) << r.Err;
    EXPECT_EQ(r.Out.find(password), std::string::npos) << r.Out;
    EXPECT_EQ(r.Err.find(password), std::string::npos) << r.Err;
  }
}

TEST_P(StoreCliTest, CommandsOnADatabaseWithoutAStoreSaySo) {
  TZorvRun r = Zorv("list");
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("has no table rbFolder: it holds no report store"), std::string::npos)
      << r.Err;
}

// A grid of a database that holds no report store is printed all the same: the module works
// in a private store in memory, or in the one --store names, and the database keeps exactly
// the tables it had.
TEST_P(StoreCliTest, GridPrintsFromADatabaseWithoutAStore) {
  Exec("create table things (id integer primary key, label varchar(20))");
  Exec("insert into things (id, label) values (1, 'alpha')");
  Exec("insert into things (id, label) values (2, 'beta')");
  TStringList before;
  db_->GetTableNames(before);
  const fs::path store = work_ / "store.db";
  ASSERT_EQ(RunZorv(work_, {"init-store", "--db", store.string()}).Code, 0);

  const std::string sql = "select id, label from things order by id";
  const fs::path pdf = work_ / "things.pdf";
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--store", store.string()}}) {
    SCOPED_TRACE(extra.empty() ? "private store" : "--store");
    std::vector<std::string> args = {"--sql", sql, "--out", pdf.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    TZorvRun r = Zorv("grid", args);
    ASSERT_EQ(r.Code, 0) << r.Err;
    const std::string text = testing::RunTool("pdftotext " + testing::Quote(pdf.string()) + " -");
    EXPECT_NE(text.find("beta"), std::string::npos) << text;
    fs::remove(pdf);
  }
  TStringList after;
  db_->GetTableNames(after);
  EXPECT_EQ(after.Lines(), before.Lines());

  // A --store database that holds no store is named.
  TZorvRun r = Zorv("grid", {"--sql", sql, "--store", (work_ / "empty.db").string()});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("empty.db"), std::string::npos) << r.Err;
}

// Wrong usage exits 2; a DB of no known form or a missing file names it and exits 1.
TEST(StoreCliUsage, BadArgumentsAndDatabases) {
  const fs::path dir = testing::MakeTempDir();
  struct TCase {
    std::vector<std::string> Args;
    int Code;
    const char* Message;  // in stderr, or stdout for help
  };
  const TCase cases[] = {
      {{"list"}, 2, "--db is required"},
      {{"import", "--db", "x.db", "--folder", "one", "a.txt"}, 2, "--folder"},
      {{"export", "--db", "x.db", "--out", "y"}, 2, "--report is required"},
      {{"list", "--help"}, 0, "sqlite:PATH, a file ending in .db or .sqlite, or a postgresql://"},
      {{"list", "--db", "mysql://host/db"},
       1,
       "'mysql://host/db' is not a database zorv can open: give sqlite:PATH, a file path "
       "ending in .db or .sqlite, or a postgresql:// URI"},
      {{"list", "--db", (dir / "none.db").string()}, 1, "none.db does not exist"},
      {{"list", "--db", "sqlite:"}, 1, "'sqlite:' names no file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.back());
    TZorvRun r = RunZorv(dir, c.Args);
    EXPECT_EQ(r.Code, c.Code) << r.Err;
    EXPECT_NE((c.Code == 0 ? r.Out : r.Err).find(c.Message), std::string::npos) << r.Out << r.Err;
  }
  EXPECT_FALSE(fs::exists(dir / "none.db"));
  fs::remove_all(dir);
}

TEST(StoreCliServer, UnreachableServerAndWrongPasswordFailWithoutShowingThePassword) {
  const fs::path dir = testing::MakeTempDir();
  // Nothing listens on port 1 of the loopback: refused at once.
  TZorvRun r = RunZorv(dir, {"list", "--db", "postgresql://127.0.0.1:1/store", "--user", "u",
                             "--password", "Secret-4711"});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("postgresql://127.0.0.1:1/store"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("Secret-4711"), std::string::npos) << r.Err;

  ZORV_REQUIRE_PG();
  unsetenv("PGPASSWORD");
  // Through the option and through PGPASSWORD: refused, and the password appears nowhere.
  for (bool by_env : {false, true}) {
    SCOPED_TRACE(by_env ? "PGPASSWORD" : "--password");
    std::vector<std::string> args = {"init-store", "--db", PgUri(), "--user",
                                     testing::PgEnv()->User};
    if (by_env) {
      setenv("PGPASSWORD", "Wrong-Pass-4711", 1);
    } else {
      args.insert(args.end(), {"--password", "Wrong-Pass-4711"});
    }
    r = RunZorv(dir, args);
    unsetenv("PGPASSWORD");
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(PgUri()), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("password"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("Wrong-Pass-4711"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out.find("Wrong-Pass-4711"), std::string::npos) << r.Out;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zorv
