// SPDX-License-Identifier: Apache-2.0
// Colours report-language scripts in an editor: reserved words and type names (as the
// language's own word tables say), strings with their #N codes, numbers ($hex too) and the
// three kinds of comment, { } and (* *) across lines.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace zorv::gui {

class TCalcScriptHighlighter : public QSyntaxHighlighter {
 public:
  explicit TCalcScriptHighlighter(QTextDocument* document);

  const QTextCharFormat& KeywordFormat() const { return keyword_; }
  const QTextCharFormat& TypeFormat() const { return type_; }
  const QTextCharFormat& StringFormat() const { return string_; }
  const QTextCharFormat& NumberFormat() const { return number_; }
  const QTextCharFormat& CommentFormat() const { return comment_; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // Block states: inside a comment that continues on the next line.
  enum TState { kPlain = -1, kBraceComment = 1, kParenComment = 2 };

  QTextCharFormat keyword_;
  QTextCharFormat type_;
  QTextCharFormat string_;
  QTextCharFormat number_;
  QTextCharFormat comment_;
};

}  // namespace zorv::gui
