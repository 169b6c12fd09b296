// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_file_text.h"

#include "core/exception.h"
#include "core/gbk.h"

namespace zorv {

bool HasUtf8Bom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

std::string TemplateTextToUtf8File(std::string_view gbk_text) {
  std::string file;
  try {
    file = GbkToUtf8(gbk_text);
  } catch (const EConvertError& e) {
    throw EConvertError("The template text cannot be written as UTF-8: " + e.Message());
  }
  // In place: the converted text of a large template is not copied once more behind the mark.
  file.insert(0, kUtf8Bom);
  return file;
}

std::string TemplateBytesFromFile(std::string_view bytes) {
  if (!HasUtf8Bom(bytes)) return std::string(bytes);
  try {
    return Utf8ToGbk(bytes.substr(kUtf8Bom.size()));
  } catch (const EConvertError& e) {
    // The converter counts from after the mark.
    throw EConvertError("The UTF-8 template text has no GBK form: " + e.Message());
  }
}

}  // namespace zorv
