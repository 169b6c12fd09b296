// SPDX-License-Identifier: Apache-2.0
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

#include "core/export.h"
#include "report/template/template_sink.h"

namespace zorv {

// The header a binary template begins with: the signature, then the format version (1).
inline constexpr std::string_view kTemplateMagic{"ZRVTPL\x1A\x01", 8};

// Appends the magic header to a string, then the binary form of the events it takes: one
// template, from its root's BeginObject to its EndObject.
class ZORV_API TTemplateBinaryWriter final : public TTemplateSink {
 public:
  // Appends the magic to out at once; out must outlive the writer.
  explicit TTemplateBinaryWriter(std::string& out) : out_(out) { out_ += kTemplateMagic; }

  void BeginObject(std::string_view class_name, std::string_view name,
                   const TTemplatePos& pos) override;
  void Property(std::string_view path, const TTemplateValue& value,
                const TTemplatePos& pos) override;
  void EndObject() override;

 private:
  std::string& out_;
};

// True when bytes begin with the binary form's magic (of any version).
ZORV_API bool IsBinaryTemplate(std::string_view bytes);
// The binary form of the tree under root, magic first.
ZORV_API std::string WriteTemplateBinary(const TTemplateNode& root);
// Raises EReadError saying what is wrong and at which byte offset. The sink form sends the
// events as they are read, as ParseTemplateText's does.
ZORV_API TTemplateNode ParseTemplateBinary(std::string_view bytes);
ZORV_API void ParseTemplateBinary(std::string_view bytes, TTemplateSink& sink);

}  // namespace zorv
