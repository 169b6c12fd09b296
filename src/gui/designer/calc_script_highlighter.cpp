// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/calc_script_highlighter.h"

#include <QColor>
#include <QFont>

#include "script/script_program.h"

namespace zorv::gui {

namespace {
// Only ASCII letters and underscore can start an identifier; any other character falls through to
// the last branch and is skipped one at a time.
bool IsIdentStart(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// Hex digits are used both by $ numbers and by #$ character codes.
bool IsHexDigit(QChar c) {
  return IsDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
}  // namespace

TCalcScriptHighlighter::TCalcScriptHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {
  keyword_.setForeground(QColor(0x00, 0x33, 0x99));
  keyword_.setFontWeight(QFont::Bold);
  type_.setForeground(QColor(0x00, 0x80, 0x80));
  string_.setForeground(QColor(0xa3, 0x15, 0x15));
  number_.setForeground(QColor(0x09, 0x86, 0x58));
  comment_.setForeground(QColor(0x6a, 0x73, 0x7d));
  comment_.setFontItalic(true);
}

void TCalcScriptHighlighter::highlightBlock(const QString& text) {
  const int n = static_cast<int>(text.size());
  int i = 0;
  // Each block starts as kPlain, which is -1, the same value previousBlockState gives for the
  // first block; only an unclosed comment changes the state, and that change carries into the next
  // line.
  setCurrentBlockState(kPlain);
  // A comment carried over from the line before.
  const int carried = previousBlockState();
  // The line begins inside a comment left open by the line before, so the first step is to find
  // where it closes on this line.
  if (carried == kBraceComment || carried == kParenComment) {
    const int close = carried == kBraceComment
                          ? static_cast<int>(text.indexOf(QLatin1Char('}')))
                          : static_cast<int>(text.indexOf(QLatin1String("*)")));
    // The comment does not close on this line: the whole line is coloured and the state is passed
    // on unchanged.
    if (close < 0) {
      setFormat(0, n, comment_);
      setCurrentBlockState(carried);
      return;
    }
    // With a carried { comment and the text "x} y", close is 1 and i becomes 2, so "x}" is
    // coloured and scanning resumes at the space.
    i = close + (carried == kBraceComment ? 1 : 2);
    setFormat(0, i, comment_);
  }
  while (i < n) {
    const QChar c = text[i];
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    // A // comment runs to the end of the line and never carries a state into the next line.
    if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
      setFormat(i, n - i, comment_);
      return;
    }
    if (c == QLatin1Char('{') || (c == QLatin1Char('(') && next == QLatin1Char('*'))) {
      const bool brace = c == QLatin1Char('{');
      // The search starts after the opener, so in "(*)" the opener's own star cannot close the
      // comment.
      const int close = brace ? static_cast<int>(text.indexOf(QLatin1Char('}'), i + 1))
                              : static_cast<int>(text.indexOf(QLatin1String("*)"), i + 2));
      if (close < 0) {
        setFormat(i, n - i, comment_);
        setCurrentBlockState(brace ? kBraceComment : kParenComment);
        return;
      }
      const int end = close + (brace ? 1 : 2);
      setFormat(i, end - i, comment_);
      i = end;
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
      // Quoted parts ('' is a quote inside) and #N codes joined into one string.
      const int start = i;
      // Quoted parts and #codes that touch are taken as one run, so 'a'#13'b' is coloured as a
      // single string; an unclosed quote runs to the end of the line without carrying a state.
      while (i < n && (text[i] == QLatin1Char('\'') || text[i] == QLatin1Char('#'))) {
        if (text[i] == QLatin1Char('#')) {
          ++i;
          if (i < n && text[i] == QLatin1Char('$')) ++i;
          while (i < n && IsHexDigit(text[i])) ++i;
          continue;
        }
        ++i;
        while (i < n) {
          if (text[i] == QLatin1Char('\'')) {
            // A doubled quote stays inside the string instead of ending it.
            if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          ++i;
        }
      }
      setFormat(start, i - start, string_);
    } else if (IsDigit(c) || (c == QLatin1Char('$') && IsHexDigit(next))) {
      const int start = i++;
      if (c == QLatin1Char('$')) {
        while (i < n && IsHexDigit(text[i])) ++i;
      } else {
        while (i < n && IsDigit(text[i])) ++i;
        // The dot is taken only when a digit follows it, so "1.5" is one number, while in "1."
        // only the 1 is coloured.
        if (i + 1 < n && text[i] == QLatin1Char('.') && IsDigit(text[i + 1])) {
          ++i;
          while (i < n && IsDigit(text[i])) ++i;
        }
        // The exponent is taken only when digits follow, with an optional sign: "2e+3" is coloured
        // whole, but in "2e" only the 2 is.
        if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
          int j = i + 1;
          if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
          if (j < n && IsDigit(text[j])) {
            i = j;
            while (i < n && IsDigit(text[i])) ++i;
          }
        }
      }
      setFormat(start, i - start, number_);
    } else if (IsIdentStart(c)) {
      const int start = i;
      while (i < n && (IsIdentStart(text[i]) || IsDigit(text[i]))) ++i;
      const QString name = text.mid(start, i - start);
      // The identifier holds only ASCII letters, digits and underscores, so converting it to
      // Latin-1 loses nothing.
      const QByteArray word = name.toLatin1();
      const std::string_view w(word.constData(), static_cast<size_t>(word.size()));
      // true and false are matched case-insensitively here, in addition to the language's
      // reserved-word table; any other identifier keeps the default format.
      if (IsScriptReservedWord(w) ||
          name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
          name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        setFormat(start, i - start, keyword_);
      } else if (IsScriptTypeName(w)) {
        setFormat(start, i - start, type_);
      }
    } else {
      // Operators, spaces and other letters are skipped one character at a time.
      ++i;
    }
  }
}

}  // namespace zorv::gui
