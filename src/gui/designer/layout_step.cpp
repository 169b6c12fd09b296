// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/layout_step.h"

namespace zorv::gui {

TLayoutStep::TLayoutStep(const QString& label, std::string before, std::string after,
                         std::function<void(const std::string&)> restore)
    : QUndoCommand(label),
      before_(std::move(before)),
      after_(std::move(after)),
      restore_(std::move(restore)) {}

// Each undo restores the text from before the change, whether or not a redo has run.
void TLayoutStep::undo() { restore_(before_); }

void TLayoutStep::redo() {
  if (!pushed_) {
    // The flag is set once, so every later redo restores the text from after the change.
    pushed_ = true;
    return;
  }
  restore_(after_);
}

}  // namespace zorv::gui
