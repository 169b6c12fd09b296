// SPDX-License-Identifier: Apache-2.0
// TUnnamedFile: a temporary file that never has a name others could see or that could be left
// behind: O_TMPFILE where the file system has it, else a file unlinked right after creation.
// It goes when closed, or with the process however that ends. A value-like owner of its
// descriptor; not copyable, not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/export.h"

namespace zorv {

// A scratch file of bytes written and read at offsets (a preview's pages, say).
class ZORV_API TUnnamedFile {
 public:
  // what names the file's use in messages ("the preview's page file"). Nothing is created yet.
  explicit TUnnamedFile(std::string what) : what_(std::move(what)) {}
  // Closes the file, which then goes.
  ~TUnnamedFile();
  TUnnamedFile(const TUnnamedFile&) = delete;
  TUnnamedFile& operator=(const TUnnamedFile&) = delete;

  // Writes size bytes at offset, creating the file in TMPDIR (else /tmp) on first use. Raises
  // Exception naming the use and the cause when it cannot.
  void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
  // Reads size bytes at offset, all of which were written. Raises Exception when it cannot.
  void ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
  // Drops the file; the next write makes a new one.
  void Close();

 private:
  void Open();

  std::string what_;
  int fd_ = -1;
};

}  // namespace zorv
