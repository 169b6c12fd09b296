// SPDX-License-Identifier: Apache-2.0
// What a save in a window means to everyone else, on SQLite and PostgreSQL: the designer and the
// explorer run in a host process of their own, opened through the module's commands, and act
// on the test's orders with mouse and keyboard. While the window stays open, another connection
// reads what it saved, and another process imports into the same store. Killed with SIGKILL,
// the window loses only what was never saved. A save over a report another process saved since
// it was opened asks first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "design/design_fixture.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "support/zorv_process.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// The window host as a child process: orders go to its standard input, its answers come back
// a line at a time from its standard output.
class TWindowHost {
 public:
  explicit TWindowHost(std::vector<std::string> args) {
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe failed");
    const std::string path = std::string(ZORV_BIN_DIR) + "/store_window_host";
    args.insert(args.begin(), path);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(to_child[0], STDIN_FILENO);
      dup2(from_child[1], STDOUT_FILENO);
      for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) close(fd);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    to_ = to_child[1];
    from_ = from_child[0];
  }
  ~TWindowHost() {
    Kill();
    close(to_);
    close(from_);
  }
  TWindowHost(const TWindowHost&) = delete;
  TWindowHost& operator=(const TWindowHost&) = delete;

  void Order(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(to_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  // The next line the host says; empty when it says nothing within a minute.
  std::string Answer() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
      if (auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{from_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
      char chunk[512];
      const ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) return "(the host ended)";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // As a power cut or kill -9 would end it: no close, no prompt, no clean-up.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  std::string buffer_;
};

constexpr const char* kReport = "Layout";

class SavedWhileOpen : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Exec("insert into rbFolder (Name, ParentId) values ('Sales', -1)");
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().Add("insert into rbItem (FolderId, Name, ItemType, Template) values (1, :N, 1, :X)");
    q.ParamByName("N").SetAsString(kReport);
    q.ParamByName("X").SetAsString(LayoutWithLabel("Name"));
    q.ExecSQL();
  }

  // A detail band with the label lblName at 10 mm, in the text form.
  static std::string LayoutWithLabel(const std::string& caption) {
    TppReport r(nullptr);
    r.SetName("rptReport");
    r.SetUnits(TppUnitType::utMillimeters);
    auto* detail = new TppDetailBand(&r);
    detail->SetName("bndDetail");
    detail->SetReport(&r);
    detail->SetHeightMicrons(20000);
    auto* label = new TppLabel(&r);
    label->SetName("lblName");
    label->SetCaption(caption);
    label->SetBand(detail);
    label->SetLeftMicrons(10000);
    label->SetWidthMicrons(30000);
    label->SetHeightMicrons(5000);
    return r.Template().LayoutBytes(TppFormatType::ftASCII);
  }

  // The store as the window host and zorv name it.
  std::string HostStore() const { return IsPg() ? "pg" : Target(); }
  std::vector<std::string> ZorvStore() const {
    if (!IsPg()) return {Target()};
    return {PgUri(), "--user", PgEnv()->User, "--password", PgEnv()->Password};
  }

  // Another process stores a report from a template file into folder 1.
  TZorvRun ImportElsewhere(const std::string& name, const std::string& layout, bool replace) {
    TTempDir dir("zorv-import");
    const auto file = dir / (name + ".txt");
    std::ofstream(file, std::ios::binary) << layout;
    std::vector<std::string> args = {"import", "--db"};
    for (const std::string& a : ZorvStore()) args.push_back(a);
    for (const char* a : {"--folder", "1"}) args.emplace_back(a);
    if (replace) args.emplace_back("--replace");
    args.push_back(file);
    return RunZorv(args);
  }

  // Where the layout puts lblName, in microns.
  static long long LabelLeft(const std::string& layout) {
    TppReport r(nullptr);
    r.SetName("rptReport");
    r.Template().LoadFromBytes(layout);
    auto* label = ObjectAs<TppLabel>(r.FindComponent("lblName"));
    return label != nullptr ? label->LeftMicrons() : -1;
  }

  std::string StoredLayout() {
    return Column("select Template from rbItem where Name = 'Layout'", "Template").at(0);
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, SavedWhileOpen,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(SavedWhileOpen, ADesignerSaveIsInTheStoreAtOnceAndOutlivesTheWindow) {
  const std::string before = StoredLayout();
  TWindowHost host({"design", HostStore(), kReport, "1"});
  ASSERT_EQ(host.Answer(), "ready");
  host.Order("nudge");
  ASSERT_EQ(host.Answer(), "nudged");
  host.Order("save");
  ASSERT_EQ(host.Answer(), "saved");

  // Read by another connection while the window stays open.
  const std::string saved = StoredLayout();
  EXPECT_NE(saved, before);
  EXPECT_EQ(LabelLeft(saved), 11000);
  // Another process writes the same store meanwhile, without waiting for the window.
  const TZorvRun import = ImportElsewhere("Extra", LayoutWithLabel("Extra"), false);
  EXPECT_EQ(import.Code, 0) << import.Err;

  host.Order("nudge");  // an edit that is never saved
  ASSERT_EQ(host.Answer(), "nudged");
  host.Kill();
  EXPECT_EQ(StoredLayout(), saved);
  EXPECT_EQ(Column("select Name from rbItem order by ItemId", "Name"),
            (std::vector<std::string>{kReport, "Extra"}));
}

TEST_P(SavedWhileOpen, AnExplorerChangeIsInTheStoreAtOnceAndOutlivesTheWindow) {
  TWindowHost host({"explore", HostStore()});
  ASSERT_EQ(host.Answer(), "ready");
  host.Order("folder Kept");
  ASSERT_EQ(host.Answer(), "created");
  EXPECT_EQ(Column("select Name from rbFolder order by FolderId", "Name"),
            (std::vector<std::string>{"Sales", "Kept"}));
  const TZorvRun import = ImportElsewhere("Extra", LayoutWithLabel("Extra"), false);
  EXPECT_EQ(import.Code, 0) << import.Err;

  host.Kill();
  EXPECT_EQ(Column("select Name from rbFolder order by FolderId", "Name"),
            (std::vector<std::string>{"Sales", "Kept"}));
  EXPECT_EQ(Count("select count(*) from rbItem where Name = 'Extra'"), 1);
}

TEST_P(SavedWhileOpen, ASaveOverAnotherProcessSaveAsksFirst) {
  TWindowHost host({"design", HostStore(), kReport, "1"});
  ASSERT_EQ(host.Answer(), "ready");
  host.Order("nudge");
  ASSERT_EQ(host.Answer(), "nudged");
  const std::string theirs = LayoutWithLabel("Theirs");
  const TZorvRun import = ImportElsewhere(kReport, theirs, true);
  ASSERT_EQ(import.Code, 0) << import.Err;
  const std::string stored_by_them = StoredLayout();
  ASSERT_NE(stored_by_them.find("Theirs"), std::string::npos);

  // Cancel keeps their save and the window's changes.
  host.Order("save");
  const std::string question = host.Answer();
  EXPECT_NE(question.find("被其他用户保存"), std::string::npos) << question;  // lgCustom
  host.Order("answer cancel");
  EXPECT_EQ(host.Answer(), "not saved");
  EXPECT_EQ(StoredLayout(), stored_by_them);

  // Overwrite writes the window's layout over theirs.
  host.Order("save");
  EXPECT_NE(host.Answer().find("asked: "), std::string::npos);
  host.Order("answer overwrite");
  EXPECT_EQ(host.Answer(), "saved");
  const std::string mine = StoredLayout();
  EXPECT_EQ(mine.find("Theirs"), std::string::npos);
  EXPECT_EQ(LabelLeft(mine), 11000);
}

}  // namespace
}  // namespace zorv
