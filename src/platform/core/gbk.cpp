// SPDX-License-Identifier: Apache-2.0

#include "core/gbk.h"

#include <iconv.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {

// The length of the well-formed UTF-8 character text begins with, or 0 when it begins with
// none (a stray or missing continuation byte, an overlong form, a surrogate, past U+10FFFF).
size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = lead < 0x80                    ? 1
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0) ||
      (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)) {
    return 0;
  }
  return length;
}

// The code point of one well-formed UTF-8 character.
unsigned CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  unsigned cp = character.size() == 1   ? lead
                : character.size() == 2 ? lead & 0x1Fu
                : character.size() == 3 ? lead & 0x0Fu
                                        : lead & 0x07u;
  for (size_t i = 1; i < character.size(); ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
  }
  return cp;
}

// One converter per direction and thread: iconv descriptors carry state and are not
// thread-safe, and opening one costs far more than a short conversion.
class TConverter {
 public:
  TConverter(const char* to, const char* from) : from_(from), to_(to) {
    cd_ = iconv_open(to, from);
  }
  ~TConverter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  std::string Convert(std::string_view in) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw EConvertError(Format(N_("No converter from %s to %s is available"), from_, to_));
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    std::string out;
    out.resize(in.size() * 3 / 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    size_t used = 0;
    while (true) {
      char* dst = out.data() + used;
      size_t dst_left = out.size() - used;
      size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
      used = out.size() - dst_left;
      if (rc != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      size_t offset = in.size() - src_left;
      // A whole UTF-8 character GBK has no code for is not bad input text: say which it is.
      if (const size_t length = Utf8CharLength(in.substr(offset));
          length > 0 && errno == EILSEQ && std::string_view(from_) == "UTF-8") {
        // Named by its code point alone: the message is platform text, which cannot hold it.
        throw EConvertError(Format(N_("Text has the character U+%04X at byte %zu, which %s text "
                                      "cannot hold"),
                                   CodePoint(in.substr(offset, length)), offset, to_));
      }
      throw EConvertError(Format(N_("Text is not valid %s at byte %zu (0x%02X)"), from_, offset,
                                 src_left > 0 ? static_cast<unsigned char>(in[offset]) : 0u));
    }
    out.resize(used);
    return out;
  }

 private:
  const char* from_;
  const char* to_;
  iconv_t cd_;
};

}  // namespace

namespace {
// How many bytes from `from` on are ASCII, looked at eight at a time: templates and the text
// around the few Chinese characters of a report are long runs of them.
size_t AsciiRun(std::string_view text, size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i - from;
}
}  // namespace

bool IsAscii(std::string_view text) { return AsciiRun(text, 0) == text.size(); }

bool IsUtf8(std::string_view text) {
  size_t at = AsciiRun(text, 0);
  while (at < text.size()) {
    const size_t length = Utf8CharLength(text.substr(at));
    if (length == 0) return false;
    at += length;
    at += AsciiRun(text, at);
  }
  return true;
}

namespace {

// The UTF-8 of each two-byte GBK character, asked of iconv the first time any thread meets the
// pair: text of a few thousand distinct characters then converts by lookup. An entry holds up
// to three bytes (GBK is within the basic plane) and their count in the top byte; 0 for a pair
// not yet met, kNotOne for one that is no single character. Entries are set once to the value
// iconv gives, so threads that race to set one write the same value; the table lies in zeroed
// memory the system maps only where entries are set.
constexpr std::uint32_t kNotOne = 0xFF000000u;
std::atomic<std::uint32_t> pair_utf8[std::size_t{1} << 16];

TConverter& GbkReader() {
  thread_local TConverter converter("UTF-8", "GBK");
  return converter;
}

std::uint32_t AskPair(unsigned char lead, unsigned char trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::string utf8;
  try {
    utf8 = GbkReader().Convert(std::string_view(pair, 2));
  } catch (const EConvertError&) {
    return kNotOne;
  }
  if (utf8.empty() || utf8.size() > 3) return kNotOne;
  std::uint32_t entry = static_cast<std::uint32_t>(utf8.size()) << 24;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    entry |= std::uint32_t{static_cast<unsigned char>(utf8[i])} << (8 * i);
  }
  return entry;
}

}  // namespace

void AppendGbkAsUtf8(std::string& out, std::string_view gbk) {
  static_assert(std::endian::native == std::endian::little, "an entry's first byte is its lowest");
  const std::size_t start = out.size();
  // A pair gives at most three bytes: the output is at most half as long again. One byte more
  // lets a pair's bytes be stored as one word.
  out.resize(start + gbk.size() + gbk.size() / 2 + 1);
  char* to = out.data() + start;
  const auto* const begin = reinterpret_cast<const unsigned char*>(gbk.data());
  const auto* from = begin;
  const auto* const end = begin + gbk.size();
  while (from < end) {
    const unsigned char c = *from;
    if (c < 0x80) {
      const std::size_t run = AsciiRun(gbk, static_cast<std::size_t>(from - begin));
      std::memcpy(to, from, run);
      to += run;
      from += run;
      continue;
    }
    std::uint32_t entry = kNotOne;
    if (from + 1 < end) {
      entry = pair_utf8[std::size_t{c} << 8 | from[1]].load(std::memory_order_relaxed);
    }
    // One test for both a pair not yet met (0) and one that is no character (kNotOne).
    if (entry - 1 >= kNotOne - 1) {
      if (entry == 0) {
        entry = AskPair(c, from[1]);
        pair_utf8[std::size_t{c} << 8 | from[1]].store(entry, std::memory_order_relaxed);
      }
      if (entry == kNotOne) {
        // Anything but a whole pair goes to iconv with the rest, for its error naming the byte.
        out.resize(start);
        out += GbkReader().Convert(gbk);
        return;
      }
    }
    const std::uint32_t bytes = entry & 0xFFFFFFu;
    std::memcpy(to, &bytes, 4);
    to += entry >> 24;
    from += 2;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  std::string out;
  AppendGbkAsUtf8(out, gbk);
  return out;
}

namespace {

// The GBK pair of each character of the basic plane above ASCII, asked of iconv the first time
// the character is met, as the pair table does the other way. 0 for a character not yet met,
// kNoPair for one GBK has no pair for (no GBK lead byte is 0xFF).
class TCodeTable {
 public:
  static constexpr std::uint16_t kNoPair = 0xFFFF;

  std::uint16_t Lookup(TConverter& converter, std::string_view character) {
    if (entries_.empty()) entries_.resize(std::size_t{1} << 16);
    std::uint16_t& entry = entries_[CodePoint(character)];
    if (entry == 0) entry = Ask(converter, character);
    return entry;
  }

 private:
  static std::uint16_t Ask(TConverter& converter, std::string_view character) {
    std::string gbk;
    try {
      gbk = converter.Convert(character);
    } catch (const EConvertError&) {
      return kNoPair;
    }
    if (gbk.size() != 2) return kNoPair;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(gbk[0]) << 8 |
                                      static_cast<unsigned char>(gbk[1]));
  }

  std::vector<std::uint16_t> entries_;
};

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local TConverter converter("GBK", "UTF-8");
  thread_local TCodeTable codes;
  // A pair stands for two or three UTF-8 bytes: the output is never longer than the input.
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      const std::size_t run = AsciiRun(utf8, i);
      out.append(utf8.data() + i, run);
      i += run;
      continue;
    }
    // Anything but a character of two or three bytes with a pair goes to iconv with the rest,
    // for its error naming the byte or the character.
    const std::size_t length = Utf8CharLength(utf8.substr(i));
    const std::uint16_t pair = length == 2 || length == 3
                                   ? codes.Lookup(converter, utf8.substr(i, length))
                                   : TCodeTable::kNoPair;
    if (pair == TCodeTable::kNoPair) return converter.Convert(utf8);
    out += static_cast<char>(pair >> 8);
    out += static_cast<char>(pair & 0xFF);
    i += length;
  }
  return out;
}

}  // namespace zorv
