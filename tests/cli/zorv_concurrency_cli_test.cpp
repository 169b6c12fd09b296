// SPDX-License-Identifier: Apache-2.0
// Several zorv processes on one store at once, as the users of one database run them: imports
// of one new name race for it, and none fails for a lock it could have waited for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "data/engine_fixture.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::TRunningZorv;
using testing::TZorvRun;

class ConcurrentImportTest : public testing::CliEngineTest {
 protected:
  // Runs count imports of file into folder 1 at once; their results in start order.
  std::vector<TZorvRun> ImportAtOnce(const fs::path& file, int count, bool replace) {
    std::vector<TRunningZorv> running;
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> args = {"import", "--db", db_arg_};
      args.insert(args.end(), login_.begin(), login_.end());
      args.insert(args.end(), {"--folder", "1", file.string()});
      if (replace) args.push_back("--replace");
      running.push_back(testing::StartZorv(work_, "import" + std::to_string(i), args));
    }
    std::vector<TZorvRun> runs;
    for (const TRunningZorv& r : running) runs.push_back(testing::WaitZorv(r));
    return runs;
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentImportTest,
                         ::testing::Values(testing::TEngine::Sqlite, testing::TEngine::Postgres),
                         testing::EngineName);

// Each round's name is new; exactly one importer gets it, whole, and the others are told it is
// taken. With --replace every importer succeeds, one after the other, on the one row.
TEST_P(ConcurrentImportTest, ImportersOfOneNewNameLeaveExactlyOneReport) {
  ASSERT_EQ(Zorv("init-store", {"--demo"}).Code, 0);
  const fs::path exported = work_ / "invoice.txt";
  ASSERT_EQ(Zorv("export", {"--report", "发票 Invoice", "--out", exported.string()}).Code, 0);
  const std::string text = ReadFileBytes(exported);

  for (int round = 0; round < 3; ++round) {
    const bool replace = round == 2;
    SCOPED_TRACE(replace ? "--replace" : "round " + std::to_string(round));
    const std::string name = "new" + std::to_string(round);
    const fs::path file = work_ / (name + ".txt");
    fs::copy_file(exported, file);
    int imported = 0;
    for (const TZorvRun& r : ImportAtOnce(file, 6, replace)) {
      if (r.Code == 0) {
        ++imported;
        continue;
      }
      EXPECT_FALSE(replace) << r.Err;
      EXPECT_EQ(r.Code, 1);
      EXPECT_NE(r.Err.find("Folder 1 already has the report(s) '" + name + "'"), std::string::npos)
          << r.Err;
    }
    EXPECT_EQ(imported, replace ? 6 : 1);
    EXPECT_EQ(Count("select count(*) from rbItem where Name = '" + name + "'"), 1);

    const fs::path back = work_ / (name + "-back.txt");
    TZorvRun out = Zorv("export", {"--report", name, "--folder", "1", "--out", back.string()});
    ASSERT_EQ(out.Code, 0) << out.Err;
    EXPECT_EQ(ReadFileBytes(back), text);
  }
}

}  // namespace
}  // namespace zorv
