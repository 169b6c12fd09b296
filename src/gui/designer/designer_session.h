// SPDX-License-Identifier: Apache-2.0
// What a workspace of the designer window (the data tab, the calc tab) needs of the window it
// sits in, so that each workspace is built and tested apart from the window.
//
// Every change a workspace makes to the report goes through Change(): the window records the
// layout before and after as one undoable step, marks itself modified and tells the other
// workspaces to show the report anew.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

namespace zorv {
class TppDesigner;
}

namespace zorv::gui {

class TDesignerSession {
 public:
  virtual ~TDesignerSession() = default;
  // The designer whose report the window edits (its report, data settings, palette).
  virtual TppDesigner& Designer() = 0;
  // Runs change on the report model as one undoable step shown as label in the Edit menu.
  // What change raises passes out, and the report is left as it was before the step.
  virtual void Change(const QString& label, const std::function<void()>& change) = 0;
};

// A page of the designer window's page control other than the design and preview pages.
class TDesignerWorkspace : public QWidget {
 public:
  using QWidget::QWidget;
  // The report changed under the workspace (undo, redo, another workspace): show it anew.
  virtual void Reload() = 0;
  // Puts into the report what the user typed and the workspace has not stored yet, before a
  // save or the close question. False when it cannot be stored (the workspace says why).
  virtual bool Commit() { return true; }
};

// The data tab: the report's data views, a visual query builder over the data dictionary, the
// SQL it makes (editable as text where the designer allows it) and a run of its first rows.
TDesignerWorkspace* MakeDataWorkspace(TDesignerSession& session, QWidget* parent);
// The calc tab: each variable's script in an editor with syntax colouring, compiled with
// errors shown at their line and column.
TDesignerWorkspace* MakeCalcWorkspace(TDesignerSession& session, QWidget* parent);

}  // namespace zorv::gui
