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
  bool Binary = false;           // true: At is a byte offset; false: a line
  size_t At = 0;                 // the line or offset; 0 when not read from a template
  std::string Describe() const;  // "line 12" or "offset 345"
};

// What a value is, and so which members of TTemplateValue hold it.
enum class TTemplateValueKind {
  vkInteger,  // in Integer
  vkFloat,    // in Float: a decimal number
  vkString,   // in Text (platform text)
  vkIdent,    // an enumeration value, True/False, a component or method name, or nil
  vkSet,      // [a, b]: Items holds the names
  vkList,     // ('line' 'line'): Items holds the strings
  vkBoolean,  // the binary form's own true and false
  vkBinary    // {hex}: Text holds the bytes (a picture)
};

// A property's value: Kind says which members hold it; the others keep their defaults.
struct ZORV_API TTemplateValue {
  TTemplateValueKind Kind = TTemplateValueKind::vkInteger;  // which member holds the value
  long long Integer = 0;                                    // vkInteger
  double Float = 0;                                         // vkFloat
  bool Boolean = false;                                     // vkBoolean
  std::string Text;                                         // vkString, vkIdent, vkBinary
  std::vector<std::string> Items;                           // vkSet, vkList
  // Equal when all members are, those that Kind does not use included.
  friend bool operator==(const TTemplateValue&, const TTemplateValue&) = default;
};

// A property of an object in the tree.
struct ZORV_API TTemplateProperty {
  std::string Path;      // "Caption", "Font.Name"
  TTemplateValue Value;  // what the property is set to
  TTemplatePos Pos;      // where it was read
};

// An object of the tree: a template's root, or an object nested in one.
struct ZORV_API TTemplateNode {
  std::string ClassName;                      // "TppLabel"
  std::string Name;                           // may be empty
  std::vector<TTemplateProperty> Properties;  // in the template's order
  std::vector<TTemplateNode> Children;        // the nested objects, in the template's order
  TTemplatePos Pos;                           // where the object begins
};

// Counts what a reader has taken in so far and raises EReadError at pos past the limits.
class ZORV_API TTemplateBudget {
 public:
  // Counts count more elements; past kMaxTemplateElements in all, raises EReadError naming pos.
  void Take(const TTemplatePos& pos, size_t count = 1);

 private:
  size_t used_ = 0;
};

}  // namespace zorv
