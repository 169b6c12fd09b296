// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/calc_code_editor.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace zorv::gui {

namespace {
// Draws nothing itself: its width and painting both come from the editor it sits on.
class TGutter : public QWidget {
 public:
  explicit TGutter(TCalcCodeEditor& editor) : QWidget(&editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_.GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_.PaintGutter(event); }

 private:
  TCalcCodeEditor& editor_;
};
}  // namespace

TCalcCodeEditor::TCalcCodeEditor(QWidget* parent) : QPlainTextEdit(parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(std::max(font.pointSize(), 10));
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // A tab stop is two spaces wide.
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
  gutter_ = new TGutter(*this);
  // A new line count can need another digit, so the margin kept free left of the text is
  // recomputed.
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
  // A nonzero dy means the text scrolled, so the gutter's pixels shift by the same amount;
  // otherwise only the changed strip is repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0) {
      gutter_->scroll(0, dy);
    } else {
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    }
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateSelections(); });
  // Any edit drops the error mark, as its line number may no longer point at the faulty text.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (error_line_ != 0) {
      error_line_ = 0;
      UpdateSelections();
    }
  });
  setViewportMargins(GutterWidth(), 0, 0, 0);
  UpdateSelections();
}

// At least two digits, and one more for each power of ten from 100 up: 99 lines give 2, 100 give
// 3, 1000 give 4; plus 12 pixels of padding.
int TCalcCodeEditor::GutterWidth() const {
  int digits = 2;
  for (int max = std::max(1, blockCount()); max >= 100; max /= 10) ++digits;
  return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void TCalcCodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect r = contentsRect();
  // The gutter covers the left edge of the contents, which the viewport margin leaves empty.
  gutter_->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
}

void TCalcCodeEditor::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (OnFocusOut) OnFocusOut();
}

void TCalcCodeEditor::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), QColor(0xf3, 0xf3, 0xf3));
  QTextBlock block = firstVisibleBlock();
  // Block geometry is in document coordinates; adding contentOffset gives the block's top in the
  // viewport.
  int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
  // Only blocks that overlap the rectangle being repainted get their 1-based number drawn,
  // right-aligned 6 pixels from the edge.
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = static_cast<int>(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top()) {
      const int line = block.blockNumber() + 1;
      painter.setPen(line == error_line_ ? QColor(0xb0, 0x00, 0x20) : QColor(0x90, 0x90, 0x90));
      painter.drawText(0, top, gutter_->width() - 6, fontMetrics().height(), Qt::AlignRight,
                       QString::number(line));
    }
    block = block.next();
    top += height;
  }
}

// Line and column are 1-based; a line of 0 or less just clears the mark.
void TCalcCodeEditor::MarkError(int line, int column) {
  error_line_ = line;
  if (line > 0) {
    QTextBlock block = document()->findBlockByNumber(line - 1);
    if (block.isValid()) {
      QTextCursor cursor(block);
      // block.length() counts the line's end, so the move stops at the end of the text: column 50
      // on "abc" (length 4) moves 3 places.
      cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                          std::clamp(column - 1, 0, std::max(0, block.length() - 1)));
      // Signals are held back while the cursor moves, and the selections are redone once below.
      const QSignalBlocker quiet(this);
      setTextCursor(cursor);
      ensureCursorVisible();
    }
  }
  UpdateSelections();
  gutter_->update();
}

// The current line always gets a full-width highlight; the error line gets its own only while that
// line still exists.
void TCalcCodeEditor::UpdateSelections() {
  QList<QTextEdit::ExtraSelection> selections;
  QTextEdit::ExtraSelection current;
  current.format.setBackground(QColor(0xf5, 0xf8, 0xff));
  current.format.setProperty(QTextFormat::FullWidthSelection, true);
  current.cursor = textCursor();
  current.cursor.clearSelection();
  selections.append(current);
  if (error_line_ > 0) {
    QTextBlock block = document()->findBlockByNumber(error_line_ - 1);
    if (block.isValid()) {
      QTextEdit::ExtraSelection error;
      error.format.setBackground(QColor(0xfd, 0xe2, 0xe4));
      error.format.setProperty(QTextFormat::FullWidthSelection, true);
      error.cursor = QTextCursor(block);
      selections.append(error);
    }
  }
  setExtraSelections(selections);
}

}  // namespace zorv::gui
