// SPDX-License-Identifier: Apache-2.0
// The registry lives in fixed slots written with the handled signals blocked, so the handler
// reads only whole entries; the handler itself uses system calls alone (no allocation, no
// stdio), since it may interrupt anything, malloc included.
#include "temp_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli_error.h"
#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct TSlot {
  volatile sig_atomic_t Used = 0;
  bool Folder = false;
  char Path[4096] = {};
};

// A print writes one PDF and one page folder; an export one file. Room for a few more.
std::array<TSlot, 16> g_slots;

// Blocks the handled signals for its lifetime.
class TSignalBlock {
 public:
  TSignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~TSignalBlock() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  TSignalBlock(const TSignalBlock&) = delete;
  TSignalBlock& operator=(const TSignalBlock&) = delete;

 private:
  sigset_t old_;
};

struct TLinuxDirent64 {
  unsigned long long Ino;
  long long Off;
  unsigned short Reclen;
  unsigned char Type;
  char Name[1];
};

// Removes the files of a folder, then the folder, with system calls only.
void RemoveFolderInHandler(const char* path) {
  const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    alignas(8) char buffer[4096];
    for (;;) {
      const long n = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const TLinuxDirent64*>(buffer + at);
        const char* name = entry->Name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) unlinkat(dir, name, 0);
        at += entry->Reclen;
      }
    }
    close(dir);
  }
  rmdir(path);
}

void OnSignal(int signal) {
  const int saved = errno;
  for (TSlot& slot : g_slots) {
    if (slot.Used == 0) continue;
    if (slot.Folder) {
      RemoveFolderInHandler(slot.Path);
    } else {
      unlink(slot.Path);
    }
    slot.Used = 0;
  }
  errno = saved;
  // Ends as the signal would have ended it, so the parent sees the same status.
  struct sigaction deflt = {};
  deflt.sa_handler = SIG_DFL;
  sigemptyset(&deflt.sa_mask);
  sigaction(signal, &deflt, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

// The process id an entry's name carries after prefix, or 0 when it carries none.
pid_t PidAfter(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  size_t end = prefix.size();
  long long pid = 0;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9' && pid < (1LL << 31)) {
    pid = pid * 10 + (name[end] - '0');
    ++end;
  }
  if (end == prefix.size() || (end < name.size() && name[end] != '-')) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

void TTempPaths::InstallSignalCleanup() {
  for (int s : kSignals) {
    struct sigaction current = {};
    sigaction(s, nullptr, &current);
    // A signal the invoker chose to ignore (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    sigaction(s, &action, nullptr);
  }
}

void TTempPaths::Register(const std::string& path, bool folder) {
  if (path.size() >= sizeof(TSlot::Path)) {
    throw ECliError(Format(N_("The temporary path %s is too long"), path.c_str()));
  }
  TSignalBlock block;
  for (TSlot& slot : g_slots) {
    if (slot.Used != 0) continue;
    std::memcpy(slot.Path, path.c_str(), path.size() + 1);
    slot.Folder = folder;
    slot.Used = 1;
    return;
  }
  throw ECliError(Format(N_("Too many temporary files at once to write %s"), path.c_str()));
}

void TTempPaths::Unregister(const std::string& path) {
  TSignalBlock block;
  for (TSlot& slot : g_slots) {
    if (slot.Used != 0 && path == slot.Path) slot.Used = 0;
  }
}

void TTempPaths::RemoveLeftovers(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const pid_t pid = PidAfter(it->path().filename().string(), prefix);
    if (pid <= 0 || pid == getpid()) continue;
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace zorv::cli
