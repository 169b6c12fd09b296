// SPDX-License-Identifier: Apache-2.0
// Running the zorv the build made as a user runs it: its arguments as given (no shell between),
// standard input from a file, both outputs captured, the exit status back. The one way tests
// start zorv.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tool_support.h"

namespace zorv::testing {

struct TZorvRun {
  int Code = -1;  // the exit status; -signal when a signal ended it
  std::string Out;
  std::string Err;
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A zorv started and not yet waited for, its output going to files.
struct TRunningZorv {
  pid_t Pid = -1;
  std::filesystem::path Out, Err;
};

// Starts zorv with args in the background, its standard input read from in (empty: from
// /dev/null), its outputs written to out and err. The child starts with every signal at its
// default and none blocked, whatever the test runner inherited (a runner started in the
// background ignores SIGINT and SIGQUIT, and zorv keeps a signal ignored that it was started
// with).
inline TRunningZorv StartZorvWith(const std::filesystem::path& in, const std::filesystem::path& out,
                                  const std::filesystem::path& err,
                                  const std::vector<std::string>& args) {
  TRunningZorv r;
  r.Out = out;
  r.Err = err;
  const std::string input = in.empty() ? std::string("/dev/null") : in.string();
  const std::string binary = std::string(ZORV_BIN_DIR) + "/zorv";
  std::vector<std::string> argv_text = {binary};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  r.Pid = fork();
  if (r.Pid == 0) {
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (std::freopen(input.c_str(), "r", stdin) == nullptr ||
        std::freopen(r.Out.c_str(), "w", stdout) == nullptr ||
        std::freopen(r.Err.c_str(), "w", stderr) == nullptr) {
      _exit(126);
    }
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return r;
}

// The same with input given as text; stem names its files in dir (stem.in, stem.out, stem.err).
inline TRunningZorv StartZorv(const std::filesystem::path& dir, const std::string& stem,
                              const std::vector<std::string>& args, const std::string& input = {}) {
  std::filesystem::path in;
  if (!input.empty()) {
    in = dir / (stem + ".in");
    std::ofstream(in, std::ios::binary) << input;
  }
  return StartZorvWith(in, dir / (stem + ".out"), dir / (stem + ".err"), args);
}

// Waits for a started zorv.
inline TZorvRun WaitZorv(const TRunningZorv& running) {
  int status = 0;
  waitpid(running.Pid, &status, 0);
  TZorvRun r;
  r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  r.Out = ReadFileBytes(running.Out);
  r.Err = ReadFileBytes(running.Err);
  return r;
}

// Runs zorv with args and waits; its outputs stay in dir as stdout.txt and stderr.txt.
inline TZorvRun RunZorv(const std::filesystem::path& dir, const std::vector<std::string>& args,
                        const std::string& input = {}) {
  std::filesystem::path in;
  if (!input.empty()) {
    in = dir / "stdin.txt";
    std::ofstream(in, std::ios::binary) << input;
  }
  return WaitZorv(StartZorvWith(in, dir / "stdout.txt", dir / "stderr.txt", args));
}

// Runs zorv with args and waits, in a folder of its own.
inline TZorvRun RunZorv(const std::vector<std::string>& args, const std::string& input = {}) {
  TTempDir dir("zorv-run");
  return RunZorv(dir.Path(), args, input);
}

}  // namespace zorv::testing
