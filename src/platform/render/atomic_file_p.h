// SPDX-License-Identifier: Apache-2.0
// Not part of the API: a file written under a temporary name beside its final path and renamed
// into place only when complete, so that a failure never leaves a file that looks finished.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zorv::render::detail {

// The platform text (GBK) for a UTF-8 path in a message; the bytes as they are if not UTF-8.
std::string PathForMessage(const std::string& path);

// Why a write failed, for people: the system's reason, and what to do where that is clear (a
// full disk).
std::string WriteFailureReason(int error);

class TAtomicFile {
 public:
  // Creates the temporary file; raises ERenderError naming path when it cannot, or when path
  // is a folder.
  explicit TAtomicFile(std::string path);
  // Without Commit, removes the temporary file and leaves path as it was.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Buffered. Raises ERenderError naming the path on a write error.
  void Write(const void* data, std::size_t size);
  // As Write, for writers that cannot raise (cairo's stream callback): false on error, which
  // is kept and raised by the next Write or Commit.
  bool TryWrite(const void* data, std::size_t size) noexcept;
  // Raises ERenderError naming the path when a write has failed.
  void RaiseIfFailed() {
    if (error_ != 0) Fail("Cannot write file", error_);
  }
  // Raises ERenderError naming the path, with reason as the cause.
  [[noreturn]] void FailWith(const char* reason);
  // Writes out, syncs and closes the temporary file, which stays until Commit or destruction.
  // Raises ERenderError naming path on failure, and the temporary file is gone.
  void Close();
  // Closes if still open and renames over path. Raises ERenderError naming path on failure, and the
  // temporary file is gone.
  void Commit();
  // Removes the temporary file now.
  void Abandon() noexcept;

  const std::string& Path() const { return path_; }
  const std::string& TemporaryPath() const { return temp_; }

 private:
  bool FlushBuffer() noexcept;
  [[noreturn]] void Fail(const char* what, int error);

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  int error_ = 0;  // errno of the first failed write
  std::vector<char> buffer_;
};

}  // namespace zorv::render::detail
