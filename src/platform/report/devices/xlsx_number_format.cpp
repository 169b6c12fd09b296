// SPDX-License-Identifier: Apache-2.0

#include "report/devices/xlsx_number_format.h"

#include <array>

namespace zorv {

namespace {

// Collects literal text and writes it as one quoted run; a double quote cannot stand inside
// a quoted run and is written escaped.
class TLiteralRun {
 public:
  explicit TLiteralRun(std::string& out) : out_(out) {}
  // Flushes on destruction, so a run still pending when the owner's scope ends is written to out_.
  ~TLiteralRun() { Flush(); }
  TLiteralRun(const TLiteralRun&) = delete;
  TLiteralRun& operator=(const TLiteralRun&) = delete;

  void Add(char c) {
    if (c == '"') {
      Flush();
      // A double quote closes the pending run and is written bare and escaped. Adding a, ", b and
      // then flushing gives "a"\""b".
      out_ += "\\\"";
    } else {
      run_ += c;
    }
  }
  void Flush() {
    // An empty run writes nothing, so repeated flushes never add an empty pair of quotes.
    if (run_.empty()) return;
    out_ += '"';
    out_ += run_;
    out_ += '"';
    run_.clear();
  }

 private:
  std::string& out_;
  std::string run_;
};

// Calls visit(c, quoted) for each character of a section, quotes taken off.
template <class F>
void ForEachChar(std::string_view section, F visit) {
  // Holds the open quote character, and only the same character closes it. A quote of the other
  // kind inside counts as text, and an unclosed quote keeps the rest of the section quoted.
  char quote = 0;
  for (char c : section) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        visit(c, true);
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      visit(c, false);
    }
  }
}

// The first pass only counts integer placeholders and looks for a comma before the point. The
// second pass writes the result, and it needs those counts to place the separator.
std::string NumberSection(std::string_view section) {
  // How the section groups thousands and how many integer placeholders it has.
  bool thousands = false;
  int integer_digits = 0;
  bool after_point = false;
  ForEachChar(section, [&](char c, bool quoted) {
    if (quoted) return;
    if (c == '.') after_point = true;
    if (after_point) return;
    if (c == ',') thousands = true;
    if (c == '0' || c == '#') ++integer_digits;
  });
  std::string out;
  {
    // Scoped so that literal's destructor flushes trailing text into out before out is returned.
    TLiteralRun literal(out);
    int digits_seen = 0;
    after_point = false;
    ForEachChar(section, [&](char c, bool quoted) {
      // Only the first '.' is the point. A later '.' or a ',' after the point falls through to the
      // literal branch and is quoted.
      if (!quoted && (c == '0' || c == '#' || (c == '.' && !after_point))) {
        literal.Flush();
        if (c == '.') {
          after_point = true;
        } else if (!after_point) {
          // With a single integer placeholder, "#," goes before it so the format still groups.
          // ",0.00" becomes "#,0.00".
          if (thousands && integer_digits == 1) out += "#,";
          ++digits_seen;
        }
        out += c;
        // With several placeholders the comma goes after the first one, wherever it was written.
        // "###,0" becomes "#,##0", and "#,##0.00" is kept as written.
        if (!after_point && thousands && integer_digits > 1 && digits_seen == 1 && c != '.') {
          out += ',';
        }
      } else if (!quoted && c == ',' && !after_point) {
        // Where the separators go is said once, after the first integer placeholder.
      } else {
        // Everything else, including quoted digits and '%', goes into a quoted run. "0%" becomes
        // 0"%".
        literal.Add(c);
      }
    });
  }
  return out;
}

}  // namespace

std::string XlsxNumberFormat(std::string_view display_format) {
  // Empty gives the spreadsheet's general format.
  if (display_format.empty()) return {};
  std::string out;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < display_format.size(); ++i) {
    const char c = display_format[i];
    if (quote != 0) {
      // Quotes are tracked as ForEachChar does, so a ';' inside quotes stays in its section.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      // Each section is converted on its own, and the ';' separators are kept. "0.0;(0.0);-"
      // becomes 0.0;"("0.0")";"-".
      out += NumberSection(display_format.substr(start, i - start));
      out += ';';
      start = i + 1;
    }
  }
  // The last section is always converted. An empty one gives "", so "0;" stays "0;".
  out += NumberSection(display_format.substr(start));
  return out;
}

std::string XlsxDateFormat(std::string_view display_format, TppCellKind kind) {
  // Kinds other than time and date-time get the date-only form.
  if (display_format.empty()) {
    switch (kind) {
      case TppCellKind::ckTime:
        return "hh:mm:ss";
      case TppCellKind::ckDateTime:
        return "yyyy-mm-dd hh:mm:ss";
      default:
        return "yyyy-mm-dd";
    }
  }
  struct TToken {
    std::string_view From, To;
  };
  // Each longer token comes before the shorter one with the same letters, and the first match
  // wins. So "yyyy" is never read as two "yy".
  static constexpr std::array<TToken, 12> kTokens{{{"yyyy", "yyyy"},
                                                   {"yy", "yy"},
                                                   {"mm", "mm"},
                                                   {"m", "m"},
                                                   {"dd", "dd"},
                                                   {"d", "d"},
                                                   {"hh", "hh"},
                                                   {"h", "h"},
                                                   {"nn", "mm"},
                                                   {"n", "m"},
                                                   {"ss", "ss"},
                                                   {"s", "s"}}};
  // Lowers ASCII letters only, so "YYYY" or "HH" match. Other bytes, UTF-8 included, reach the
  // literal run unchanged.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::string out;
  TLiteralRun literal(out);
  size_t i = 0;
  while (i < display_format.size()) {
    const char c = display_format[i];
    if (c == '\'' || c == '"') {
      // An unclosed quote runs to the end of the format. Then i passes the size and the loop ends.
      size_t end = display_format.find(c, i + 1);
      if (end == std::string_view::npos) end = display_format.size();
      for (size_t k = i + 1; k < end; ++k) literal.Add(display_format[k]);
      i = end + 1;
      continue;
    }
    bool matched = false;
    for (const TToken& token : kTokens) {
      if (i + token.From.size() > display_format.size()) continue;
      bool same = true;
      for (size_t k = 0; k < token.From.size() && same; ++k) {
        same = lower(display_format[i + k]) == token.From[k];
      }
      if (!same) continue;
      // The pending literal is written before the token, so text keeps its order.
      literal.Flush();
      out += token.To;
      i += token.From.size();
      matched = true;
      break;
    }
    if (matched) continue;
    // Separators print as they are; anything else is quoted.
    if (c == '/' || c == '-' || c == ':' || c == ' ' || c == '.' || c == ',') {
      // "dd/mm/yyyy at hh:nn" gives dd/mm/yyyy "at" hh:mm: the letters are quoted, the spaces are
      // not.
      literal.Flush();
      out += c;
    } else {
      literal.Add(c);
    }
    ++i;
  }
  // Flushes here so the trailing literal is already in out when out is returned.
  literal.Flush();
  return out;
}

}  // namespace zorv
