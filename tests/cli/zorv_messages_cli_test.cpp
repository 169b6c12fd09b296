// SPDX-License-Identifier: Apache-2.0
// What zorv's messages say: names as the user wrote them, the character a store cannot hold,
// the database the user gave, the command that does not exist; and the small refusals: a
// report name longer than a store keeps, widths for some columns only.
#include <gtest/gtest.h>
#include <unistd.h>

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
using testing::TZorvRun;

class MessagesCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_ / "商店 store.db";
    ASSERT_EQ(RunZorv(dir_.Path(), {"init-store", "--demo", "--db", db_}).Code, 0);
  }

  TZorvRun Zorv(const std::string& command, std::vector<std::string> args) {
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
    TZorvRun r = Zorv("import", {"--folder", "1", dir_ / c.File});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  }

  // A failing query names the database given, not the connection's name inside zorv.
  TZorvRun r = Zorv("grid", {"--sql", "select nothing from nowhere"});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("'" + db_ + "'"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("zorvstore"), std::string::npos) << r.Err;

  r = RunZorv(dir_.Path(), {"frobnicate", "--db", db_});
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("'frobnicate' is not a zorv command; the commands are eval, merge-sql"),
            std::string::npos)
      << r.Err;
}

// A failure says in one line what happened, to which file, and what to do: a missing file by
// the name given (its UTF-8 not read as GBK a second time), a number out of range as given.
TEST_F(MessagesCliTest, FailuresSayWhatWhereAndHowInOneLine) {
  struct TCase {
    std::vector<std::string> Args;
    int Code;
    std::string Said;
  };
  const std::string missing = dir_ / "长长.txt";
  const TCase cases[] = {
      {{"import", "--db", db_, "--folder", "1", missing},
       1,
       "zorv: Cannot read " + missing +
           ": No such file or directory; check the file's name and folder\n"},
      {{"preview", "--db", db_, "--report", "发票 Invoice", "--folder", "99999999999999999999",
        "--out", dir_ / "x.pdf"},
       2,
       "--folder: '99999999999999999999' is out of range: give a folder key, a whole number "
       "from 0 to 2147483647\n"},
      {{"export", "--db", db_, "--report", "发票 Invoice", "--folder", "0x1", "--out",
        dir_ / "x.txt"},
       2,
       "--folder: '0x1' is not a whole number: give a folder key, a whole number from 0 to "
       "2147483647\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args[0]);
    const TZorvRun r = RunZorv(dir_.Path(), c.Args);
    EXPECT_EQ(r.Code, c.Code);
    EXPECT_TRUE(r.Err.starts_with(c.Said)) << r.Err;
  }
  // A folder key with a leading zero is read as the decimal number it shows, not as octal.
  const TZorvRun r = RunZorv(dir_.Path(), {"export", "--db", db_, "--report", "发票 Invoice",
                                           "--folder", "010", "--out", dir_ / "x.txt"});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("in folder 10 of the store"), std::string::npos) << r.Err;
}

// A disk that fills while a workbook is written: the message names the file the user gave (not
// the temporary one it is written to first), says the disk is full and what to do, and carries
// nothing of the zip library's own words. Needs root, to mount a small file system.
TEST_F(MessagesCliTest, AFullDiskNamesTheFileGivenAndWhatToDo) {
  const fs::path small = dir_ / "small";
  fs::create_directory(small);
  if (geteuid() != 0 || std::system(("mount -t tmpfs -o size=64k tmpfs " +
                                     testing::Quote(small.string()) + " 2>/dev/null")
                                        .c_str()) != 0) {
    GTEST_SKIP() << "a small file system needs root";
  }
  struct TUnmount {
    std::string Path;
    ~TUnmount() { std::system(("umount " + testing::Quote(Path)).c_str()); }
  } unmount{small.string()};
  const std::string sql =
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
      "select i, 'row ' || i as name from n";
  for (const char* name : {"满 full.xlsx", "满 full.csv", "满 full.pdf"}) {
    SCOPED_TRACE(name);
    const std::string out = small / name;
    const TZorvRun r = RunZorv(dir_.Path(), {"grid", "--db", db_, "--sql", sql, "--out", out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "zorv: Cannot write file \"" + out +
                         "\". No space left on device: free some space, or write the file "
                         "elsewhere, and try again\n");
  }
  EXPECT_TRUE(fs::is_empty(small));
}

TEST_F(MessagesCliTest, ReportNamesLongerThanAStoreKeepsAreRefused) {
  const std::string sixty(60, 'n');
  for (const std::string& name : {sixty + "x", std::string("发票") + std::string(59, 'n')}) {
    SCOPED_TRACE(name);
    const std::string file = dir_ / (name + ".txt");
    ASSERT_EQ(Zorv("export", {"--report", "发票 Invoice", "--out", file}).Code, 0);
    TZorvRun r = Zorv("import", {"--folder", "1", file});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("is 61 characters long; a report's name has at most 60"),
              std::string::npos)
        << r.Err;
  }
  const std::string file = dir_ / (sixty + ".txt");
  ASSERT_EQ(Zorv("export", {"--report", "发票 Invoice", "--out", file}).Code, 0);
  TZorvRun r = Zorv("import", {"--folder", "1", file});
  EXPECT_EQ(r.Code, 0) << r.Err;
}

TEST_F(MessagesCliTest, WidthsForSomeColumnsNameTheOthers) {
  TZorvRun r = Zorv("grid", {"--sql", "select cust_no, name, city from customers", "--widths", "60",
                             "--out", dir_ / "grid.pdf"});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_NE(r.Err.find("--widths gives 1 width(s) for 3 columns; these take a width from their "
                       "field's size: name, city"),
            std::string::npos)
      << r.Err;
}

}  // namespace
}  // namespace zorv
