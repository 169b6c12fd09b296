// SPDX-License-Identifier: Apache-2.0
// Helpers shared by tests that write files and check them with outside tools (poppler's
// pdfinfo, pdftotext, pdffonts): a temporary folder, shell quoting, running a tool.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zorv::testing {

// A folder of its own for a test, removed with everything in it.
class TTempDir {
 public:
  explicit TTempDir(const std::string& prefix = "zorv-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TTempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// s as one single-quoted shell word.
inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The standard output of a command line; a failing exit status fails the test.
inline std::string RunTool(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return out;
}

// The private CUPS server's printer and output folder (from scripts/test). Without them the
// test is skipped, saying so; under scripts/test (ZORV_REQUIRE_SERVERS=1) it fails instead, so
// it never passes there without having printed.
struct TTestPrinter {
  std::string Name;
  std::string OutFolder;
};
#define ZORV_REQUIRE_CUPS(printer)                                                            \
  do {                                                                                        \
    const char* zorv_printer_name = std::getenv("ZORV_TEST_PRINTER");                         \
    const char* zorv_printer_out = std::getenv("ZORV_TEST_CUPS_OUT");                         \
    if (zorv_printer_name == nullptr || zorv_printer_out == nullptr) {                        \
      const char* zorv_required = std::getenv("ZORV_REQUIRE_SERVERS");                        \
      if (zorv_required == nullptr || std::string(zorv_required) != "1") {                    \
        GTEST_SKIP() << "skipped: no server (CUPS: run through scripts/test)";                \
      }                                                                                       \
      FAIL() << "ZORV_TEST_PRINTER and ZORV_TEST_CUPS_OUT are not set, which scripts/test's " \
                "CUPS server sets";                                                           \
    }                                                                                         \
    (printer) = ::zorv::testing::TTestPrinter{zorv_printer_name, zorv_printer_out};           \
  } while (0)

}  // namespace zorv::testing
