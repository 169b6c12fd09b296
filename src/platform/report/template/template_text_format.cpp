// SPDX-License-Identifier: Apache-2.0
// Outline: the writer (QuoteTemplateString, value and object writers), then the lexer and the
// recursive-descent parser of ParseTemplateText.
#include "report/template/template_text_format.h"

#include <charconv>
#include <cmath>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"

namespace zorv {

// ---- Writing ------------------------------------------------------------------------------

namespace {
// A lead byte followed by a trail byte in these ranges stays inside the quotes as one GBK
// character; other bytes outside printable ASCII are written as #n.
bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// std::to_chars gives the shortest text that reads back as the same double; without '.' or 'e' it
// gains '.0' so the lexer reads a Float again: 3.0 gives "3", written "3.0".
void AppendFloat(std::string& out, double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  const std::string_view s(buf, static_cast<size_t>(end - buf));
  out += s;
  if (s.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendInteger(std::string& out, long long v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<size_t>(end - buf));
}

bool IsPlainQuoted(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\''; }

// Quoted pieces and #n bytes; runs of plain characters are copied whole.
void AppendQuoted(std::string& out, std::string_view bytes) {
  if (bytes.empty()) {
    out += "''";
    return;
  }
  // Whether a quote is open: adjacent quoted characters share one pair, and a #n byte closes it
  // first, so it's followed by a line feed becomes 'it''s'#10.
  bool quoted = false;
  auto open = [&] {
    if (!quoted) out += '\'';
    quoted = true;
  };
  auto close = [&] {
    if (quoted) out += '\'';
    quoted = false;
  };
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (IsPlainQuoted(c)) {
      // The whole run is copied at once; i is left on its last character for the loop's ++i.
      size_t end = i + 1;
      while (end < n && IsPlainQuoted(static_cast<unsigned char>(bytes[end]))) ++end;
      open();
      out.append(bytes.data() + i, end - i);
      i = end - 1;
    } else if (c == '\'') {
      open();
      out += "''";
    } else if (IsGbkLead(c) && i + 1 < n && IsGbkTrail(static_cast<unsigned char>(bytes[i + 1]))) {
      open();
      out += bytes[i];
      out += bytes[++i];
    } else {
      close();
      out += '#';
      AppendInteger(out, c);
    }
  }
  close();
}

// indent is that of the property's line; binary data and list items go on further lines two spaces
// deeper.
void WriteValue(std::string& out, const TTemplateValue& v, const std::string& indent) {
  using K = TTemplateValueKind;
  switch (v.Kind) {
    case K::vkInteger:
      AppendInteger(out, v.Integer);
      break;
    case K::vkFloat:
      AppendFloat(out, v.Float);
      break;
    case K::vkString:
      AppendQuoted(out, v.Text);
      break;
    case K::vkIdent:
      out += v.Text;
      break;
    case K::vkBoolean:
      out += v.Boolean ? "True" : "False";
      break;
    case K::vkSet:
      out += '[';
      for (size_t i = 0; i < v.Items.size(); ++i) {
        if (i > 0) out += ", ";
        out += v.Items[i];
      }
      out += ']';
      break;
    case K::vkBinary: {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '{';
      for (size_t i = 0; i < v.Text.size(); ++i) {
        // A line break comes before every 32 bytes: 64 hex digits to a line, the first on a new
        // line; empty data is written {}.
        if (i % 32 == 0) {
          out += '\n';
          out += indent;
          out += "  ";
        }
        const auto c = static_cast<unsigned char>(v.Text[i]);
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
      out += '}';
      break;
    }
    case K::vkList:
      // One string per line with no separator, as ParseList reads them; an empty list is ().
      out += '(';
      for (const std::string& item : v.Items) {
        out += '\n';
        out += indent;
        out += "  ";
        AppendQuoted(out, item);
      }
      out += ')';
      break;
  }
}
}  // namespace

void TTemplateTextWriter::BeginObject(std::string_view class_name, std::string_view name,
                                      const TTemplatePos& /*pos*/) {
  // pos is not written; an unnamed object loses the name and its ': '.
  out_ += indent_;
  out_ += "object ";
  if (!name.empty()) {
    out_ += name;
    out_ += ": ";
  }
  out_ += class_name;
  out_ += '\n';
  indent_ += "  ";
}

void TTemplateTextWriter::Property(std::string_view path, const TTemplateValue& value,
                                   const TTemplatePos& /*pos*/) {
  out_ += indent_;
  out_ += path;
  out_ += " = ";
  WriteValue(out_, value, indent_);
  out_ += '\n';
}

void TTemplateTextWriter::EndObject() {
  // Takes back the two spaces of the matching BeginObject, so "end" lines up with its "object".
  indent_.resize(indent_.size() - 2);
  out_ += indent_;
  out_ += "end\n";
}

std::string QuoteTemplateString(std::string_view bytes) {
  std::string out;
  AppendQuoted(out, bytes);
  return out;
}

std::string WriteTemplateText(const TTemplateNode& root) {
  std::string out;
  TTemplateTextWriter writer(out);
  SendTemplateTree(root, writer);
  return out;
}

// ---- Reading ------------------------------------------------------------------------------

namespace {
enum class TTok { Ident, Integer, Float, String, Binary, Symbol, End };

struct TToken {
  TTok Kind = TTok::End;
  // The identifier, the string's bytes or the symbol: a view of the text itself, or of the
  // parser's buffer for a string made of pieces and for binary data. Valid until the next token.
  std::string_view Text;
  long long Integer = 0;
  double Float = 0;
  size_t Line = 1;
};

constexpr bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An identifier's character class, one lookup per character.
struct TIdentChars {
  bool Table[256] = {};
  constexpr TIdentChars() {
    for (int c = 0; c < 256; ++c)
      Table[c] = IsAlpha(static_cast<char>(c)) || IsDigit(static_cast<char>(c));
  }
};
constexpr TIdentChars kIdentChars;

// A keyword's spelling in lower case against a word, without regard to the case of ASCII
// letters.
bool IsWord(std::string_view word, std::string_view lower) {
  // Setting bit 0x20 lower-cases an ASCII capital, so "END" and "End" match "end".
  if (word.size() != lower.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if ((word[i] | 0x20) != lower[i]) return false;
  }
  return true;
}

// tok_ holds one token of lookahead: each parse step looks at it and calls Advance to move on, and
// each object and property goes to the sink as soon as it is read.
class TTextParser {
 public:
  TTextParser(std::string_view text, TTemplateSink& sink) : text_(text), sink_(sink) {}

  void Parse() {
    // Checked before any lexing, so oversized text fails unread.
    if (text_.size() > kMaxTemplateBytes) {
      throw EReadError(Format(N_("Template text of %zu bytes is larger than %zu bytes"),
                              text_.size(), kMaxTemplateBytes));
    }
    // The root object is depth 1 and must be the only one.
    Advance();
    ParseObject(1);
    if (tok_.Kind != TTok::End)
      Fail(Format(N_("text after the end of the template: %s"), Describe(tok_).c_str()));
  }

 private:
  [[noreturn]] void Fail(const std::string& what, size_t line = 0) const {
    throw EReadError(
        Format(N_("Template line %zu: %s"), line != 0 ? line : tok_.Line, what.c_str()));
  }

  static std::string Describe(const TToken& t) {
    switch (t.Kind) {
      case TTok::Ident:
      case TTok::Symbol:
        return "'" + std::string(t.Text) + "'";
      case TTok::Integer:
      case TTok::Float:
        return "a number";
      case TTok::String:
        return "a string";
      case TTok::Binary:
        return "binary data";
      case TTok::End:
        return "the end of the text";
    }
    return {};
  }

  TTemplatePos Pos() const { return {false, tok_.Line}; }

  // -- lexer --
  char Peek(size_t ahead = 0) const {
    // Past the end it gives a zero byte, which is no digit, quote or symbol, so callers look ahead
    // without a bounds check.
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  bool AtEnd(size_t ahead = 0) const { return pos_ + ahead >= text_.size(); }

  // Skips blanks, counting line breaks, and clears every token field so none carries over; at the
  // end of the text the token is End, and again on each later call.
  void Advance() {
    const size_t n = text_.size();
    const char* text = text_.data();
    size_t pos = pos_;
    for (; pos < n; ++pos) {
      const char c = text[pos];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        break;
      }
    }
    pos_ = pos;
    tok_.Kind = TTok::End;
    tok_.Text = {};
    tok_.Integer = 0;
    tok_.Float = 0;
    tok_.Line = line_;
    if (pos == n) return;
    const char c = text[pos];
    if (IsAlpha(c)) {
      size_t end = pos + 1;
      while (end < n && kIdentChars.Table[static_cast<unsigned char>(text[end])]) ++end;
      tok_.Kind = TTok::Ident;
      tok_.Text = text_.substr(pos, end - pos);
      pos_ = end;
    } else if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) {
      LexNumber();
    } else if (c == '\'' || c == '#') {
      LexString();
    } else if (c == '{') {
      LexBinary();
    } else if (std::string_view("=.:[](),+").find(c) != std::string_view::npos) {
      tok_.Kind = TTok::Symbol;
      tok_.Text = text_.substr(pos, 1);
      ++pos_;
    } else {
      // Any other byte, such as a stray '}' or a byte of 0x80 and above outside a string, fails
      // naming its value.
      Fail(Format(N_("unexpected character 0x%02X"), static_cast<unsigned char>(c)), line_);
    }
  }

  // -12.5e3 is a Float and 12 an Integer; in "12." the '.' needs a digit after it, so 12 stays an
  // Integer and '.' is the next token.
  void LexNumber() {
    size_t start = pos_;
    if (Peek() == '-' || Peek() == '+') ++pos_;
    while (!AtEnd() && IsDigit(Peek())) ++pos_;
    bool is_float = false;
    if (Peek() == '.' && IsDigit(Peek(1))) {
      is_float = true;
      ++pos_;
      while (!AtEnd() && IsDigit(Peek())) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      // An 'e' without digits after it, as in 1e or 1e+, is no exponent: the position goes back
      // and the 'e' starts the next token.
      size_t save = pos_++;
      if (Peek() == '-' || Peek() == '+') ++pos_;
      if (IsDigit(Peek())) {
        is_float = true;
        while (!AtEnd() && IsDigit(Peek())) ++pos_;
      } else {
        pos_ = save;
      }
    }
    std::string_view digits = text_.substr(start, pos_ - start);
    // std::from_chars takes a leading '-' but not '+'.
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (is_float) {
      tok_.Kind = TTok::Float;
      auto [end, ec] = std::from_chars(first, last, tok_.Float);
      if (ec != std::errc() || end != last || !std::isfinite(tok_.Float)) {
        Fail("number " + std::string(digits) + " is out of range", line_);
      }
    } else {
      tok_.Kind = TTok::Integer;
      auto [end, ec] = std::from_chars(first, last, tok_.Integer);
      // An integer beyond long long, such as 9223372036854775808, fails instead of wrapping.
      if (ec != std::errc() || end != last) {
        Fail("integer " + std::string(digits) + " is out of range", line_);
      }
    }
  }

  // Where the quoted characters from `from` end: at a quote, a line break or the end.
  size_t PieceEnd(size_t from) const {
    size_t end = from;
    while (end < text_.size() && text_[end] != '\'' && text_[end] != '\n' && text_[end] != '\r') {
      ++end;
    }
    return end;
  }

  // Quoted pieces and #n bytes, with nothing between them. A single piece without doubled
  // quotes, as most strings are, is a view of the text; anything else is put together in
  // buffer_.
  void LexString() {
    tok_.Kind = TTok::String;
    // The quick path: 'Sales' not followed by a quote or '#' is a view of the text between the
    // quotes; 'it''s' or 'Sales'#10 take the long way.
    if (Peek() == '\'') {
      const size_t end = PieceEnd(pos_ + 1);
      if (end < text_.size() && text_[end] == '\'' && Peek(end + 1 - pos_) != '\'' &&
          Peek(end + 1 - pos_) != '#') {
        tok_.Text = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        return;
      }
    }
    // Pieces and #n bytes join only while directly adjacent: a blank ends the token, and '+' joins
    // further strings in TakeString.
    buffer_.clear();
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
      if (Peek() == '#') {
        ++pos_;
        // The value is checked after each digit: #0065 gives 65 and #256 fails at its third digit.
        if (!IsDigit(Peek())) Fail(N_("'#' must be followed by a byte value"), line_);
        int value = 0;
        while (!AtEnd() && IsDigit(Peek())) {
          value = value * 10 + (Peek() - '0');
          if (value > 255) Fail(N_("a #n byte value is greater than 255"), line_);
          ++pos_;
        }
        buffer_ += static_cast<char>(value);
        continue;
      }
      ++pos_;  // opening quote
      for (;;) {
        const size_t end = PieceEnd(pos_);
        buffer_.append(text_.data() + pos_, end - pos_);
        pos_ = end;
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(N_("a string is not closed"), line_);
        // A doubled quote gives one quote and the piece goes on: 'it''s' gives it's.
        ++pos_;  // a quote: the closing one, or the first of a doubled one
        if (Peek() != '\'') break;
        buffer_ += '\'';
        ++pos_;
      }
    }
    // A view of buffer_, valid until a later string or binary token clears it.
    tok_.Text = buffer_;
  }

  // {hex digits}, whitespace and line breaks anywhere between the pairs.
  void LexBinary() {
    // The error for unclosed data names tok_.Line, the line of '{'; the others name line_, the
    // line reached.
    tok_.Kind = TTok::Binary;
    buffer_.clear();
    ++pos_;
    int high = -1;
    for (;;) {
      if (AtEnd()) Fail(N_("binary data is not closed with '}'"), tok_.Line);
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c == '\n') ++line_;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (digit < 0) {
        Fail(Format(N_("binary data holds 0x%02X, which is not a hexadecimal digit"),
                    static_cast<unsigned char>(c)),
             line_);
      }
      // The first digit of a pair is the high nibble: 4A gives the byte 0x4A.
      if (high < 0) {
        high = digit;
      } else {
        buffer_ += static_cast<char>(high * 16 + digit);
        high = -1;
      }
    }
    if (high >= 0) Fail(N_("binary data has an odd number of hexadecimal digits"), line_);
    tok_.Text = buffer_;
  }

  // -- parser --
  // lower: the keyword in lower case.
  bool IsKeyword(std::string_view lower) const {
    return tok_.Kind == TTok::Ident && IsWord(tok_.Text, lower);
  }
  bool IsSymbol(char c) const {
    return tok_.Kind == TTok::Symbol && tok_.Text.size() == 1 && tok_.Text[0] == c;
  }
  void RequireIdent(const char* what) const {
    if (tok_.Kind != TTok::Ident)
      Fail(std::string("expected ") + what + ", found " + Describe(tok_));
  }
  // An identifier is a view of the text itself, valid after the next token too.
  std::string_view TakeIdent(const char* what) {
    RequireIdent(what);
    const std::string_view ident = tok_.Text;
    Advance();
    return ident;
  }
  void ExpectSymbol(char c, const char* context) {
    if (!IsSymbol(c)) {
      Fail(Format(N_("expected '%c' %s, found %s"), c, context, Describe(tok_).c_str()));
    }
    Advance();
  }

  // Sends the object, its properties and its nested objects to the sink as they are read.
  void ParseObject(int depth) {
    // Checked before going deeper, so nesting past kMaxTemplateDepth fails instead of exhausting
    // the stack.
    if (depth > kMaxTemplateDepth) {
      Fail(Format(N_("objects are nested more than %d deep"), kMaxTemplateDepth));
    }
    if (!IsKeyword("object"))
      Fail(Format(N_("expected 'object', found %s"), Describe(tok_).c_str()));
    const TTemplatePos pos = Pos();
    // Each object counts toward the budget at the line of its 'object' keyword.
    budget_.Take(pos);
    Advance();
    std::string_view name;
    // "object Name: Class" or "object Class": the first identifier is taken as the class and
    // becomes the name when ':' follows.
    std::string_view class_name = TakeIdent("an object name or class");
    if (IsSymbol(':')) {
      Advance();
      name = class_name;
      class_name = TakeIdent("a class name");
    }
    // BeginObject goes out before the properties are read; its views point into the text.
    sink_.BeginObject(class_name, name, pos);
    bool nested = false;
    for (;;) {
      if (IsKeyword("end")) {
        sink_.EndObject();
        Advance();
        return;
      }
      // Once a nested object is read no property may follow, the order the writer keeps.
      if (IsKeyword("object")) {
        nested = true;
        ParseObject(depth + 1);
        continue;
      }
      if (tok_.Kind == TTok::End) {
        Fail(Format(N_("the template ends inside object %s ('end' missing)"),
                    std::string(name.empty() ? class_name : name).c_str()));
      }
      if (tok_.Kind != TTok::Ident) {
        Fail(
            Format(N_("expected a property, 'object' or 'end', found %s"), Describe(tok_).c_str()));
      }
      if (nested) {
        Fail("property " + std::string(tok_.Text) +
             " follows a nested object; properties come first");
      }
      ParseProperty();
    }
  }

  void ParseProperty() {
    const TTemplatePos pos = Pos();
    budget_.Take(pos);
    // A path of one name is a view of the text; the parts of a longer one are joined in path_.
    std::string_view path = TakeIdent("a property name");
    size_t parts = 1;
    // A dotted path such as PrinterSetup.PaperName is joined in path_; the ninth part of a path
    // fails.
    if (IsSymbol('.')) {
      path_.assign(path);
      while (IsSymbol('.')) {
        Advance();
        if (++parts > kMaxPropertyPathParts) Fail(N_("a property path has too many parts"));
        path_ += '.';
        path_ += TakeIdent("a property name after '.'");
      }
      path = path_;
    }
    if (!IsSymbol('=')) {
      Fail(Format(N_("expected '=' after %s, found %s"), std::string(path).c_str(),
                  Describe(tok_).c_str()));
    }
    Advance();
    ParseValue();
    sink_.Property(path, value_, pos);
  }

  // The string token and any joined to it with '+' into to.
  void TakeString(std::string& to) {
    // Copied before Advance, because the next string token refills buffer_, which tok_.Text may
    // view: 'a' + 'b'#10 gives a, b and a line feed.
    to.assign(tok_.Text);
    Advance();
    while (IsSymbol('+')) {
      Advance();
      if (tok_.Kind != TTok::String)
        Fail(Format(N_("expected a string after '+', found %s"), Describe(tok_).c_str()));
      to += tok_.Text;
      Advance();
    }
  }

  // Into value_, whose buffers are kept from one value to the next.
  void ParseValue() {
    using K = TTemplateValueKind;
    // Every member is reset, so the members Kind does not use keep their defaults and values
    // parsed from the same text compare equal under operator==.
    TTemplateValue& v = value_;
    v.Integer = 0;
    v.Float = 0;
    v.Boolean = false;
    v.Text.clear();
    v.Items.clear();
    switch (tok_.Kind) {
      case TTok::Integer:
        v.Kind = K::vkInteger;
        v.Integer = tok_.Integer;
        Advance();
        return;
      case TTok::Float:
        v.Kind = K::vkFloat;
        v.Float = tok_.Float;
        Advance();
        return;
      case TTok::String:
        v.Kind = K::vkString;
        TakeString(v.Text);
        return;
      case TTok::Ident:
        v.Kind = K::vkIdent;
        v.Text.assign(tok_.Text);
        Advance();
        return;
      case TTok::Binary:
        v.Kind = K::vkBinary;
        v.Text.assign(tok_.Text);
        Advance();
        return;
      case TTok::Symbol:
        if (IsSymbol('[')) return ParseSet();
        if (IsSymbol('(')) return ParseList();
        break;
      case TTok::End:
        break;
    }
    Fail(Format(N_("expected a value, found %s"), Describe(tok_).c_str()));
  }

  void ParseSet() {
    value_.Kind = TTemplateValueKind::vkSet;
    Advance();
    // [] is an empty set; otherwise identifiers separated by commas, so a trailing comma fails.
    if (IsSymbol(']')) {
      Advance();
      return;
    }
    for (;;) {
      // Set members count toward the budget like list items.
      budget_.Take(Pos());
      value_.Items.emplace_back(TakeIdent("a set element"));
      if (IsSymbol(']')) {
        Advance();
        return;
      }
      ExpectSymbol(',', "between set elements");
    }
  }

  void ParseList() {
    value_.Kind = TTemplateValueKind::vkList;
    Advance();
    // Strings follow each other without separators, each maybe joined with '+'; () is an empty
    // list, and the end of the text fails the string check.
    while (!IsSymbol(')')) {
      if (tok_.Kind != TTok::String)
        Fail(Format(N_("expected a string or ')' in a list, found %s"), Describe(tok_).c_str()));
      budget_.Take(Pos());
      TakeString(value_.Items.emplace_back());
    }
    Advance();
  }

  // The text must outlive the parser: identifiers and one-piece strings are views into it.
  std::string_view text_;
  TTemplateSink& sink_;
  size_t pos_ = 0;
  size_t line_ = 1;
  TToken tok_;
  std::string buffer_;  // a string token put together from pieces, or binary data
  TTemplateBudget budget_;
  std::string path_;      // of the property being read, when it has several parts
  TTemplateValue value_;  // of the property being read
};
}  // namespace

TTemplateNode ParseTemplateText(std::string_view text) {
  // When the parse raises, the exception passes out and the half-built tree goes with the builder.
  TTemplateTreeBuilder builder;
  ParseTemplateText(text, builder);
  return builder.TakeRoot();
}

void ParseTemplateText(std::string_view text, TTemplateSink& sink) {
  TTextParser(text, sink).Parse();
}

}  // namespace zorv
