// SPDX-License-Identifier: Apache-2.0

#include "core/unnamed_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {

// TMPDIR when set, as for every temporary file; a folder that is not there is an error, not a
// reason to write elsewhere.
std::string TemporaryFolder() {
  // An empty TMPDIR counts as unset.
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace

TUnnamedFile::~TUnnamedFile() { Close(); }

void TUnnamedFile::Open() {
  const std::string folder = TemporaryFolder();
  // With O_TMPFILE, open takes a folder and creates a file there that has no name. Mode 0600
  // limits access to the owner.
  fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return;
  // When O_TMPFILE fails for any reason, a named file is made instead. mkostemp replaces XXXXXX in
  // pattern with characters that make the name unique.
  std::string pattern = folder + "/zorv-XXXXXX";
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    throw Exception(Format(N_("Cannot create %s in %s: %s"), what_.c_str(), folder.c_str(),
                           std::strerror(errno)));
  }
  // Removing the name right after creation leaves the descriptor as the file's only hold, so the
  // file goes when it is closed.
  unlink(pattern.c_str());
}

void TUnnamedFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  // The file is created lazily, on the first write.
  if (fd_ < 0) Open();
  const char* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    // A call interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    // pwrite returning 0 is reported as ENOSPC, so the message still names a cause.
    if (n <= 0) {
      throw Exception(
          Format(N_("Cannot write %s: %s"), what_.c_str(), std::strerror(n < 0 ? errno : ENOSPC)));
    }
    done += static_cast<std::size_t>(n);
  }
}

void TUnnamedFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
  char* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        fd_ < 0 ? 0 : pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      throw Exception(
          Format(N_("Cannot read %s: %s"), what_.c_str(), std::strerror(n < 0 ? errno : EIO)));
    }
    done += static_cast<std::size_t>(n);
  }
}

void TUnnamedFile::Close() {
  if (fd_ >= 0) close(fd_);
  // Resetting to -1 makes a second Close do nothing, including the destructor's call after an
  // explicit Close, and makes the next WriteAt create a new file.
  fd_ = -1;
}

}  // namespace zorv
