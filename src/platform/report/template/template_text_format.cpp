// Outline: the writer (QuoteTemplateString, value and object writers), then the lexer and the
// recursive-descent parser of ParseTemplateText.
#include "report/template/template_text_format.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "core/exception.h"
#include "core/object.h"

namespace zorv {

// ---- Writing ------------------------------------------------------------------------------

namespace {
bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

std::string FormatFloat(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

void WriteValue(std::string& out, const TTemplateValue& v, const std::string& indent) {
  using K = TTemplateValueKind;
  switch (v.Kind) {
    case K::vkInteger:
      out += std::to_string(v.Integer);
      break;
    case K::vkFloat:
      out += FormatFloat(v.Float);
      break;
    case K::vkString:
      out += QuoteTemplateString(v.Text);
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
      out += '(';
      for (const std::string& item : v.Items) {
        out += '\n';
        out += indent;
        out += "  ";
        out += QuoteTemplateString(item);
      }
      out += ')';
      break;
  }
}

void WriteNode(std::string& out, const TTemplateNode& node, const std::string& indent) {
  out += indent;
  out += "object ";
  if (!node.Name.empty()) {
    out += node.Name;
    out += ": ";
  }
  out += node.ClassName;
  out += '\n';
  const std::string inner = indent + "  ";
  for (const TTemplateProperty& p : node.Properties) {
    out += inner;
    out += p.Path;
    out += " = ";
    WriteValue(out, p.Value, inner);
    out += '\n';
  }
  for (const TTemplateNode& child : node.Children) WriteNode(out, child, inner);
  out += indent;
  out += "end\n";
}
}  // namespace

std::string QuoteTemplateString(std::string_view bytes) {
  std::string out;
  bool quoted = false;
  auto open = [&] {
    if (!quoted) out += '\'';
    quoted = true;
  };
  auto close = [&] {
    if (quoted) out += '\'';
    quoted = false;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F) {
      open();
      out += static_cast<char>(c);
      if (c == '\'') out += '\'';
    } else if (IsGbkLead(c) && i + 1 < bytes.size() &&
               IsGbkTrail(static_cast<unsigned char>(bytes[i + 1]))) {
      open();
      out += bytes[i];
      out += bytes[++i];
    } else {
      close();
      out += '#';
      out += std::to_string(c);
    }
  }
  if (out.empty()) return "''";
  close();
  return out;
}

std::string WriteTemplateText(const TTemplateNode& root) {
  std::string out;
  WriteNode(out, root, "");
  return out;
}

// ---- Reading ------------------------------------------------------------------------------

namespace {
enum class TTok { Ident, Integer, Float, String, Binary, Symbol, End };

struct TToken {
  TTok Kind = TTok::End;
  std::string Text;  // identifier, string bytes, or the symbol
  long long Integer = 0;
  double Float = 0;
  size_t Line = 1;
};

class TTextParser {
 public:
  explicit TTextParser(std::string_view text) : text_(text) {}

  TTemplateNode Parse() {
    if (text_.size() > kMaxTemplateBytes) {
      throw EReadError(Format("Template text of %zu bytes is larger than %zu bytes", text_.size(),
                              kMaxTemplateBytes));
    }
    Advance();
    TTemplateNode root = ParseObject(1);
    if (tok_.Kind != TTok::End) Fail("text after the end of the template: " + Describe(tok_));
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, size_t line = 0) const {
    throw EReadError(Format("Template line %zu: %s", line != 0 ? line : tok_.Line, what.c_str()));
  }

  static std::string Describe(const TToken& t) {
    switch (t.Kind) {
      case TTok::Ident:
        return "'" + t.Text + "'";
      case TTok::Integer:
      case TTok::Float:
        return "a number";
      case TTok::String:
        return "a string";
      case TTok::Binary:
        return "binary data";
      case TTok::Symbol:
        return "'" + t.Text + "'";
      case TTok::End:
        return "the end of the text";
    }
    return {};
  }

  TTemplatePos Pos() const { return {false, tok_.Line}; }

  // -- lexer --
  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  bool AtEnd(size_t ahead = 0) const { return pos_ + ahead >= text_.size(); }

  static bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void Advance() {
    const size_t n = text_.size();
    for (; pos_ < n; ++pos_) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        break;
      }
    }
    // Reset in place: the text keeps its buffer for the next token.
    tok_.Kind = TTok::End;
    tok_.Text.clear();
    tok_.Integer = 0;
    tok_.Float = 0;
    tok_.Line = line_;
    if (AtEnd()) return;
    char c = Peek();
    if (IsAlpha(c)) {
      size_t end = pos_ + 1;
      while (end < n && (IsAlpha(text_[end]) || IsDigit(text_[end]))) ++end;
      tok_.Kind = TTok::Ident;
      tok_.Text.assign(text_.data() + pos_, end - pos_);
      pos_ = end;
    } else if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) {
      LexNumber();
    } else if (c == '\'' || c == '#') {
      LexString();
    } else if (c == '{') {
      LexBinary();
    } else if (std::string_view("=.:[](),+").find(c) != std::string_view::npos) {
      tok_.Kind = TTok::Symbol;
      tok_.Text.assign(1, c);
      ++pos_;
    } else {
      Fail(Format("unexpected character 0x%02X", static_cast<unsigned char>(c)), line_);
    }
  }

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
      if (ec != std::errc() || end != last) {
        Fail("integer " + std::string(digits) + " is out of range", line_);
      }
    }
  }

  // Quoted pieces and #n bytes, with nothing between them.
  void LexString() {
    tok_.Kind = TTok::String;
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
      if (Peek() == '#') {
        ++pos_;
        if (!IsDigit(Peek())) Fail("'#' must be followed by a byte value", line_);
        int value = 0;
        while (!AtEnd() && IsDigit(Peek())) {
          value = value * 10 + (Peek() - '0');
          if (value > 255) Fail("a #n byte value is greater than 255", line_);
          ++pos_;
        }
        tok_.Text += static_cast<char>(value);
        continue;
      }
      ++pos_;  // opening quote
      for (;;) {
        size_t end = pos_;
        while (end < text_.size() && text_[end] != '\'' && text_[end] != '\n' &&
               text_[end] != '\r') {
          ++end;
        }
        tok_.Text.append(text_.data() + pos_, end - pos_);
        pos_ = end;
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("a string is not closed", line_);
        ++pos_;  // a quote: the closing one, or the first of a doubled one
        if (Peek() != '\'') break;
        tok_.Text += '\'';
        ++pos_;
      }
    }
  }

  // {hex digits}, whitespace and line breaks anywhere between the pairs.
  void LexBinary() {
    tok_.Kind = TTok::Binary;
    ++pos_;
    int high = -1;
    for (;;) {
      if (AtEnd()) Fail("binary data is not closed with '}'", tok_.Line);
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c == '\n') ++line_;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (digit < 0) {
        Fail(Format("binary data holds 0x%02X, which is not a hexadecimal digit",
                    static_cast<unsigned char>(c)),
             line_);
      }
      if (high < 0) {
        high = digit;
      } else {
        tok_.Text += static_cast<char>(high * 16 + digit);
        high = -1;
      }
    }
    if (high >= 0) Fail("binary data has an odd number of hexadecimal digits", line_);
  }

  // -- parser --
  bool IsIdent(std::string_view word) const {
    return tok_.Kind == TTok::Ident && SameText(tok_.Text, word);
  }
  bool IsSymbol(char c) const {
    return tok_.Kind == TTok::Symbol && tok_.Text.size() == 1 && tok_.Text[0] == c;
  }
  std::string ExpectIdent(const char* what) {
    if (tok_.Kind != TTok::Ident)
      Fail(std::string("expected ") + what + ", found " + Describe(tok_));
    std::string s = std::move(tok_.Text);
    Advance();
    return s;
  }
  void ExpectSymbol(char c, const char* context) {
    if (!IsSymbol(c)) {
      Fail(Format("expected '%c' %s, found %s", c, context, Describe(tok_).c_str()));
    }
    Advance();
  }

  TTemplateNode ParseObject(int depth) {
    if (depth > kMaxTemplateDepth) {
      Fail(Format("objects are nested more than %d deep", kMaxTemplateDepth));
    }
    if (!IsIdent("object")) Fail("expected 'object', found " + Describe(tok_));
    TTemplateNode node;
    node.Pos = Pos();
    budget_.Take(node.Pos);
    Advance();
    std::string first = ExpectIdent("an object name or class");
    if (IsSymbol(':')) {
      Advance();
      node.Name = std::move(first);
      node.ClassName = ExpectIdent("a class name");
    } else {
      node.ClassName = std::move(first);
    }
    for (;;) {
      if (IsIdent("end")) {
        TakeProperties(node);
        Advance();
        return node;
      }
      if (IsIdent("object")) {
        TakeProperties(node);
        node.Children.push_back(ParseObject(depth + 1));
        continue;
      }
      if (tok_.Kind == TTok::End) {
        Fail(Format("the template ends inside object %s ('end' missing)",
                    node.Name.empty() ? node.ClassName.c_str() : node.Name.c_str()));
      }
      if (tok_.Kind != TTok::Ident) {
        Fail("expected a property, 'object' or 'end', found " + Describe(tok_));
      }
      if (!node.Children.empty()) {
        Fail("property " + tok_.Text + " follows a nested object; properties come first");
      }
      properties_.push_back(ParseProperty());
    }
  }

  // Moves the properties just read into node's list, sized once: many thousand objects of a
  // few properties each would otherwise each grow their list step by step. Properties come
  // before nested objects, so the scratch list is empty again when a nested one starts.
  void TakeProperties(TTemplateNode& node) {
    if (properties_.empty()) return;
    node.Properties.reserve(properties_.size());
    std::move(properties_.begin(), properties_.end(), std::back_inserter(node.Properties));
    properties_.clear();
  }

  TTemplateProperty ParseProperty() {
    TTemplateProperty p;
    p.Pos = Pos();
    budget_.Take(p.Pos);
    p.Path = ExpectIdent("a property name");
    size_t parts = 1;
    while (IsSymbol('.')) {
      Advance();
      if (++parts > kMaxPropertyPathParts) Fail("a property path has too many parts");
      p.Path += '.';
      p.Path += ExpectIdent("a property name after '.'");
    }
    ExpectSymbol('=', ("after " + p.Path).c_str());
    p.Value = ParseValue();
    return p;
  }

  std::string ParseString() {
    std::string s = std::move(tok_.Text);
    Advance();
    while (IsSymbol('+')) {
      Advance();
      if (tok_.Kind != TTok::String) Fail("expected a string after '+', found " + Describe(tok_));
      s += tok_.Text;
      Advance();
    }
    return s;
  }

  TTemplateValue ParseValue() {
    using K = TTemplateValueKind;
    TTemplateValue v;
    switch (tok_.Kind) {
      case TTok::Integer:
        v.Kind = K::vkInteger;
        v.Integer = tok_.Integer;
        Advance();
        return v;
      case TTok::Float:
        v.Kind = K::vkFloat;
        v.Float = tok_.Float;
        Advance();
        return v;
      case TTok::String:
        v.Kind = K::vkString;
        v.Text = ParseString();
        return v;
      case TTok::Ident:
        v.Kind = K::vkIdent;
        v.Text = std::move(tok_.Text);
        Advance();
        return v;
      case TTok::Binary:
        v.Kind = K::vkBinary;
        v.Text = std::move(tok_.Text);
        Advance();
        return v;
      case TTok::Symbol:
        if (IsSymbol('[')) return ParseSet();
        if (IsSymbol('(')) return ParseList();
        break;
      case TTok::End:
        break;
    }
    Fail("expected a value, found " + Describe(tok_));
  }

  TTemplateValue ParseSet() {
    TTemplateValue v;
    v.Kind = TTemplateValueKind::vkSet;
    Advance();
    if (IsSymbol(']')) {
      Advance();
      return v;
    }
    for (;;) {
      budget_.Take(Pos());
      v.Items.push_back(ExpectIdent("a set element"));
      if (IsSymbol(']')) {
        Advance();
        return v;
      }
      ExpectSymbol(',', "between set elements");
    }
  }

  TTemplateValue ParseList() {
    TTemplateValue v;
    v.Kind = TTemplateValueKind::vkList;
    Advance();
    while (!IsSymbol(')')) {
      if (tok_.Kind != TTok::String)
        Fail("expected a string or ')' in a list, found " + Describe(tok_));
      budget_.Take(Pos());
      v.Items.push_back(ParseString());
    }
    Advance();
    return v;
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1;
  TToken tok_;
  TTemplateBudget budget_;
  std::vector<TTemplateProperty> properties_;  // of the object being read
};
}  // namespace

TTemplateNode ParseTemplateText(std::string_view text) { return TTextParser(text).Parse(); }

}  // namespace zorv
