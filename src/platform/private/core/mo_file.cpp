// SPDX-License-Identifier: Apache-2.0

#include "core/mo_file.h"

#include <cstdint>
#include <cstring>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv::catalog {

namespace {

// kMagicSwapped is kMagic with its bytes reversed, so matching it means every word read later must
// be byte-swapped.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

class TMoReader {
 public:
  TMoReader(std::string_view bytes, const std::string& source) : bytes_(bytes), source_(source) {
    const uint32_t magic = Raw(0);
    if (magic != kMagic && magic != kMagicSwapped) Fail(N_("it is not a message catalog"));
    swapped_ = magic == kMagicSwapped;
  }

  // A 32-bit word at byte offset at, in the catalog's byte order; an offset too near the end
  // raises through Raw.
  uint32_t Word(size_t at) const {
    const uint32_t w = Raw(at);
    return swapped_ ? __builtin_bswap32(w) : w;
  }

  // The string the table entry at `at` (length, offset) describes.
  std::string_view String(size_t at) const {
    const uint32_t length = Word(at);
    const uint32_t offset = Word(at + 4);
    // Checking offset before length keeps the subtraction from wrapping: with 100 bytes, offset 90
    // and length 20 fail because 20 > 100 - 90.
    if (offset > bytes_.size() || length > bytes_.size() - offset)
      Fail(N_("a string lies past its end"));
    return bytes_.substr(offset, length);
  }

  [[noreturn]] void Fail(const char* why) const {
    throw EReadError(Format(N_("The message catalog %s cannot be read: %s"), source_.c_str(), why));
  }

 private:
  uint32_t Raw(size_t at) const {
    // Valid offsets run up to size - 4: a 10-byte catalog accepts a word at 6 but not at 7.
    if (at > bytes_.size() || bytes_.size() - at < 4) Fail(N_("a table lies past its end"));
    uint32_t w;
    std::memcpy(&w, bytes_.data() + at, 4);
    return w;
  }

  std::string_view bytes_;
  // Only a reference is held, so the source string must outlive the reader, as it does within
  // ReadMoFile.
  const std::string& source_;
  bool swapped_ = false;
};

}  // namespace

TMessageMap ReadMoFile(std::string_view bytes, const std::string& source) {
  const TMoReader mo(bytes, source);
  const uint32_t count = mo.Word(8);
  const uint32_t ids = mo.Word(12);
  const uint32_t translations = mo.Word(16);
  // Each message takes an 8-byte entry in each table, so a count above size / 8 cannot fit; this
  // bounds the loop before any string is read.
  if (count > bytes.size() / 8) mo.Fail(N_("it counts more messages than it can hold"));
  TMessageMap map;
  for (uint32_t i = 0; i < count; ++i) {
    // Widening to size_t keeps a large table offset plus i * 8 from wrapping in 32 bits, and
    // String then refuses any entry past the end.
    const std::string_view id = mo.String(size_t{ids} + size_t{i} * 8);
    std::string_view text = mo.String(size_t{translations} + size_t{i} * 8);
    text = text.substr(0, text.find('\0'));  // the singular of a plural entry
    if (id.empty() || text.empty()) continue;
    // The key is cut at its first NUL, so a plural entry is keyed by its singular id; emplace
    // keeps the first entry when two keys are equal.
    map.emplace(std::string(id.substr(0, id.find('\0'))), std::string(text));
  }
  return map;
}

}  // namespace zorv::catalog
