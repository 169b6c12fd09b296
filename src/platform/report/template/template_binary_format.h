// The binary form of a template: the same tree as the text form, tagged, behind a magic header.
//
//   template := magic object
//   magic    := "ZRVTPL" 0x1A 0x01            (the last byte is the format version)
//   object   := 0x01 string(class) string(name) property* object* 0x00
//   property := 0x02 string(path) value
//   value    := 0x10 varint(zigzag integer) | 0x11 8 bytes (IEEE double, little-endian)
//             | 0x12 string | 0x13 (false) | 0x14 (true) | 0x15 string(identifier)
//             | 0x16 varint(n) string*n (set) | 0x17 varint(n) string*n (list)
//             | 0x18 string (binary data)
//   string   := varint(length) bytes
//
// varint: 7 bits per byte, least significant first, high bit set on all but the last byte.
#pragma once

#include <string>
#include <string_view>

#include "report/template/template_tree.h"

namespace zorv {

inline constexpr std::string_view kTemplateMagic{"ZRVTPL\x1A\x01", 8};

// True when bytes begin with the binary form's magic (of any version).
bool IsBinaryTemplate(std::string_view bytes);
std::string WriteTemplateBinary(const TTemplateNode& root);
// Raises EReadError saying what is wrong and at which byte offset.
TTemplateNode ParseTemplateBinary(std::string_view bytes);

}  // namespace zorv
