// SPDX-License-Identifier: Apache-2.0
// TLayoutStep: one change of the report's layout on the designer window's undo stack, kept as
// the layout's text before and after it. Undo and redo put the one or the other back whole,
// so that undoing restores exactly the layout there was.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <string>

namespace zorv::gui {

class TLayoutStep : public QUndoCommand {
 public:
  // restore puts a layout text in place. The change is already made when the step is pushed,
  // so the first redo (QUndoStack::push calls it) does nothing.
  TLayoutStep(const QString& label, std::string before, std::string after,
              std::function<void(const std::string&)> restore);

  void undo() override;
  void redo() override;

  const std::string& Before() const { return before_; }
  const std::string& After() const { return after_; }

 private:
  std::string before_;
  std::string after_;
  std::function<void(const std::string&)> restore_;
  bool pushed_ = false;
};

}  // namespace zorv::gui
