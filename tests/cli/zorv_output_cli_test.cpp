// SPDX-License-Identifier: Apache-2.0
// What zorv's output does to the paths the user names: whatever stands there stays what it
// is (a link, a private file, a pipe), a failed write is reported, nothing temporary is left
// when a signal stops a command, and PNG pages of an earlier run do not linger.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/zorv_runner.h"
#include "support/tool_support.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::RunZorv;
using testing::TZorvRun;

// Rows enough for the grid to write its pages for many seconds; few enough that it lays them
// all out soon (it writes once every page is laid out), also in a sanitizer build.
constexpr const char* kLongQuery =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
    "select i as num, i * 7 as seven from n";

class OutputCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_ / "store.db";
    ASSERT_EQ(RunZorv(dir_.Path(), {"init-store", "--demo", "--db", db_}).Code, 0);
  }

  TZorvRun Export(const std::string& out) {
    return RunZorv(dir_.Path(), {"export", "--db", db_, "--report", "发票 Invoice", "--out", out});
  }

  // The names in folder that contain part.
  static std::vector<std::string> NamesWith(const fs::path& folder, const std::string& part) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name.find(part) != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TTempDir dir_{"zorv-output"};
  std::string db_;
};

TEST_F(OutputCliTest, WhatStandsAtThePathIsKept) {
  const std::string expected = [&] {
    EXPECT_EQ(Export(dir_ / "plain.txt").Code, 0);
    return ReadFileBytes(dir_ / "plain.txt");
  }();
  ASSERT_FALSE(expected.empty());

  // A symbolic link stays a link; the file it names gets the content.
  const fs::path target = dir_ / "target.txt";
  std::ofstream(target) << "old";
  fs::create_symlink("target.txt", dir_ / "link.txt");
  TZorvRun r = Export(dir_ / "link.txt");
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_TRUE(ReadFileBytes(target) == expected);

  // A private file stays private.
  const fs::path secret = dir_ / "private.txt";
  std::ofstream(secret) << "old";
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Export(secret).Code, 0);
  EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(ReadFileBytes(secret) == expected);

  // A FIFO stays a FIFO and its reader gets the content.
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  r = Export(fifo);
  EXPECT_EQ(r.Code, 0) << r.Err;
  std::string got(expected.size() + 16, '\0');
  const ssize_t n = read(reader, got.data(), got.size());
  close(reader);
  EXPECT_TRUE(got.substr(0, n > 0 ? static_cast<size_t>(n) : 0) == expected);
  EXPECT_TRUE(fs::is_fifo(fifo));

  // "-" is standard output; the closing line then goes to standard error.
  r = Export("-");
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Out == expected) << r.Out.substr(0, 200);
  EXPECT_NE(r.Err.find("Exported '发票 Invoice'"), std::string::npos) << r.Err;

  EXPECT_EQ(NamesWith(dir_.Path(), ".zorv-"), std::vector<std::string>{});
}

// A file with a second name (a hard link) stays one file: both names show the new content.
// A file another user owns stays theirs when root replaces it.
TEST_F(OutputCliTest, HardLinksAndTheOwnerAreKept) {
  const fs::path file = dir_ / "linked.txt";
  const fs::path other = dir_ / "other name.txt";
  std::ofstream(file) << std::string(100000, 'x');  // longer than the content: cut to it
  fs::create_hard_link(file, other);
  struct stat before = {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  TZorvRun r = Export(file);
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::string content = ReadFileBytes(file);
  EXPECT_TRUE(content.starts_with("\xEF\xBB\xBFobject ")) << content.substr(0, 40);
  EXPECT_LT(content.size(), 100000u);
  EXPECT_TRUE(ReadFileBytes(other) == content);
  struct stat after = {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(NamesWith(dir_.Path(), ".zorv-"), std::vector<std::string>{});

  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file another user's";
  const fs::path theirs = dir_ / "theirs.txt";
  std::ofstream(theirs) << "old";
  ASSERT_EQ(chown(theirs.c_str(), 4321, 5432), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0640), 0);
  r = Export(theirs);
  ASSERT_EQ(r.Code, 0) << r.Err;
  struct stat owned = {};
  ASSERT_EQ(stat(theirs.c_str(), &owned), 0);
  EXPECT_EQ(owned.st_uid, 4321u);
  EXPECT_EQ(owned.st_gid, 5432u);
  EXPECT_EQ(owned.st_mode & 07777, 0640u);
  EXPECT_TRUE(ReadFileBytes(theirs) == content);
}

TEST_F(OutputCliTest, AFailedWriteIsReported) {
  // Standard output on a full device: the write fails, and zorv says so.
  const std::string full = testing::Quote(std::string(ZORV_BIN_DIR) + "/zorv") + " export --db " +
                           testing::Quote(db_) + " --report " + testing::Quote("发票 Invoice") +
                           " --out - >/dev/full 2>" + testing::Quote(dir_ / "err.txt");
  const int code = std::system(full.c_str());
  EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 1) << code;
  const std::string err = ReadFileBytes(dir_ / "err.txt");
  EXPECT_NE(err.find("Cannot write -: No space left on device"), std::string::npos) << err;
}

// A signal stops a long print: its temporary PDF and page folder go with it, and the process
// ends by that signal. A kill that cannot be caught leaves them, and the next print at the same
// paths removes them.
TEST_F(OutputCliTest, SignalsLeaveNoTemporaryFiles) {
  const fs::path pages = dir_ / "pages";
  // Whether a page is being written: a file in a temporary entry of folder.
  auto writing = [](const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      if (e.is_directory() && !fs::is_empty(e.path())) return true;
    }
    return false;
  };
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    testing::TRunningZorv running =
        testing::StartZorv(dir_.Path(), "grid",
                           {"grid", "--db", db_, "--sql", kLongQuery, "--out", dir_ / "big.pdf",
                            "--png", pages.string()});
    // Until both outputs are under way; a loaded machine may take a while for the first page.
    bool ended = false;
    for (int i = 0; i < 2400 && !ended && !(writing(dir_.Path()) && writing(pages)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      siginfo_t info = {};
      ended =
          waitid(P_PID, static_cast<id_t>(running.Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == running.Pid;
    }
    if (ended || !(writing(dir_.Path()) && writing(pages))) {
      if (!ended) kill(running.Pid, SIGKILL);
      const TZorvRun r = testing::WaitZorv(running);
      FAIL() << "the print was not under way; it ended with " << r.Code << ": " << r.Err;
    }
    kill(running.Pid, signal);
    TZorvRun r = testing::WaitZorv(running);
    EXPECT_EQ(r.Code, -signal) << r.Err;
    if (signal == SIGKILL) {
      EXPECT_FALSE(NamesWith(dir_.Path(), ".zorv-").empty());
      TZorvRun next = RunZorv(dir_.Path(), {"grid", "--db", db_, "--sql", "select 1 as one",
                                            "--out", dir_ / "big.pdf", "--png", pages.string()});
      EXPECT_EQ(next.Code, 0) << next.Err;
    }
    EXPECT_EQ(NamesWith(dir_.Path(), ".zorv-"), std::vector<std::string>{});
    EXPECT_EQ(NamesWith(dir_.Path(), ".tmp"), std::vector<std::string>{});
    EXPECT_EQ(NamesWith(pages, ".zorv-"), std::vector<std::string>{});
  }
}

TEST_F(OutputCliTest, PngPagesOfALongerEarlierRunAreRemoved) {
  const fs::path pages = dir_ / "pages";
  auto grid = [&](int rows) {
    const std::string sql =
        "with recursive n(i) as (select 1 union all select i + 1 from n "
        "where i < " +
        std::to_string(rows) + ") select i as num from n";
    return RunZorv(dir_.Path(), {"grid", "--db", db_, "--sql", sql, "--png", pages.string(),
                                 "--png-prefix", "p"});
  };
  TZorvRun r = grid(300);
  ASSERT_EQ(r.Code, 0) << r.Err;
  ASSERT_GT(NamesWith(pages, "p-").size(), 2u);
  std::ofstream(pages / "p-notes.png") << "not a page of ours";
  std::ofstream(pages / "other-9.png") << "another prefix";
  r = grid(3);
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(NamesWith(pages, "-"),
            (std::vector<std::string>{"other-9.png", "p-1.png", "p-notes.png"}));
}

}  // namespace
}  // namespace zorv
