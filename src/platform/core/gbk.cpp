#include "core/gbk.h"

#include <iconv.h>

#include <cerrno>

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

std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  thread_local TConverter converter("UTF-8", "GBK");
  return converter.Convert(gbk);
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local TConverter converter("GBK", "UTF-8");
  return converter.Convert(utf8);
}

}  // namespace zorv
