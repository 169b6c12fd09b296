// SPDX-License-Identifier: Apache-2.0
// The text form of a template as files carry it. Inside, the text form is GBK (the parser, the
// writer and the report store keep it so); a file may instead hold it as UTF-8 behind a
// byte-order mark, which editors show as readable text. Binary templates are never converted.
#pragma once

#include <string>
#include <string_view>

namespace zorv {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool HasUtf8Bom(std::string_view bytes);
// The byte-order mark and the GBK text form as UTF-8. Raises EConvertError naming the offset
// of a byte that is not GBK text.
std::string TemplateTextToUtf8File(std::string_view gbk_text);
// Template bytes as the parser takes them: UTF-8 behind a byte-order mark becomes GBK (raises
// EConvertError naming the offset of what has no GBK form); anything else is returned as is.
std::string TemplateBytesFromFile(std::string_view bytes);

}  // namespace zorv
