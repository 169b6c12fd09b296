// SPDX-License-Identifier: Apache-2.0
// The tree both template formats hold: objects with their class, name, property values and
// nested objects. The text and binary readers parse into it and the writers write from it;
// TppTemplateReader/TppTemplateWriter move it to and from live objects.
//
// Limits keep hostile input from exhausting memory or the stack; a reader raises EReadError
// when a template goes beyond them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/export.h"

namespace zorv {

inline constexpr size_t kMaxTemplateBytes = 32u << 20;    // whole template
inline constexpr int kMaxTemplateDepth = 32;              // objects nested in objects
inline constexpr size_t kMaxTemplateElements = 1u << 20;  // objects + properties + list items
inline constexpr size_t kMaxPropertyPathParts = 8;        // Font.Name has two

// Where something was read: a line (text, from 1) or a byte offset (binary, from 0).
struct ZORV_API TTemplatePos {
  bool Binary = false;
  size_t At = 0;
  std::string Describe() const;  // "line 12" or "offset 345"
};

enum class TTemplateValueKind {
  vkInteger,
  vkFloat,
  vkString,
  vkIdent,    // an enumeration value, True/False, a component or method name, or nil
  vkSet,      // [a, b]: Items holds the names
  vkList,     // ('line' 'line'): Items holds the strings
  vkBoolean,  // the binary form's own true and false
  vkBinary    // {hex}: Text holds the bytes (a picture)
};

struct ZORV_API TTemplateValue {
  TTemplateValueKind Kind = TTemplateValueKind::vkInteger;
  long long Integer = 0;
  double Float = 0;
  bool Boolean = false;
  std::string Text;                // vkString, vkIdent, vkBinary
  std::vector<std::string> Items;  // vkSet, vkList
  friend bool operator==(const TTemplateValue&, const TTemplateValue&) = default;
};

struct ZORV_API TTemplateProperty {
  std::string Path;  // "Caption", "Font.Name"
  TTemplateValue Value;
  TTemplatePos Pos;
};

struct ZORV_API TTemplateNode {
  std::string ClassName;
  std::string Name;  // may be empty
  std::vector<TTemplateProperty> Properties;
  std::vector<TTemplateNode> Children;
  TTemplatePos Pos;
};

// Counts what a reader has taken in so far and raises EReadError at pos past the limits.
class ZORV_API TTemplateBudget {
 public:
  void Take(const TTemplatePos& pos, size_t count = 1);

 private:
  size_t used_ = 0;
};

}  // namespace zorv
