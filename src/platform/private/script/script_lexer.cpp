// SPDX-License-Identifier: Apache-2.0

#include "script/script_lexer.h"

#include <array>
#include <initializer_list>

#include "core/exception.h"
#include "core/float_text.h"
#include "core/object.h"
#include "script/script_error.h"

namespace zorv::script {

namespace {

// Character classes by byte, so that each test is one lookup.
enum : unsigned char { kLetter = 1, kDigit = 2, kHexLetter = 4, kBlank = 8 };
// Built at compile time. The hex loop runs after the letter loop, so a–f and A–F end up as
// kLetter|kHexLetter. Bytes 0x80 and above get no class, so they never start or continue an
// identifier.
constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> t{};
  for (std::size_t c = 'a'; c <= 'z'; ++c) t[c] = t[c - 'a' + 'A'] = kLetter;
  t['_'] = kLetter;
  for (std::size_t c = '0'; c <= '9'; ++c) t[c] = kDigit;
  for (std::size_t c = 'a'; c <= 'f'; ++c) t[c] = t[c - 'a' + 'A'] = kLetter | kHexLetter;
  for (char c : {' ', '\t', '\r', '\n', '\f', '\v'}) t[static_cast<unsigned char>(c)] = kBlank;
  return t;
}();
// True when c has at least one of the classes OR-ed into classes. For example, Is(c, kLetter |
// kDigit) accepts '_' and '7'.
bool Is(char c, unsigned char classes) {
  return (kClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

bool IsDigit(char c) { return Is(c, kDigit); }
bool IsHexDigit(char c) { return Is(c, kDigit | kHexLetter); }
bool IsIdentStart(char c) { return Is(c, kLetter); }
bool IsIdentChar(char c) { return Is(c, kLetter | kDigit); }
// Expects IsHexDigit(c); any other byte falls through to the upper-case formula. For example, 'B'
// gives 11 and '9' gives 9.
unsigned HexValue(char c) {
  if (IsDigit(c)) return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

}  // namespace

// Bytes of 0x81 and above are taken as the lead of a two-byte pair, and the cut stops before a
// pair that would cross max. For example, with max 40 and a lead byte at index 39, step 2 would
// reach 41, so 39 bytes are kept. The added "..." can make the result up to 3 bytes longer than
// max.
std::string Shorten(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  std::size_t i = 0;
  while (i < max) {
    std::size_t step = static_cast<unsigned char>(text[i]) >= 0x81 ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  return std::string(text.substr(0, i)) + "...";
}

namespace {

// Words of up to kLongestWord letters, looked up without regard to case in one probe or a few:
// open addressing over a table built once, keyed by the word folded to lower case.
template <class V>
class TWordTable {
 public:
  // 15 keeps 1u << size within the 32-bit masks in lengths_.
  static constexpr std::size_t kLongestWord = 15;
  struct TEntry {
    std::string_view Word;  // lower case
    V Value{};
  };

  // Linear probing. Each entry must be lower case, non-empty and at most kLongestWord long. An
  // empty Word marks a free slot, and there must be fewer entries than kSlots for the probe to
  // end. For a duplicate word, only the first one stored is ever found.
  explicit TWordTable(std::initializer_list<TEntry> entries) {
    for (const TEntry& e : entries) {
      std::size_t slot = Hash(e.Word) & kMask;
      while (!slots_[slot].Word.empty()) slot = (slot + 1) & kMask;
      slots_[slot] = e;
      // Records first letter and length together. For example, "begin" sets bit 5 under
      // Initial('b'), which is 2.
      lengths_[Initial(e.Word[0])] |= 1u << e.Word.size();
    }
  }

  // Only ASCII A–Z are folded; other bytes are compared unchanged. A probe ends at the first free
  // slot, and one always exists because both tables here hold far fewer entries than kSlots.
  const V* Find(std::string_view word) const {
    if (word.empty() || word.size() > kLongestWord) return nullptr;
    // Most names are no word of the table by their first letter and length alone.
    if ((lengths_[Initial(word[0])] & (1u << word.size())) == 0) return nullptr;
    // The length was bounded by kLongestWord above, so the folded copy fits this buffer.
    char folded[kLongestWord];
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = word[i];
      folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    const std::string_view key(folded, word.size());
    for (std::size_t slot = Hash(key) & kMask;; slot = (slot + 1) & kMask) {
      if (slots_[slot].Word.empty()) return nullptr;
      if (slots_[slot].Word == key) return &slots_[slot].Value;
    }
  }

 private:
  // The mask only wraps slot numbers correctly because kSlots is a power of two.
  static constexpr std::size_t kSlots = 128;  // a power of two, well above the entries
  static constexpr std::size_t kMask = kSlots - 1;
  // Letters of either case alike; other characters fall together with some letter, which only
  // lets them on to the full lookup.
  static std::size_t Initial(char c) { return static_cast<unsigned char>(c) & 31u; }
  // FNV-1a over the bytes. The final h ^ (h >> 7) brings higher bits into the low 7 bits that
  // kMask keeps.
  static std::size_t Hash(std::string_view word) {
    std::size_t h = 2166136261u;
    for (char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ (h >> 7);
  }
  TEntry slots_[kSlots];
  std::uint32_t lengths_[32] = {};  // by Initial: bit n set when a word of n letters has it
};

}  // namespace

// Built once, on the first call, from the 31 reserved words. Callers pass the word in any case.
bool IsReservedWord(std::string_view word) {
  static const TWordTable<bool> kWords{
      {"and", true},    {"array", true},    {"begin", true},  {"case", true},  {"const", true},
      {"div", true},    {"do", true},       {"downto", true}, {"else", true},  {"end", true},
      {"for", true},    {"function", true}, {"if", true},     {"in", true},    {"mod", true},
      {"nil", true},    {"not", true},      {"of", true},     {"or", true},    {"procedure", true},
      {"repeat", true}, {"shl", true},      {"shr", true},    {"then", true},  {"to", true},
      {"type", true},   {"until", true},    {"var", true},    {"while", true}, {"with", true},
      {"xor", true}};
  return kWords.Find(word) != nullptr;
}

// On false, type is left as it was.
bool LookupTypeName(std::string_view name, TScriptType& type) {
  static const TWordTable<TScriptType> kTypes{
      {"extended", TScriptType::Extended}, {"double", TScriptType::Extended},
      {"single", TScriptType::Extended},   {"real", TScriptType::Extended},
      {"currency", TScriptType::Extended}, {"integer", TScriptType::Integer},
      {"longint", TScriptType::Integer},   {"string", TScriptType::String},
      {"boolean", TScriptType::Boolean}};
  const TScriptType* found = kTypes.Find(name);
  if (found == nullptr) return false;
  type = *found;
  return true;
}

TTextPosition PositionOf(std::string_view source, std::size_t offset) {
  if (offset > source.size()) offset = source.size();
  TTextPosition at;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\n') {
      at.MultiLine = true;
      if (i < offset) {
        ++at.Line;
        line_start = i + 1;
      }
    }
  }
  at.Column = offset - line_start + 1;
  return at;
}

// For a one-line source only the column is given, as "position".
std::string DescribePosition(std::string_view source, std::size_t offset) {
  const TTextPosition at = PositionOf(source, offset);
  if (!at.MultiLine) return Format(" at position %zu", at.Column);
  return Format(" at line %zu, column %zu", at.Line, at.Column);
}

// Line and column are carried in the exception as ints, alongside the text built from the same
// position.
void FailAt(std::string_view prefix, std::string_view source, std::size_t offset,
            std::string_view what) {
  std::string message(prefix);
  message += what;
  message += DescribePosition(source, offset);
  const TTextPosition at = PositionOf(source, offset);
  throw EScriptError(std::move(message), static_cast<int>(at.Line), static_cast<int>(at.Column));
}

// Embedded quotes are not doubled: text is wrapped as it is.
std::string Quoted(std::string_view text) {
  // Built by appending: "'" + std::string(...) trips a false -Wrestrict of g++ 12 at -O3.
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += text;
  out += '\'';
  return out;
}

// Uses Text as written, shortened to 40 bytes. A string token's Text already includes its own
// quotes and # codes.
std::string DescribeToken(const TToken& token) {
  if (token.Kind == TTokenKind::End) return "end of text";
  return Quoted(Shorten(token.Text));
}

void TLexer::Fail(std::size_t offset, const std::string& what) const {
  FailAt(prefix_, source_, offset, what);
}

// Three comment forms. Neither { } nor (* *) nests: the first closer ends the comment. An
// unterminated comment is reported at its opener, and // runs to the newline or the end of the
// text.
void TLexer::SkipBlanksAndComments() {
  const std::size_t n = source_.size();
  while (pos_ < n) {
    const char c = source_[pos_];
    if (Is(c, kBlank)) {
      ++pos_;
    } else if (c == '{') {
      std::size_t close = source_.find('}', pos_ + 1);
      if (close == std::string_view::npos) Fail(pos_, "Unterminated comment");
      pos_ = close + 1;
    } else if (c == '(' && pos_ + 1 < n && source_[pos_ + 1] == '*') {
      std::size_t close = source_.find("*)", pos_ + 2);
      if (close == std::string_view::npos) Fail(pos_, "Unterminated comment");
      pos_ = close + 2;
    } else if (c == '/' && pos_ + 1 < n && source_[pos_ + 1] == '/') {
      std::size_t eol = source_.find('\n', pos_ + 2);
      pos_ = eol == std::string_view::npos ? n : eol + 1;
    } else {
      return;
    }
  }
}

// Symbol and Reserved are reset on every call. Integer, Real and String keep old values and mean
// something only for the matching Kind. At the end of the text, every call yields End with Offset
// equal to the source size.
void TLexer::Next(TToken& token) {
  SkipBlanksAndComments();
  token.Offset = pos_;
  token.Symbol = TSymbol::None;
  token.Reserved = false;
  const std::size_t n = source_.size();
  if (pos_ >= n) {
    token.Kind = TTokenKind::End;
    token.Text = {};
    return;
  }
  const char c = source_[pos_];
  if (IsIdentStart(c)) {
    std::size_t start = pos_;
    while (pos_ < n && IsIdentChar(source_[pos_])) ++pos_;
    token.Kind = TTokenKind::Identifier;
    token.Text = source_.substr(start, pos_ - start);
    token.Reserved = IsReservedWord(token.Text);
    return;
  }
  // '$' starts a hexadecimal constant, handled in ReadNumber.
  if (IsDigit(c) || c == '$') {
    ReadNumber(token);
    return;
  }
  if (c == '\'' || c == '#') {
    ReadString(token);
    return;
  }
  token.Kind = TTokenKind::Symbol;
  // At the last byte, next is '\0', which matches none of the two-character symbols.
  const char next = pos_ + 1 < n ? source_[pos_ + 1] : '\0';
  std::size_t len = 1;
  switch (c) {
    case '+':
      token.Symbol = TSymbol::Plus;
      break;
    case '-':
      token.Symbol = TSymbol::Minus;
      break;
    case '*':
      token.Symbol = TSymbol::Star;
      break;
    case '/':
      token.Symbol = TSymbol::Slash;
      break;
    case '(':
      token.Symbol = TSymbol::LParen;
      break;
    case ')':
      token.Symbol = TSymbol::RParen;
      break;
    case '[':
      token.Symbol = TSymbol::LBracket;
      break;
    case ']':
      token.Symbol = TSymbol::RBracket;
      break;
    case ',':
      token.Symbol = TSymbol::Comma;
      break;
    case ';':
      token.Symbol = TSymbol::Semicolon;
      break;
    case '.':
      token.Symbol = TSymbol::Dot;
      break;
    case '=':
      token.Symbol = TSymbol::Equal;
      break;
    case ':':
      if (next == '=') {
        token.Symbol = TSymbol::Assign;
        len = 2;
      } else {
        token.Symbol = TSymbol::Colon;
      }
      break;
    case '<':
      if (next == '=') {
        token.Symbol = TSymbol::LessEqual;
        len = 2;
      } else if (next == '>') {
        token.Symbol = TSymbol::NotEqual;
        len = 2;
      } else {
        token.Symbol = TSymbol::Less;
      }
      break;
    case '>':
      if (next == '=') {
        token.Symbol = TSymbol::GreaterEqual;
        len = 2;
      } else {
        token.Symbol = TSymbol::Greater;
      }
      break;
    default: {
      // Name the offending character; a GBK pair is shown whole.
      std::size_t width = static_cast<unsigned char>(c) >= 0x81 && pos_ + 1 < n ? 2 : 1;
      std::string shown = static_cast<unsigned char>(c) < 32 || c == 127
                              ? Format("#%d", static_cast<unsigned char>(c))
                              : Quoted(source_.substr(pos_, width));
      Fail(pos_, "Unexpected character " + shown);
    }
  }
  token.Text = source_.substr(pos_, len);
  pos_ += len;
}

void TLexer::ReadNumber(TToken& token) {
  const std::size_t n = source_.size();
  const std::size_t start = pos_;
  // The digit count is checked after each digit is added, so value never exceeds 36 bits. The
  // 32-bit pattern is then reinterpreted, so $FFFFFFFF gives -1.
  if (source_[pos_] == '$') {
    ++pos_;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (pos_ < n && IsHexDigit(source_[pos_])) {
      value = value * 16 + HexValue(source_[pos_]);
      ++pos_;
      if (++digits > 8) Fail(start, "Hexadecimal constant beyond 32 bits");
    }
    if (digits == 0) Fail(start, "Hexadecimal digit expected after '$'");
    token.Kind = TTokenKind::Integer;
    token.Integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    token.Text = source_.substr(start, pos_ - start);
    return;
  }
  bool real = false;
  // The digits' value is gathered as they are read, for the common plain decimal.
  std::uint64_t digits = 0;  // wraps beyond 19 digits, when it is not used
  int digit_count = 0;
  int fraction_digits = 0;
  const auto read_digits = [&](int& count) {
    for (; pos_ < n && IsDigit(source_[pos_]); ++pos_, ++count) {
      digits = digits * 10 + static_cast<unsigned>(source_[pos_] - '0');
    }
  };
  read_digits(digit_count);
  // A point is taken only when a digit follows it, so in "1." the point is left to be read as a
  // Dot token.
  if (pos_ + 1 < n && source_[pos_] == '.' && IsDigit(source_[pos_ + 1])) {
    real = true;
    ++pos_;
    read_digits(fraction_digits);
    digit_count += fraction_digits;
  }
  bool exponent = false;
  // The exponent needs a digit after an optional sign. Otherwise the error quotes the text read so
  // far, for example "1e+".
  if (pos_ < n && (source_[pos_] == 'E' || source_[pos_] == 'e')) {
    std::size_t p = pos_ + 1;
    if (p < n && (source_[p] == '+' || source_[p] == '-')) ++p;
    if (p >= n || !IsDigit(source_[p])) {
      Fail(start, "Malformed number '" + Shorten(source_.substr(start, p - start)) + "'");
    }
    while (p < n && IsDigit(source_[p])) ++p;
    pos_ = p;
    real = true;
    exponent = true;
  }
  // A number must not run straight into a letter, digit or '_'. For example, "12abc" fails as a
  // whole.
  if (pos_ < n && IsIdentChar(source_[pos_])) {
    std::size_t p = pos_;
    while (p < n && IsIdentChar(source_[p])) ++p;
    Fail(start, "Malformed number '" + Shorten(source_.substr(start, p - start)) + "'");
  }
  token.Text = source_.substr(start, pos_ - start);
  if (!real) {
    // Integers that fit 32 bits are Integer; larger ones are read as extended values.
    std::uint64_t value = 0;  // stops growing once beyond 32 bits
    for (char d : token.Text) {
      if (value <= 2147483647ULL) value = value * 10 + static_cast<unsigned>(d - '0');
    }
    if (value <= 2147483647ULL) {
      token.Kind = TTokenKind::Integer;
      token.Integer = static_cast<std::int32_t>(value);
      return;
    }
  }
  token.Kind = TTokenKind::Real;
  // The fast path gets the gathered digits and the count of fraction digits, for example 1234 and
  // 2. Exponents and longer digit runs are parsed from the text instead, and fail when
  // TryStrToFloat refuses the text.
  if (!exponent && digit_count <= kMaxExactDecimalDigits) {
    token.Real = ExactDecimalToFloat(digits, fraction_digits);
    return;
  }
  long double value = 0;
  if (!TryStrToFloat(token.Text, value)) {
    Fail(start, "Number '" + Shorten(token.Text) + "' is beyond the range of an extended value");
  }
  token.Real = value;
}

// Quoted parts and # codes that follow each other with no blank are joined. For example, 'a'#9'b'
// yields a, tab, b. Text covers the whole run. A doubled quote inside quotes gives one quote, and
// a line break inside quotes fails at the opening quote.
void TLexer::ReadString(TToken& token) {
  const std::size_t n = source_.size();
  const std::size_t start = pos_;
  token.String.clear();
  while (pos_ < n) {
    const char c = source_[pos_];
    if (c == '\'') {
      const std::size_t open = pos_;
      ++pos_;
      for (;;) {
        if (pos_ >= n || source_[pos_] == '\n' || source_[pos_] == '\r') {
          Fail(open, "Unterminated string");
        }
        if (source_[pos_] == '\'') {
          if (pos_ + 1 < n && source_[pos_ + 1] == '\'') {
            token.String += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        token.String += source_[pos_++];
      }
    } else if (c == '#') {
      const std::size_t hash = pos_;
      ++pos_;
      // Digits keep being counted after growth stops. For example, #300 reaches 30, then 300, and
      // is refused. #$41 reads hexadecimal.
      unsigned value = 0;  // stops growing once beyond 255, which is refused anyway
      std::size_t digits = 0;
      if (pos_ < n && source_[pos_] == '$') {
        ++pos_;
        for (; pos_ < n && IsHexDigit(source_[pos_]); ++pos_, ++digits) {
          if (value <= 255) value = value * 16 + HexValue(source_[pos_]);
        }
      } else {
        for (; pos_ < n && IsDigit(source_[pos_]); ++pos_, ++digits) {
          if (value <= 255) value = value * 10 + static_cast<unsigned>(source_[pos_] - '0');
        }
      }
      if (digits == 0) Fail(hash, "Character code expected after '#'");
      if (value > 255) {
        Fail(hash,
             "Character code '" + Shorten(source_.substr(hash, pos_ - hash)) + "' is beyond 255");
      }
      token.String += static_cast<char>(value);
    } else {
      break;
    }
  }
  token.Kind = TTokenKind::String;
  token.Text = source_.substr(start, pos_ - start);
}

}  // namespace zorv::script
