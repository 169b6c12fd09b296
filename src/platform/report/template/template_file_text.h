// SPDX-License-Identifier: Apache-2.0
// The text form of a template as files carry it. Inside, the text form is GBK (the parser, the
// writer and the report store keep it so); a file may instead hold it as UTF-8 behind a
// byte-order mark, which editors show as readable text, or as UTF-8 without the mark, as an
// editor that drops it saves it. Binary templates are never converted.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv {

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Whether bytes begin with kUtf8Bom.
ZORV_API bool HasUtf8Bom(std::string_view bytes);
// The byte-order mark and the GBK text form as UTF-8. Raises EConvertError naming the offset
// of a byte that is not GBK text.
ZORV_API std::string TemplateTextToUtf8File(std::string_view gbk_text);
// Template bytes as the parser takes them: UTF-8 behind a byte-order mark becomes GBK (raises
// EConvertError naming the offset of what has no GBK form); anything else is returned as is.
ZORV_API std::string TemplateBytesFromFile(std::string_view bytes);

// What a template file was read as.
enum class TTemplateFileEncoding { Binary, Ascii, Gbk, Utf8, Utf8Bom };
// As messages name it: "the binary form", "ASCII", "GBK", "UTF-8", "UTF-8 with a byte-order
// mark".
ZORV_API const char* TemplateFileEncodingName(TTemplateFileEncoding encoding);

// What ReadTemplateFileText gives.
struct ZORV_API TTemplateFileText {
  std::string Bytes;                                            // as the parser takes them
  TTemplateFileEncoding Encoding = TTemplateFileEncoding::Gbk;  // what the file held
};
// A template file's bytes as the parser takes them, and what they were read as. Text is UTF-8
// behind a byte-order mark, or without one when it is valid UTF-8 with multi-byte characters
// (GBK text with Chinese in it almost never is): converted to GBK as above. Other text is GBK,
// or ASCII, which both share; the binary form is returned as is.
ZORV_API TTemplateFileText ReadTemplateFileText(std::string_view bytes);

}  // namespace zorv
