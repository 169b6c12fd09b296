// SPDX-License-Identifier: Apache-2.0
// zorv design-file without windows: the designer opens on the file and closes at once, and a
// file nobody saved is left exactly as it was (or not made at all); what is no template is
// refused with its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/zorv_runner.h"
#include "support/tool_support.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::RunZorv;
using testing::TZorvRun;

TEST(DesignFileCliTest, OpensAndClosesLeavingTheFileAsItWas) {
  testing::TTempDir dir("zorv-design-file");
  const std::string db = dir / "store.db";
  const std::string file = dir / "invoice.zrt";
  ASSERT_EQ(RunZorv(dir.Path(), {"init-store", "--db", db, "--demo"}).Code, 0);
  ASSERT_EQ(
      RunZorv(dir.Path(), {"export", "--db", db, "--report", "发票 Invoice", "--out", file}).Code,
      0);
  const std::string before = ReadFileBytes(file);

  for (bool with_db : {false, true}) {
    SCOPED_TRACE(with_db ? "with --db" : "without --db");
    std::vector<std::string> args = {"design-file", "--headless", file};
    if (with_db) args.insert(args.end(), {"--db", db});
    TZorvRun r = RunZorv(dir.Path(), args);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Opened " + file + " in the designer and closed it\n");
    EXPECT_EQ(ReadFileBytes(file), before);
  }

  // A new file is made only by a save.
  const std::string fresh = dir / "new.zrt";
  TZorvRun r = RunZorv(dir.Path(), {"design-file", "--headless", fresh});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_FALSE(fs::exists(fresh));
}

TEST(DesignFileCliTest, WhatIsNoTemplateIsRefusedByName) {
  testing::TTempDir dir("zorv-design-file");
  const std::string text = dir / "notes.txt";
  std::ofstream(text) << "shopping list\n";
  TZorvRun r = RunZorv(dir.Path(), {"design-file", "--headless", text});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find(text + " is not a report template: "), std::string::npos) << r.Err;
  EXPECT_EQ(ReadFileBytes(text), "shopping list\n");

  r = RunZorv(dir.Path(), {"design-file", "--headless", dir.Path().string()});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("is not a template file"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace zorv
