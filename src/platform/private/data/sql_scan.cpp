// SPDX-License-Identifier: Apache-2.0

#include "data/sql_scan.h"

#include <algorithm>
#include <cctype>

#include "core/object.h"

namespace zorv {

namespace {

// Any byte at or above 0x80 counts as a letter, so UTF-8 names scan as single words.
bool IdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
// $ may continue a name but never start one, so a$1 is one word while a lone $1 goes to the dollar
// branch.
bool IdentChar(char c) {
  return IdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '$';
}

enum class TTokKind { Word, Quoted, String, Number, Param, Punct };

// Begin and End are byte offsets into the scanned text, End being one past the token.
struct TToken {
  TTokKind Kind;
  std::string Text;  // words as written; quoted identifiers unquoted
  size_t Begin, End;
};

// With backslash set, a backslash skips the next byte. A doubled closing quote stays inside,
// except ], where the first ] always closes. Without a close, the scan runs to the end and sets
// *unclosed.
size_t SkipQuoted(std::string_view s, size_t i, char close, bool backslash,
                  bool* unclosed = nullptr) {
  // i is just past the opening quote; returns the offset past the closing one.
  if (unclosed != nullptr) *unclosed = false;
  while (i < s.size()) {
    if (backslash && s[i] == '\\') {
      i += 2;
      continue;
    }
    if (s[i] == close) {
      if (i + 1 < s.size() && s[i + 1] == close && close != ']') {
        i += 2;  // doubled quote
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  if (unclosed != nullptr) *unclosed = true;
  return s.size();
}

// unclosed, when given, tells whether the text ends inside a literal, a quoted name or a
// comment (a line comment without its line end included).
std::vector<TToken> Tokenize(std::string_view s, bool* unclosed = nullptr) {
  // Each literal, quoted name or comment sets open, so it ends up true only when the last of them
  // runs to the end of the text.
  bool open = false;
  if (unclosed != nullptr) *unclosed = false;
  std::vector<TToken> out;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    size_t b = i;
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      while (i < s.size() && s[i] != '\n') ++i;
      // A line comment is left open only when no newline follows it.
      open = i == s.size();
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t e = s.find("*/", i + 2);
      open = e == std::string_view::npos;
      i = open ? s.size() : e + 2;
    } else if (c == '\'') {
      i = SkipQuoted(s, i + 1, '\'', false, &open);
      out.push_back({TTokKind::String, {}, b, i});
    } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && s[i + 1] == '\'') {
      i = SkipQuoted(s, i + 2, '\'', true, &open);
      out.push_back({TTokKind::String, {}, b, i});
    } else if (c == '"' || c == '[' || c == '`') {
      char close = c == '[' ? ']' : c;
      i = SkipQuoted(s, i + 1, close, false, &open);
      // Only a closing quote at s[i - 1] is dropped; i > b + 1 keeps a lone opening quote at the
      // end from being taken for one.
      size_t end = i > b + 1 && s[i - 1] == close ? i - 1 : i;  // unterminated: to the end
      std::string text;
      for (size_t k = b + 1; k < end; ++k) {
        text.push_back(s[k]);
        // For example, "a""b" yields the text a"b.
        if (s[k] == close && k + 1 < end && s[k + 1] == close) ++k;  // doubled quote
      }
      out.push_back({TTokKind::Quoted, text, b, i});
    } else if (c == '$' && (b == 0 || !IdentChar(s[b - 1]))) {
      // Dollar quoting: $$...$$ or $tag$...$tag$; "$1" is a positional parameter.
      size_t e = i + 1;
      while (e < s.size() && IdentChar(s[e]) && s[e] != '$') ++e;
      // The tag must end in $ and may not begin with a digit: $$ and $body$ open dollar quotes,
      // while $1 becomes a Punct token.
      if (e < s.size() && s[e] == '$' &&
          (e == i + 1 || std::isdigit(static_cast<unsigned char>(s[i + 1])) == 0)) {
        std::string_view tag = s.substr(i, e - i + 1);
        // The search starts after the opening tag: in $a$x$a$ the closing $a$ is found at offset
        // 4, ending the string at 7.
        size_t close = s.find(tag, e + 1);
        open = close == std::string_view::npos;
        i = open ? s.size() : close + tag.size();
        out.push_back({TTokKind::String, {}, b, i});
      } else {
        i = e;
        out.push_back({TTokKind::Punct, std::string(s.substr(b, i - b)), b, i});
      }
    } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      i += 2;
      // A cast is taken as one token so that x::int never yields a parameter named int.
      out.push_back({TTokKind::Punct, "::", b, i});
    } else if (c == ':' && i + 1 < s.size() && IdentStart(s[i + 1]) &&
               static_cast<unsigned char>(s[i + 1]) < 0x80) {
      i += 1;
      while (i < s.size() && IdentChar(s[i]) && s[i] != '$' &&
             static_cast<unsigned char>(s[i]) < 0x80) {
        ++i;
      }
      // The name excludes the colon, while Begin is the colon's offset.
      out.push_back({TTokKind::Param, std::string(s.substr(b + 1, i - b - 1)), b, i});
    } else if (IdentStart(c)) {
      while (i < s.size() && IdentChar(s[i])) ++i;
      out.push_back({TTokKind::Word, std::string(s.substr(b, i - b)), b, i});
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      // Letters and dots continue a number, so 1.5, 1e5 and 0x1F each stay one token.
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) != 0 || s[i] == '.')) {
        ++i;
      }
      out.push_back({TTokKind::Number, std::string(s.substr(b, i - b)), b, i});
    } else {
      ++i;
      // Any other byte, such as ( ) ; , . or a colon with no name after it, becomes a
      // one-character Punct token.
      out.push_back({TTokKind::Punct, std::string(1, c), b, i});
    }
  }
  if (unclosed != nullptr) *unclosed = open;
  return out;
}

// The match ignores case and applies only to Word tokens, so a quoted "from" is never a keyword.
bool IsWord(const TToken& t, const char* word) {
  return t.Kind == TTokKind::Word && SameText(t.Text, word);
}

}  // namespace

// Only Param tokens count, so a colon inside a literal, a comment, a quoted name or a cast is
// never reported.
std::vector<TSqlParamRef> FindSqlParams(std::string_view sql) {
  std::vector<TSqlParamRef> refs;
  for (const TToken& t : Tokenize(sql)) {
    if (t.Kind == TTokKind::Param) refs.push_back({t.Text, t.Begin, t.End});
  }
  return refs;
}

std::string ReplaceSqlParams(std::string_view sql, const std::vector<TSqlParamRef>& refs,
                             const std::function<std::string(int)>& placeholder,
                             std::vector<std::string>& distinct_names) {
  // Clearing first keeps names from an earlier call from shifting the numbering.
  distinct_names.clear();
  std::string out;
  out.reserve(sql.size());
  size_t pos = 0;
  for (const TSqlParamRef& r : refs) {
    // refs must be in ascending order within sql, as FindSqlParams returns them; the text between
    // references is copied unchanged.
    out.append(sql.substr(pos, r.Begin - pos));
    size_t k = 0;
    while (k < distinct_names.size() && !SameText(distinct_names[k], r.Name)) ++k;
    if (k == distinct_names.size()) distinct_names.push_back(r.Name);
    out += placeholder(static_cast<int>(k) + 1);
    pos = r.End;
  }
  out.append(sql.substr(pos));
  return out;
}

std::string SingleSelectTable(std::string_view sql) {
  std::vector<TToken> toks = Tokenize(sql);
  // Trailing semicolons are dropped so that a select ending in ; still qualifies.
  while (!toks.empty() && toks.back().Kind == TTokKind::Punct && toks.back().Text == ";") {
    toks.pop_back();
  }
  if (toks.empty() || !IsWord(toks[0], "select")) return {};
  size_t i = 1;
  if (i < toks.size() && (IsWord(toks[i], "distinct") || IsWord(toks[i], "all"))) return {};
  int depth = 0;
  size_t from = 0;
  for (; i < toks.size(); ++i) {
    const TToken& t = toks[i];
    if (t.Kind == TTokKind::Punct && t.Text == "(") ++depth;
    if (t.Kind == TTokKind::Punct && t.Text == ")") --depth;
    // A FROM inside parentheses, as in a subquery in the select list, is passed over; the first
    // top-level FROM is used.
    if (depth == 0 && IsWord(t, "from")) {
      from = i;
      break;
    }
  }
  // from stays 0 when no FROM is found, since toks[0] is select.
  if (from == 0 || from + 1 >= toks.size()) return {};
  const TToken& table = toks[from + 1];
  if (table.Kind != TTokKind::Word && table.Kind != TTokKind::Quoted) return {};
  size_t k = from + 2;
  // A dotted name such as schema.table is refused.
  if (k < toks.size() && toks[k].Kind == TTokKind::Punct && toks[k].Text == ".") return {};
  // An optional alias.
  if (k < toks.size() && IsWord(toks[k], "as")) ++k;
  static const char* const kClauses[] = {"where", "order", "limit", "offset", "for"};
  auto is_clause = [&](const TToken& t) {
    for (const char* w : kClauses) {
      if (IsWord(t, w)) return true;
    }
    return false;
  };
  // A quoted name or a non-clause word after the table is the alias, unless it is a join, grouping
  // or set keyword.
  if (k < toks.size() && (toks[k].Kind == TTokKind::Quoted ||
                          (toks[k].Kind == TTokKind::Word && !is_clause(toks[k])))) {
    static const char* const kJoins[] = {"join",      "inner",   "left",  "right",  "full",
                                         "cross",     "natural", "group", "having", "union",
                                         "intersect", "except",  "window"};
    for (const char* w : kJoins) {
      if (IsWord(toks[k], w)) return {};
    }
    ++k;
  }
  // After the alias only a clause keyword or the end may follow, so from a, b is refused here.
  if (k < toks.size() && !is_clause(toks[k])) return {};
  // The rest may not bring in grouping or other tables at the top level.
  depth = 0;
  // Parentheses inside where or order by are allowed; only top-level grouping or set operations
  // refuse the statement.
  for (size_t j = k; j < toks.size(); ++j) {
    const TToken& t = toks[j];
    if (t.Kind == TTokKind::Punct && t.Text == "(") ++depth;
    if (t.Kind == TTokKind::Punct && t.Text == ")") --depth;
    if (depth == 0 && (IsWord(t, "group") || IsWord(t, "having") || IsWord(t, "union") ||
                       IsWord(t, "intersect") || IsWord(t, "except"))) {
      return {};
    }
  }
  // Quoted names come back unquoted and words as written.
  return table.Text;
}

namespace {
// The clause keywords a merge must know of: what may follow FROM in a select.
const char* ClauseKeyword(const std::vector<TToken>& tokens, size_t i) {
  // The keyword is returned in upper case whatever its spelling; group and order count only when
  // by follows.
  static const char* const kSingle[] = {"WHERE", "HAVING", "LIMIT"};
  for (const char* word : kSingle) {
    if (IsWord(tokens[i], word)) return word;
  }
  const bool by = i + 1 < tokens.size() && IsWord(tokens[i + 1], "by");
  if (by && IsWord(tokens[i], "group")) return "GROUP BY";
  if (by && IsWord(tokens[i], "order")) return "ORDER BY";
  return nullptr;
}
}  // namespace

TSqlShape ScanSqlShape(std::string_view sql) {
  TSqlShape shape;
  // EndsInside is filled by the tokenizer: true when the text ends inside a literal, a quoted name
  // or a comment.
  const std::vector<TToken> tokens = Tokenize(sql, &shape.EndsInside);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TToken& t = tokens[i];
    // Clauses are recorded only at depth 0, so those of subqueries are ignored; for ORDER BY the
    // offset is that of ORDER.
    if (shape.Depth == 0 && t.Kind == TTokKind::Word) {
      if (const char* keyword = ClauseKeyword(tokens, i))
        shape.Clauses.push_back({keyword, t.Begin});
    }
    if (t.Kind == TTokKind::Punct && t.Text == "(") ++shape.Depth;
    if (t.Kind == TTokKind::Punct && t.Text == ")") {
      // An unmatched ) takes Depth below zero, and LowestDepth keeps the least depth reached after
      // a ).
      --shape.Depth;
      shape.LowestDepth = std::min(shape.LowestDepth, shape.Depth);
    }
    // Only the first top-level set operation is recorded, upper-cased, with its offset.
    if (shape.Depth == 0 && shape.SetOperation.empty() &&
        (IsWord(t, "union") || IsWord(t, "intersect") || IsWord(t, "except"))) {
      shape.SetOperation = UpperCase(t.Text);
      shape.SetOperationAt = t.Begin;
    }
  }
  return shape;
}

}  // namespace zorv
