// SPDX-License-Identifier: Apache-2.0

#include "output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli_error.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "temp_paths.h"

namespace zorv::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderPrefix = ".zorv-out-";

// The file a path names once its symbolic links are followed (also a link to a file not yet
// there). Raises Exception for a loop.
std::string FollowLinks(const std::string& path) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current.string();
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  throw ECliError(Format(N_("Cannot write %s: too many levels of symbolic links"), path.c_str()));
}

[[noreturn]] void FailWrite(const std::string& path, int error) {
  throw ECliError(Format(N_("Cannot write %s: %s"), path.c_str(), std::strerror(error)));
}

// Writes bytes to fd whole; raises naming path and the cause (a full disk says so).
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailWrite(path, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Copies the file at from into the open descriptor fd.
void CopyInto(const std::string& from, int fd, const std::string& path) {
  std::ifstream in(from, std::ios::binary);
  if (!in)
    throw ECliError(Format(N_("Cannot write %s: its content cannot be read back"), path.c_str()));
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    WriteAll(fd, std::string_view(buffer, static_cast<size_t>(in.gcount())), path);
  }
}

}  // namespace

TOutputFile::TOutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw ECliError(N_("The output file's name is empty"));
  struct stat st = {};
  if (!ToStandardOutput()) {
    target_ = FollowLinks(path_);
    const fs::path parent = fs::path(target_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent)) {
      throw ECliError(Format(N_("Cannot write %s: there is no folder %s"), path_.c_str(),
                             parent.string().c_str()));
    }
    if (stat(target_.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode))
        throw ECliError(Format(N_("Cannot write %s: it is a folder"), path_.c_str()));
      direct_ = !S_ISREG(st.st_mode);
    }
  }
  // The content is written in a private folder, which holds also whatever temporary files
  // the writer makes of its own, so that one removal takes all of them. For a regular file
  // the folder is beside the target, where a rename replaces it whole; nothing beside a
  // device or a pipe is ours to write to.
  fs::path folder = fs::temp_directory_path();
  if (!ToStandardOutput() && !direct_) {
    folder = fs::path(target_).parent_path();
    if (folder.empty()) folder = ".";
    TTempPaths::RemoveLeftovers(folder.string(), kFolderPrefix);
  }
  std::string pattern = (folder / (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) FailWrite(path_, errno);
  try {
    TTempPaths::Register(pattern, true);
  } catch (...) {
    rmdir(pattern.c_str());
    throw;
  }
  temp_folder_ = pattern;
  temp_ =
      (fs::path(temp_folder_) / fs::path(target_.empty() ? "stdout" : target_).filename()).string();
}

TOutputFile::~TOutputFile() {
  std::error_code ec;
  fs::remove_all(temp_folder_, ec);
  TTempPaths::Unregister(temp_folder_);
}

void TOutputFile::Commit() {
  if (ToStandardOutput() || direct_) {
    std::fflush(stdout);
    int fd = STDOUT_FILENO;
    if (!ToStandardOutput()) {
      // No O_TRUNC or O_CREAT: the target is a device or a pipe that stays as it is.
      fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) FailWrite(path_, errno);
    }
    try {
      CopyInto(temp_, fd, path_);
    } catch (...) {
      if (fd != STDOUT_FILENO) close(fd);
      throw;
    }
    if (fd != STDOUT_FILENO && close(fd) != 0) FailWrite(path_, errno);
    return;
  }
  struct stat st = {};
  if (stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // A file with other names (hard links) is one file: a rename would leave the other names
    // with the old content, so the content goes into it.
    if (st.st_nlink > 1) {
      WriteInPlace();
      return;
    }
    // A file another user owns stays theirs; only root can give it away. Owner before mode,
    // as a change of owner clears the set-id bits.
    if (geteuid() == 0 && (st.st_uid != geteuid() || st.st_gid != getegid()) &&
        chown(temp_.c_str(), st.st_uid, st.st_gid) != 0) {
      FailWrite(path_, errno);
    }
    // A file kept private (0600) stays private when it is replaced.
    if (chmod(temp_.c_str(), st.st_mode & 07777) != 0) FailWrite(path_, errno);
  }
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) throw ECliError(Format(N_("Cannot write %s: %s"), path_.c_str(), ec.message().c_str()));
}

void TOutputFile::WriteInPlace() {
  // The whole content is in the temporary file by now. Room for all of it is taken before the
  // first byte changes, so a full disk fails with the old content whole; the file is cut to
  // the new length only once the new content is in.
  const int fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) FailWrite(path_, errno);
  try {
    std::error_code ec;
    const auto size = static_cast<off_t>(fs::file_size(temp_, ec));
    if (ec) throw ECliError(Format(N_("Cannot write %s: %s"), path_.c_str(), ec.message().c_str()));
    if (size > 0) {
      const int error = posix_fallocate(fd, 0, size);
      if (error != 0 && error != EOPNOTSUPP && error != EINVAL) FailWrite(path_, error);
    }
    CopyInto(temp_, fd, path_);
    if (ftruncate(fd, size) != 0 || fsync(fd) != 0) FailWrite(path_, errno);
  } catch (...) {
    close(fd);
    throw;
  }
  if (close(fd) != 0) FailWrite(path_, errno);
}

void TOutputFile::WriteWhole(const std::string& path, std::string_view bytes) {
  TOutputFile file(path);
  const int fd = open(file.TempPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) FailWrite(path, errno);
  try {
    WriteAll(fd, bytes, path);
    // A full disk may only show when the blocks are allocated.
    if (fsync(fd) != 0) FailWrite(path, errno);
  } catch (...) {
    close(fd);
    throw;
  }
  if (close(fd) != 0) FailWrite(path, errno);
  file.Commit();
}

std::FILE* SummaryStream(bool file_on_standard_output) {
  return file_on_standard_output ? stderr : stdout;
}

}  // namespace zorv::cli
