// SPDX-License-Identifier: Apache-2.0
// Conversion between the platform's text (GBK, code page 936) and UTF-8, for the edges:
// database drivers, the renderer, files and the command line.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv {

// Raise EConvertError naming the byte offset of the first sequence that does not convert.
ZORV_API std::string GbkToUtf8(std::string_view gbk);
ZORV_API std::string Utf8ToGbk(std::string_view utf8);
// GbkToUtf8 appended to out (which gbk must not lie in), for a caller that gathers many texts in
// one buffer; out is left as it was when it raises.
ZORV_API void AppendGbkAsUtf8(std::string& out, std::string_view gbk);

// True when the text is plain 7-bit ASCII (the same bytes in both encodings).
ZORV_API bool IsAscii(std::string_view text);
// True when the text is well-formed UTF-8 (no stray or missing continuation byte, overlong
// form, surrogate or code point past U+10FFFF).
ZORV_API bool IsUtf8(std::string_view text);

}  // namespace zorv
