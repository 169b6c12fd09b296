// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/text_in_place.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_session.h"
#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/label.h"
#include "report/memo.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

// Watches the editor's keys and focus; commits or cancels once, then lets the editor go.
class TEditorWatch : public QObject {
 public:
  // The editor is the parent, so the watch is deleted along with the editor that Finish hands to
  // deleteLater.
  TEditorWatch(QWidget& editor, TDesignCanvas& canvas, TDesignerSession& session, std::string name,
               bool memo)
      : QObject(&editor),
        editor_(editor),
        canvas_(canvas),
        session_(session),
        name_(std::move(name)),
        memo_(memo) {
    editor.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // done_ limits each editor to one commit or cancel: hiding the editor in Finish can send a
    // FocusOut, which would otherwise commit the text right after Esc.
    if (watched != &editor_ || done_) return false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (key->key() == Qt::Key_Escape) {
        Finish(false);
        return true;
      }
      // For a label any Enter commits; for a memo only Ctrl+Enter does, and a plain Enter falls
      // through to the editor, which starts a new line.
      if (enter && (!memo_ || (key->modifiers() & Qt::ControlModifier))) {
        Finish(true);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Returning false below still lets the editor handle its own focus loss.
      Finish(true);
    }
    return false;
  }

 private:
  QString Typed() const {
    if (auto* line = qobject_cast<QLineEdit*>(&editor_)) return line->text();
    return static_cast<QPlainTextEdit&>(editor_).toPlainText();
  }

  void Finish(bool commit) {
    done_ = true;
    // The text is read before the editor is hidden and queued for deletion; a cancel reads it too
    // but never uses it.
    const std::string text = ToPlatform(Typed());
    editor_.hide();
    editor_.deleteLater();
    canvas_.setFocus();
    if (!commit) return;
    // The component is looked up again by name in the canvas's current selection; if it is no
    // longer selected, the typed text is dropped without a change.
    Guarded(&canvas_, [&] {
      for (TppComponent* c : canvas_.Selection()) {
        if (c->Name() != name_) continue;
        // Each commit is one named change of the session, so one undo takes the whole edit back.
        session_.Change(TTextInPlace::tr("Edit text"), [&] {
          if (auto* label = dynamic_cast<TppLabel*>(c)) {
            label->SetCaption(text);
          } else if (auto* memo = dynamic_cast<TppMemo*>(c)) {
            memo->Lines().SetText(text);
          }
        });
        return;
      }
    });
  }

  QWidget& editor_;
  TDesignCanvas& canvas_;
  TDesignerSession& session_;
  std::string name_;
  bool memo_;
  bool done_ = false;
};

}  // namespace

bool TTextInPlace::Editable(const TppComponent& component) {
  return dynamic_cast<const TppLabel*>(&component) != nullptr ||
         dynamic_cast<const TppMemo*>(&component) != nullptr;
}

void TTextInPlace::Open(TDesignCanvas& canvas, TDesignerSession& session, TppComponent& component) {
  if (!Editable(component)) return;
  canvas.Select({&component});
  const QRect r = canvas.ComponentRect(component);
  QWidget* editor = nullptr;
  // Editable above leaves only labels and memos; this cast takes either as TppCustomText to read
  // its font.
  const auto& text = static_cast<TppCustomText&>(component);
  QFont font(FromPlatform(text.Font().Name()));
  // Points are scaled by the canvas zoom with a floor of 1: for example, 10 pt at zoom 0.05 gives
  // 0.5, which becomes 1.
  font.setPointSizeF(std::max(1.0, text.Font().Size() * canvas.Scale().Zoom));
  if (auto* memo = dynamic_cast<TppMemo*>(&component)) {
    auto* edit = new QPlainTextEdit(&canvas);
    QString lines = FromPlatform(memo->Lines().Text());
    // One trailing newline of the stored lines is dropped so the editor shows no empty last line:
    // "a\nb\n" shows as "a\nb".
    if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
    edit->setPlainText(lines);
    edit->selectAll();
    edit->setMinimumHeight(40);
    editor = edit;
  } else {
    auto* edit = new QLineEdit(FromPlatform(static_cast<TppLabel&>(component).Caption()), &canvas);
    edit->selectAll();
    editor = edit;
  }
  editor->setObjectName(QStringLiteral("TextInPlace"));
  editor->setAccessibleName(tr("Text of %1").arg(FromPlatform(component.Name())));
  editor->setFont(font);
  // The component's rectangle grows 2 px on each side and is stretched to at least 80 px wide from
  // its left edge: a 30x12 box at (100,50) gives (98,48) with width 82 and height 16.
  editor->setGeometry(r.adjusted(-2, -2, 2, 2).united(QRect(r.topLeft(), QSize(80, 0))));
  // A line edit grows to its size hint's height so its text is not clipped; a memo keeps its
  // rectangle, with a minimum height of 40.
  if (editor->height() < editor->sizeHint().height() && !dynamic_cast<TppMemo*>(&component)) {
    editor->resize(editor->width(), editor->sizeHint().height());
  }
  // Not leaked: the editor owns the watch and deletes it with itself.
  new TEditorWatch(*editor, canvas, session, component.Name(),
                   dynamic_cast<TppMemo*>(&component) != nullptr);
  editor->show();
  editor->setFocus();
}

}  // namespace zorv::gui
