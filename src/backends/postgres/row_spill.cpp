// SPDX-License-Identifier: Apache-2.0

#include "postgres/row_spill.h"

#include <algorithm>
#include <cstring>

namespace zorv {

namespace {

// Size at which Append writes its buffer out, and the largest piece Take reads back at once: 65536
// bytes.
constexpr std::size_t kBlock = std::size_t{1} << 16;

// Appends the value's raw in-memory bytes, so Next must read each field back with the same type
// and size.
template <class T>
void Put(std::string& out, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

}  // namespace

// Each value is a kind byte and then its payload: nothing for null, the integer or float as is,
// and for text or blob a 64-bit length and the bytes; text "ab" takes 1 + 8 + 2 = 11 bytes.
void TRowSpill::Append(const std::vector<TDbValue>& row) {
  for (const TDbValue& v : row) {
    Put(write_buffer_, static_cast<std::uint8_t>(v.Kind));
    switch (v.Kind) {
      case TValueKind::vkNull:
        break;
      case TValueKind::vkInteger:
        Put(write_buffer_, v.Int);
        break;
      case TValueKind::vkFloat:
      case TValueKind::vkDateTime:
        Put(write_buffer_, v.Float);
        break;
      case TValueKind::vkText:
      case TValueKind::vkBlob:
        Put(write_buffer_, static_cast<std::uint64_t>(v.Bytes.size()));
        write_buffer_ += v.Bytes;
        break;
    }
  }
  // The file holds no row marks, so this count alone tells Next when every row was read.
  ++rows_;
  if (write_buffer_.size() >= kBlock) Flush();
}

void TRowSpill::Flush() {
  // An empty buffer writes nothing, so calling Flush again is harmless.
  if (write_buffer_.empty()) return;
  file_.WriteAt(written_, write_buffer_.data(), write_buffer_.size());
  written_ += write_buffer_.size();
  write_buffer_.clear();
}

void TRowSpill::Discard() {
  file_.Close();
  write_buffer_.clear();
  read_buffer_.clear();
  // With rows_ at zero, Next returns false from here on.
  written_ = rows_ = read_offset_ = 0;
  read_pos_ = 0;
}

void TRowSpill::Take(void* data, std::size_t size) {
  char* out = static_cast<char*>(data);
  while (size > 0) {
    if (read_pos_ == read_buffer_.size()) {
      // Rows still in the write buffer go to the file first, so reading can reach them; then at
      // most one block of the bytes not yet read is loaded.
      Flush();
      const std::size_t block =
          static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, written_ - read_offset_));
      read_buffer_.resize(block);
      file_.ReadAt(read_offset_, read_buffer_.data(), block);
      read_offset_ += block;
      read_pos_ = 0;
    }
    const std::size_t n = std::min(size, read_buffer_.size() - read_pos_);
    std::memcpy(out, read_buffer_.data() + read_pos_, n);
    read_pos_ += n;
    out += n;
    size -= n;
  }
}

bool TRowSpill::Next(std::vector<TDbValue>& row, std::size_t columns) {
  if (rows_ == 0) return false;
  --rows_;
  // Assumes columns is the width the rows were appended with; each value's kind byte decides how
  // many bytes follow.
  row.resize(columns);
  for (TDbValue& v : row) {
    std::uint8_t kind = 0;
    Take(&kind, sizeof kind);
    v.Kind = static_cast<TValueKind>(kind);
    switch (v.Kind) {
      case TValueKind::vkNull:
        v.Bytes.clear();
        break;
      case TValueKind::vkInteger:
        Take(&v.Int, sizeof v.Int);
        break;
      case TValueKind::vkFloat:
      case TValueKind::vkDateTime:
        Take(&v.Float, sizeof v.Float);
        break;
      case TValueKind::vkText:
      case TValueKind::vkBlob: {
        std::uint64_t size = 0;
        Take(&size, sizeof size);
        v.Bytes.resize(static_cast<std::size_t>(size));
        Take(v.Bytes.data(), v.Bytes.size());
        break;
      }
    }
  }
  return true;
}

}  // namespace zorv
