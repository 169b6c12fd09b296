// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_file_text.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "report/template/template_binary_format.h"

namespace zorv {

// substr clamps to the size, so input shorter than the mark, or empty, compares unequal and gives
// false.
bool HasUtf8Bom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

std::string TemplateTextToUtf8File(std::string_view gbk_text) {
  std::string file;
  try {
    file = GbkToUtf8(gbk_text);
  } catch (const EConvertError& e) {
    // Rethrows as the same type, keeping the converter's message, which names the offending
    // offset, inside the template's own wording.
    throw EConvertError(
        Format(N_("The template text cannot be written as UTF-8: %s"), e.Message().c_str()));
  }
  // In place: the converted text of a large template is not copied once more behind the mark.
  file.insert(0, kUtf8Bom);
  return file;
}

namespace {

std::string Utf8TextToGbk(std::string_view utf8) {
  try {
    return Utf8ToGbk(utf8);
  } catch (const EConvertError& e) {
    throw EConvertError(
        Format(N_("The UTF-8 template text has no GBK form: %s"), e.Message().c_str()));
  }
}

}  // namespace

std::string TemplateBytesFromFile(std::string_view bytes) {
  // Without the mark the bytes are copied unchanged, whatever their encoding.
  if (!HasUtf8Bom(bytes)) return std::string(bytes);
  // The converter counts from after the mark.
  return Utf8TextToGbk(bytes.substr(kUtf8Bom.size()));
}

const char* TemplateFileEncodingName(TTemplateFileEncoding encoding) {
  switch (encoding) {
    case TTemplateFileEncoding::Binary:
      return "the binary form";
    case TTemplateFileEncoding::Ascii:
      return "ASCII";
    case TTemplateFileEncoding::Gbk:
      return "GBK";
    case TTemplateFileEncoding::Utf8:
      return "UTF-8";
    case TTemplateFileEncoding::Utf8Bom:
      return "UTF-8 with a byte-order mark";
  }
  // Reached only for a value outside the enumerators; it falls back to GBK, the default Encoding
  // of TTemplateFileText.
  return "GBK";
}

// Order matters: the mark first, then the binary magic, so binary bytes never reach the text
// checks; ASCII comes before UTF-8, so plain ASCII is reported as such rather than converted.
TTemplateFileText ReadTemplateFileText(std::string_view bytes) {
  if (HasUtf8Bom(bytes)) return {TemplateBytesFromFile(bytes), TTemplateFileEncoding::Utf8Bom};
  if (IsBinaryTemplate(bytes)) return {std::string(bytes), TTemplateFileEncoding::Binary};
  if (IsAscii(bytes)) return {std::string(bytes), TTemplateFileEncoding::Ascii};
  // Converted to GBK, which raises EConvertError when a character has no GBK form.
  if (IsUtf8(bytes)) return {Utf8TextToGbk(bytes), TTemplateFileEncoding::Utf8};
  // Whatever is left is taken as GBK as it stands, unchecked.
  return {std::string(bytes), TTemplateFileEncoding::Gbk};
}

}  // namespace zorv
