// SPDX-License-Identifier: Apache-2.0
// What a zorv process maps: evaluating loads no back end (drawing, printing, PostgreSQL); a
// back end missing from beside the runtime fails the command that needs it with a message
// naming the library, and one in the plugin folder below the runtime is found there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"

namespace zorv::testing {
namespace {

namespace fs = std::filesystem;

// The files a running process has mapped, from /proc/<pid>/maps.
std::vector<std::string> MappedFiles(pid_t pid) {
  std::vector<std::string> files;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) files.push_back(line.substr(slash));
  }
  return files;
}

// Runs `zorv eval` over a pipe, and once it has answered the first line (the module loaded and
// evaluating), returns what it has mapped; then ends its input and checks that it succeeded.
std::vector<std::string> FilesMappedWhileEvaluating(const std::string& expression) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  const std::string binary = std::string(ZORV_BIN_DIR) + "/zorv";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl(binary.c_str(), binary.c_str(), "eval", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  const std::string line = expression + "\n";
  EXPECT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  std::string answer;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') answer += c;
  std::vector<std::string> files = MappedFiles(pid);
  close(in[1]);
  while (read(out[0], &c, 1) == 1) {
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_FALSE(answer.empty()) << "no answer to " << expression;
  return files;
}

TEST(ZorvStartTest, EvaluatingMapsNoBackEnd) {
  const std::vector<std::string> files = FilesMappedWhileEvaluating("BigAmount(1234567.89)");
  ASSERT_FALSE(files.empty());
  bool runtime = false;
  for (const std::string& file : files) {
    runtime = runtime || file.find("libzorvplatform.so") != std::string::npos;
    for (const char* heavy :
         {"libzorvoutput", "libzorvpostgres", "libcairo", "libpango", "libfontconfig", "libjpeg",
          "libzint", "libxlsxwriter", "libcups", "libpq."}) {
      EXPECT_EQ(file.find(heavy), std::string::npos) << file;
    }
  }
  EXPECT_TRUE(runtime) << "the runtime is not among the mapped files";
}

// zorv, the runtime and the module copied to a folder of their own, without the back ends.
TEST(ZorvStartTest, MissingOutputBackEndIsNamed) {
  TTempDir store("zorv-start");
  const std::string db = store / "store.db";
  ASSERT_EQ(RunZorv(store.Path(), {"init-store", "--db", db}).Code, 0);

  TTempDir bin("zorv-start-bin");
  for (const char* name : {"zorv", "libzorvplatform.so.0", "libZorvMgr.so"}) {
    fs::copy_file(fs::path(ZORV_BIN_DIR) / name, bin.Path() / name);
  }
  const std::string command = Quote(bin / "zorv") + " grid --db " + Quote(db) +
                              " --sql 'select 1 as one' --out " + Quote(store / "grid.pdf") +
                              " > /dev/null 2> " + Quote(store / "err.txt");
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  const std::string err = ReadFileBytes(store / "err.txt");
  EXPECT_NE(err.find("Cannot load the library " + (bin / "libzorvoutput.so")), std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(store / "grid.pdf"));
}

// Installed, the back ends are private plugins in zorvmgr/ below the runtime's folder: found
// there, as beside the runtime in a build folder.
TEST(ZorvStartTest, BackEndsLoadFromThePluginFolder) {
  TTempDir store("zorv-start");
  const std::string db = store / "store.db";
  ASSERT_EQ(RunZorv(store.Path(), {"init-store", "--db", db}).Code, 0);

  TTempDir bin("zorv-start-bin");
  for (const char* name : {"zorv", "libzorvplatform.so.0", "libZorvMgr.so"}) {
    fs::copy_file(fs::path(ZORV_BIN_DIR) / name, bin.Path() / name);
  }
  fs::create_directory(bin.Path() / "zorvmgr");
  for (const char* name : {"libzorvoutput.so", "libzorvpostgres.so"}) {
    fs::copy_file(fs::path(ZORV_BIN_DIR) / name, bin.Path() / "zorvmgr" / name);
  }
  const std::string command = Quote(bin / "zorv") + " grid --db " + Quote(db) +
                              " --sql 'select 1 as one' --out " + Quote(store / "grid.pdf") +
                              " > /dev/null 2> " + Quote(store / "err.txt");
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(store / "err.txt");
  EXPECT_TRUE(fs::exists(store / "grid.pdf"));
}

}  // namespace
}  // namespace zorv::testing
