// SPDX-License-Identifier: Apache-2.0

#include "report/aggregate/printable_text.h"

#include "core/exception.h"
#include "core/gbk.h"

namespace zorv {

// ASCII passes through unchanged. If GBK conversion fails, every byte of 0x80 or above becomes
// '?', which keeps the byte count and leaves ASCII readable.
std::string PrintableUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  try {
    return GbkToUtf8(gbk);
  } catch (const EConvertError&) {
    std::string out(gbk);
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
  }
}

}  // namespace zorv
