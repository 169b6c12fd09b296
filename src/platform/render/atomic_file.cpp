// SPDX-License-Identifier: Apache-2.0

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/gbk.h"
#include "core/message_catalog.h"
#include "render/atomic_file_p.h"
#include "render/render_error.h"

namespace zorv::render::detail {

namespace {
// The buffer holds 65536 bytes; TryWrite fills it and flushes it only once it is full.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // The name is "<path>.<pid>-<8 hex digits>.tmp", beside path so that Commit's rename stays on
  // one file system. Each call takes a new counter value mixed with a per-process seed, and the
  // pid separates processes; a clash is still possible, so the constructor retries.
  static const unsigned seed = std::random_device()();
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%d-%08x.tmp", static_cast<int>(getpid()),
                seed ^ (counter.fetch_add(1) * 0x9E3779B9u));
  return path + suffix;
}
}  // namespace

// A path that fails conversion raises Exception and is shown as its raw bytes.
std::string PathForMessage(const std::string& path) {
  try {
    return Utf8ToGbk(path);
  } catch (const Exception&) {
    return path;
  }
}

std::string WriteFailureReason(int error) {
  if (error == ENOSPC || error == EDQUOT) {
    return std::string(std::strerror(error)) +
           ": free some space, or write the file elsewhere, and try again";
  }
  return std::strerror(error);
}

TAtomicFile::TAtomicFile(std::string path) : path_(std::move(path)) {
  struct stat st;
  // An empty path, or one ending in '/', is refused before any file is created.
  if (path_.empty() || path_.back() == '/') Fail(N_("Cannot create file"), EISDIR);
  if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Fail(N_("Cannot create file"), EISDIR);
  // O_EXCL never reuses an existing file. Up to 16 names are tried, stopping on success or on any
  // error other than EEXIST.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp_ = TemporaryName(path_);
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    // errno is saved before Fail, whose Abandon runs close and unlink. temp_ is cleared so that
    // Abandon does not unlink a file this object did not create.
    int error = errno;
    temp_.clear();
    Fail(N_("Cannot create file"), error);
  }
  buffer_.reserve(kBufferSize);
}

TAtomicFile::~TAtomicFile() { Abandon(); }

void TAtomicFile::Abandon() noexcept {
  // fd_ and temp_ are reset, so a second call, or the destructor after Commit, does nothing.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

void TAtomicFile::Fail(const char* what, int error) {
  Abandon();
  throw ERenderError(Format("%s \"%s\". %s", what, PathForMessage(path_).c_str(),
                            WriteFailureReason(error).c_str()));
}

void TAtomicFile::FailWith(const char* reason) {
  Abandon();
  throw ERenderError(
      Format(N_("Cannot write file \"%s\". %s"), PathForMessage(path_).c_str(), reason));
}

// Short writes advance and EINTR retries. Any other error is kept in error_ and ends the loop. The
// buffer is emptied either way, so unsent bytes are dropped.
bool TAtomicFile::FlushBuffer() noexcept {
  const char* data = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0 && error_ == 0) {
    ssize_t n = ::write(fd_, data, left);
    if (n < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return error_ == 0;
}

// The first error sticks, and later writes return false at once. Example: 100000 bytes into an
// empty buffer copies 65536, flushes, then buffers 34464.
bool TAtomicFile::TryWrite(const void* data, std::size_t size) noexcept {
  if (fd_ < 0) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  if (error_ != 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    if (buffer_.size() == kBufferSize && !FlushBuffer()) return false;
    std::size_t n = std::min(size, kBufferSize - buffer_.size());
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    bytes += n;
    size -= n;
  }
  return true;
}

void TAtomicFile::Write(const void* data, std::size_t size) {
  if (!TryWrite(data, size)) Fail(N_("Cannot write file"), error_);
}

void TAtomicFile::Close() {
  if (fd_ < 0 || !FlushBuffer()) Fail(N_("Cannot write file"), error_ != 0 ? error_ : EBADF);
  // fsync runs before close, so the data is on disk before Commit renames. fd_ is reset before
  // close, so that a failing close's Abandon does not close again.
  if (fsync(fd_) != 0) Fail(N_("Cannot write file"), errno);
  int fd = fd_;
  fd_ = -1;
  std::vector<char>().swap(buffer_);
  if (close(fd) != 0) Fail(N_("Cannot write file"), errno);
}

void TAtomicFile::Commit() {
  // An empty temp_ means the file was abandoned after a failure.
  if (temp_.empty()) Fail(N_("Cannot create file"), error_ != 0 ? error_ : EBADF);
  if (fd_ >= 0) Close();
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) Fail(N_("Cannot create file"), errno);
  // Clearing temp_ keeps Abandon, run by the destructor, from unlinking the renamed name.
  temp_.clear();
}

}  // namespace zorv::render::detail
