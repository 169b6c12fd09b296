// SPDX-License-Identifier: Apache-2.0
// The text of a label or memo edited on the canvas: an editor laid over the component, in its
// font at the canvas's zoom. Enter commits a label's text, Ctrl+Enter a memo's (Enter starts a
// new line there); leaving the editor commits too; Esc drops what was typed. A commit is one
// step of the session.
#pragma once

#include <QCoreApplication>

namespace zorv {
class TppComponent;
}

namespace zorv::gui {

class TDesignCanvas;
class TDesignerSession;

class TTextInPlace {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TTextInPlace)

 public:
  // Whether the component's text can be edited in place (a label or a memo).
  static bool Editable(const TppComponent& component);
  // Opens the editor over component on canvas; it closes itself.
  static void Open(TDesignCanvas& canvas, TDesignerSession& session, TppComponent& component);
};

}  // namespace zorv::gui
