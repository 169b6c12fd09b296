// SPDX-License-Identifier: Apache-2.0
// Runs the zorv the build made as a user runs it from a shell: arguments, standard input in,
// exit status and both outputs back.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/tool_support.h"

namespace zorv::testing {

struct TZorvRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// args: shell words, already quoted; input: what standard input reads.
inline TZorvRun RunZorvWithInput(const std::string& args, const std::string& input) {
  TTempDir dir("zorv-run");
  std::ofstream(dir / "in.txt", std::ios::binary) << input;
  const std::string cmd = Quote(std::string(ZORV_BIN_DIR) + "/zorv") + " " + args + " < " +
                          Quote(dir / "in.txt") + " > " + Quote(dir / "out.txt") + " 2> " +
                          Quote(dir / "err.txt");
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(dir / "out.txt"),
          ReadFileBytes(dir / "err.txt")};
}

}  // namespace zorv::testing
