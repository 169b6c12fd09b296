#include "core/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "core/exception.h"

namespace zorv {

namespace {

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
      throw EConvertError(Format("No converter from %s to %s is available", from_, to_));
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
      throw EConvertError(Format("Text is not valid %s at byte %zu (0x%02X)", from_, offset,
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

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

namespace {

// The UTF-8 of each two-byte GBK character, asked of iconv the first time the pair is met:
// text of a few thousand distinct characters then converts by lookup. An entry holds up to
// three bytes (GBK is within the basic plane) and their count in the top byte; 0 for a pair
// not yet met, kNotOne for one that is no single character.
class TPairTable {
 public:
  static constexpr std::uint32_t kNotOne = 0xFF000000u;

  std::uint32_t Lookup(TConverter& converter, unsigned char lead, unsigned char trail) {
    if (entries_.empty()) entries_.resize(std::size_t{1} << 16);
    std::uint32_t& entry = entries_[std::size_t{lead} << 8 | trail];
    if (entry == 0) entry = Ask(converter, lead, trail);
    return entry;
  }

 private:
  static std::uint32_t Ask(TConverter& converter, unsigned char lead, unsigned char trail) {
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string utf8;
    try {
      utf8 = converter.Convert(std::string_view(pair, 2));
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

  std::vector<std::uint32_t> entries_;
};

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  thread_local TConverter converter("UTF-8", "GBK");
  thread_local TPairTable pairs;
  // A pair gives at most three bytes: the output is at most half as long again.
  const std::size_t n = gbk.size();
  std::string out(n + n / 2, '\0');
  char* to = out.data();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(gbk[i]);
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      continue;
    }
    // Anything but a whole pair goes to iconv with the rest, for its error naming the byte.
    const std::uint32_t entry =
        i + 1 < n ? pairs.Lookup(converter, c, static_cast<unsigned char>(gbk[i + 1]))
                  : TPairTable::kNotOne;
    if (entry == TPairTable::kNotOne) return converter.Convert(gbk);
    for (std::uint32_t b = 0; b < entry >> 24; ++b) *to++ = static_cast<char>(entry >> (8 * b));
    ++i;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local TConverter converter("GBK", "UTF-8");
  return converter.Convert(utf8);
}

}  // namespace zorv
