// SPDX-License-Identifier: Apache-2.0

#include "gui/preview_find_bar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zorv::gui {

// Builds a hidden toolbar with a labelled text box, the two given actions and a status label, and
// forwards text changes and Enter to the callbacks given. Open shows it and focuses the text, and
// Text reads empty while the bar is hidden. An event filter on the text box catches Esc, both as a
// shortcut override and as a key press. On the key press it hides the bar, gives the focus to the
// parent and reports an empty text to on_text.
TPreviewFindBar::TPreviewFindBar(QAction* previous, QAction* next,
                                 std::function<void(const QString&)> on_text,
                                 std::function<void()> on_enter, QWidget* parent)
    : QToolBar(tr("Find"), parent) {
  setObjectName(QStringLiteral("FindBar"));
  setAccessibleName(tr("Find bar"));
  setMovable(false);
  auto* label = new QLabel(tr("Find:"), this);
  addWidget(label);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("FindText"));
  text_->setAccessibleName(tr("Text to find"));
  text_->setToolTip(tr("Text to find: Enter finds the next, Esc closes the bar"));
  text_->setClearButtonEnabled(true);
  text_->setMinimumWidth(220);
  text_->installEventFilter(this);
  label->setBuddy(text_);
  addWidget(text_);
  addAction(previous);
  addAction(next);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("FindStatus"));
  status_->setAccessibleName(tr("Search result"));
  addWidget(status_);
  // on_text is connected by copy before it is moved into on_text_, so both the signal and the Esc
  // path call it.
  connect(text_, &QLineEdit::textChanged, this, on_text);
  on_text_ = std::move(on_text);
  connect(text_, &QLineEdit::returnPressed, this, std::move(on_enter));
  hide();
}

void TPreviewFindBar::Open() {
  show();
  text_->setFocus(Qt::ShortcutFocusReason);
  text_->selectAll();
}

// Empty while hidden, so a caller sees no search once the bar is closed.
QString TPreviewFindBar::Text() const { return isVisible() ? text_->text() : QString(); }

void TPreviewFindBar::SetStatus(const QString& status) { status_->setText(status); }

bool TPreviewFindBar::eventFilter(QObject* watched, QEvent* event) {
  // Esc in the text is the bar's: it takes the key before the window's Close shortcut does.
  if (watched == text_ &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // Accepting the ShortcutOverride keeps a window shortcut bound to Esc from firing; the
      // KeyPress that follows does the hiding.
      event->accept();
      if (event->type() == QEvent::KeyPress) {
        hide();
        if (parentWidget() != nullptr) parentWidget()->setFocus();
        on_text_(QString());  // nothing sought while the bar is hidden
      }
      return true;
    }
  }
  return QToolBar::eventFilter(watched, event);
}

}  // namespace zorv::gui
