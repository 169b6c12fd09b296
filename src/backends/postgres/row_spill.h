// SPDX-License-Identifier: Apache-2.0
// TRowSpill: rows a cursor must take off the connection before its reader wants them, kept in
// an unnamed temporary file instead of memory, and read back in the order written. A value-like
// owner; not copyable, not thread-safe. Internal to the PostgreSQL driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/unnamed_file.h"
#include "data/field_type.h"

namespace zorv {

class TRowSpill {
 public:
  TRowSpill() = default;
  TRowSpill(const TRowSpill&) = delete;
  TRowSpill& operator=(const TRowSpill&) = delete;

  // Appends are buffered; Flush writes them out. Both raise Exception when the file cannot be
  // written.
  void Append(const std::vector<TDbValue>& row);
  void Flush();
  // Forgets every row: after a failed write, none of them can be trusted to come back.
  void Discard();
  // The next row not yet read, resized to columns values; false when every row was read.
  // Raises Exception when the file cannot be read.
  bool Next(std::vector<TDbValue>& row, std::size_t columns);

 private:
  void Take(void* data, std::size_t size);

  TUnnamedFile file_{"the file for the rows of a query"};
  std::string write_buffer_;
  std::uint64_t written_ = 0;  // bytes in the file
  std::uint64_t rows_ = 0;     // rows appended and not yet read
  std::string read_buffer_;
  std::size_t read_pos_ = 0;
  std::uint64_t read_offset_ = 0;  // of the file, where read_buffer_ ends
};

}  // namespace zorv
