// SPDX-License-Identifier: Apache-2.0
// What zorv's messages say: names as the user wrote them, the character a store cannot hold,
// the database the user gave, the command that does not exist; and the small refusals: a
// report name longer than a store keeps, widths for some columns only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "support/tool_support.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;

using testing::RunZorv;
using testing::TRun;

class MessagesCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_ / "商店 store.db";
    ASSERT_EQ(RunZorv(dir_.Path(), {"init-store", "--demo", "--db", db_}).Code, 0);
  }

  TRun Zorv(const std::string& command, std::vector<std::string> args) {
    args.insert(args.begin(), {command, "--db", db_});
    return RunZorv(dir_.Path(), args);
  }

  testing::TTempDir dir_{"zorv-messages"};
  std::string db_;
};

TEST_F(MessagesCliTest, NamesAppearAsTheUserWroteThem) {
  struct TCase {
    const char* File;
    const char* Message;
  };
  const TCase cases[] = {
      // Its UTF-8 bytes also read as GBK text: it must not be converted a second time.
      {"发票 Invoice.txt", "发票 Invoice.txt is not a report template"},
      {"😀 smile.txt",
       "The file name: Text has the character U+1F600 at byte 0, which GBK text cannot hold"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    std::ofstream(dir_ / c.File) << "object x: Nothing\n";
    TRun r = Zorv("import", {"--folder", "1", dir_ / c.File});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  }

  // A failing query names the database given, not the connection's name inside zorv.
  TRun r = Zorv("grid", {"--sql", "select nothing from nowhere"});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("'" + db_ + "'"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("zorvstore"), std::string::npos) << r.Err;

  r = RunZorv(dir_.Path(), {"frobnicate", "--db", db_});
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("'frobnicate' is not a zorv command; the commands are eval, merge-sql"),
            std::string::npos)
      << r.Err;
}

TEST_F(MessagesCliTest, ReportNamesLongerThanAStoreKeepsAreRefused) {
  const std::string sixty(60, 'n');
  for (const std::string& name : {sixty + "x", std::string("发票") + std::string(59, 'n')}) {
    SCOPED_TRACE(name);
    const std::string file = dir_ / (name + ".txt");
    ASSERT_EQ(Zorv("export", {"--report", "发票 Invoice", "--out", file}).Code, 0);
    TRun r = Zorv("import", {"--folder", "1", file});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("is 61 characters long; a report's name has at most 60"),
              std::string::npos)
        << r.Err;
  }
  const std::string file = dir_ / (sixty + ".txt");
  ASSERT_EQ(Zorv("export", {"--report", "发票 Invoice", "--out", file}).Code, 0);
  TRun r = Zorv("import", {"--folder", "1", file});
  EXPECT_EQ(r.Code, 0) << r.Err;
}

TEST_F(MessagesCliTest, WidthsForSomeColumnsNameTheOthers) {
  TRun r = Zorv("grid", {"--sql", "select cust_no, name, city from customers", "--widths", "60",
                         "--out", dir_ / "grid.pdf"});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_NE(r.Err.find("--widths gives 1 width(s) for 3 columns; these take a width from their "
                       "field's size: name, city"),
            std::string::npos)
      << r.Err;
}

}  // namespace
}  // namespace zorv
