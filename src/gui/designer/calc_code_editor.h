// SPDX-License-Identifier: Apache-2.0
// The calc tab's script editor: a plain text editor in a fixed-width font with line numbers in
// a gutter, the current line shaded and, after a failed compile, the error's line marked.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace zorv::gui {

class TCalcCodeEditor : public QPlainTextEdit {
 public:
  explicit TCalcCodeEditor(QWidget* parent);

  // Marks line (from 1) as holding an error and puts the cursor at column (from 1); 0 clears.
  void MarkError(int line, int column);
  int MarkedLine() const { return error_line_; }

  // Called when the editor loses the keyboard focus (the user went elsewhere).
  std::function<void()> OnFocusOut;

  // For the gutter.
  int GutterWidth() const;
  void PaintGutter(QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateSelections();

  QWidget* gutter_;
  int error_line_ = 0;
};

}  // namespace zorv::gui
