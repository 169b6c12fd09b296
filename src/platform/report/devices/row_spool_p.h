// SPDX-License-Identifier: Apache-2.0
// Not part of the API: what a writer that must see every row before it writes the first keeps
// them in. Records go to an unnamed temporary file in 64 KB chunks and are read back in the
// order they were written, so memory stays flat however many there are.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/exception.h"
#include "core/unnamed_file.h"

namespace zorv::detail {

class TRowSpool {
 public:
  void Put(const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    if (buffer_.size() >= kChunk) Flush();
  }
  template <typename T>
  void Put(const T& value) {
    Put(&value, sizeof value);
  }
  void PutText(std::string_view text) {
    Put(static_cast<uint32_t>(text.size()));
    Put(text.data(), text.size());
  }

  // Ends writing; reading starts at the beginning.
  void Rewind() {
    Flush();
    buffer_.clear();
    at_ = 0;
    read_ = 0;
  }
  void Get(void* data, size_t size) {
    auto* out = static_cast<char*>(data);
    while (size > 0) {
      if (at_ == buffer_.size()) Fill();
      const size_t n = std::min(size, buffer_.size() - at_);
      std::memcpy(out, buffer_.data() + at_, n);
      at_ += n;
      out += n;
      size -= n;
    }
  }
  template <typename T>
  T Get() {
    T value;
    Get(&value, sizeof value);
    return value;
  }
  void GetText(std::string& text) {
    text.resize(Get<uint32_t>());
    Get(text.data(), text.size());
  }

 private:
  static constexpr size_t kChunk = size_t{1} << 16;

  void Flush() {
    if (buffer_.empty()) return;
    file_.WriteAt(written_, buffer_.data(), buffer_.size());
    written_ += buffer_.size();
    buffer_.clear();
  }
  void Fill() {
    const uint64_t left = written_ - read_;
    if (left == 0) throw Exception("The workbook's rows end early");
    buffer_.resize(static_cast<size_t>(std::min<uint64_t>(left, kChunk)));
    file_.ReadAt(read_, buffer_.data(), buffer_.size());
    read_ += buffer_.size();
    at_ = 0;
  }

  TUnnamedFile file_{"the workbook's rows"};
  std::vector<char> buffer_;
  uint64_t written_ = 0;
  uint64_t read_ = 0;
  size_t at_ = 0;
};

}  // namespace zorv::detail
