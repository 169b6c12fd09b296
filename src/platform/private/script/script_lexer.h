// SPDX-License-Identifier: Apache-2.0
// The tokens of the report language, read from platform text (GBK).
//
// Not part of the layer's interface: used by the declaration compiler and the script parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "script/script_value.h"

namespace zorv::script {

enum class TTokenKind : std::uint8_t {
  End,
  Identifier,  // also keywords; the parser compares them without regard to case
  Integer,     // a literal that fits 32 bits
  Real,        // a literal with a point or exponent, or an integer beyond 32 bits
  String,      // quoted parts and #N codes joined: 'a'#9'b'
  Symbol,
};

enum class TSymbol : std::uint8_t {
  None,
  Plus,
  Minus,
  Star,
  Slash,
  LParen,
  RParen,
  LBracket,
  RBracket,
  Comma,
  Semicolon,
  Colon,
  Assign,  // :=
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Dot,
};

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  TSymbol Symbol = TSymbol::None;
  bool Reserved = false;   // an identifier that is a reserved word (IsReservedWord)
  std::size_t Offset = 0;  // byte offset of the token's first character in the source
  std::string_view Text;   // the token as written
  std::int32_t Integer = 0;
  long double Real = 0;
  std::string String;  // a string literal's bytes, quotes and codes resolved
};

// Reads tokens one at a time from a source text that outlives the lexer. Raises EScriptError
// naming the position for a character that starts no token, an unterminated string or comment,
// a character code beyond 255, a malformed number or one beyond the extended range.
class TLexer {
 public:
  // prefix opens every error message (e.g. "Cannot compile the declaration '...': ").
  explicit TLexer(std::string_view source, std::string prefix = {})
      : source_(source), prefix_(std::move(prefix)) {}
  void Next(TToken& token);
  std::string_view Source() const { return source_; }

 private:
  void SkipBlanksAndComments();
  void ReadNumber(TToken& token);
  void ReadString(TToken& token);
  [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;

  std::string_view source_;
  std::string prefix_;
  std::size_t pos_ = 0;
};

// True for the words that cannot name a variable, parameter or routine (compared without
// regard to case).
bool IsReservedWord(std::string_view word);

// The type a type name stands for (Extended, Double, Single, Real, Currency, Integer, Longint,
// String, Boolean; without regard to case); false for any other name.
bool LookupTypeName(std::string_view name, TScriptType& type);

// At most max bytes of text, not cutting a two-byte GBK character, "..." added when cut.
std::string Shorten(std::string_view text, std::size_t max = 40);

// Where offset falls in source: its line and column (both from 1), and whether the source has
// more than one line.
struct TTextPosition {
  std::size_t Line = 1;
  std::size_t Column = 1;
  bool MultiLine = false;
};
TTextPosition PositionOf(std::string_view source, std::size_t offset);
// " at position N" for a one-line source, " at line L, column C" otherwise (both from 1).
std::string DescribePosition(std::string_view source, std::size_t offset);
// Raises EScriptError: prefix + what + DescribePosition(source, offset).
[[noreturn]] void FailAt(std::string_view prefix, std::string_view source, std::size_t offset,
                         std::string_view what);
// text in single quotes.
std::string Quoted(std::string_view text);
// A short, printable rendering of a token for messages: 'text' or "end of text".
std::string DescribeToken(const TToken& token);

}  // namespace zorv::script
