// SPDX-License-Identifier: Apache-2.0
// TPreviewFindBar: the preview's find bar, under the pages: the text to find, Previous and
// Next (the window's actions, F3 and Shift+F3), and what the search came to. Enter finds the
// next hit; Esc hides the bar (and does not close the window).
#pragma once

#include <QCoreApplication>
#include <QToolBar>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;

namespace zorv::gui {

class TPreviewFindBar : public QToolBar {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TPreviewFindBar)

 public:
  // on_text: the text changed; on_enter: Enter pressed in it.
  TPreviewFindBar(QAction* previous, QAction* next, std::function<void(const QString&)> on_text,
                  std::function<void()> on_enter, QWidget* parent);

  // Shows the bar with the focus in its text, all of it selected.
  void Open();
  QString Text() const;
  // What the search came to ("Page 3", "Not found"), empty for nothing.
  void SetStatus(const QString& status);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* text_ = nullptr;
  QLabel* status_ = nullptr;
  std::function<void(const QString&)> on_text_;
};

}  // namespace zorv::gui
