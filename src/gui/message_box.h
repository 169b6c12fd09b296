// SPDX-License-Identifier: Apache-2.0
// Message boxes as real windows: the platform's MessageDlg, and what a window shows when a
// user's action fails.
#pragma once

#include <exception>

#include "ui/ui_driver.h"

class QWidget;

namespace zorv::gui {

// A modal QMessageBox with the type's icon and caption and the buttons asked for (OK when
// none); returns the button pressed, mrCancel when the box is closed otherwise.
TModalResult ShowMessageBox(QWidget* parent, const TShownMessage& message);

// Shows the failure of a user's action (the exception being handled) as an error box. An
// action never lets an exception into Qt's event loop: every slot runs through Guarded.
void ShowFailure(QWidget* parent, const std::exception_ptr& failure);

template <class F>
void Guarded(QWidget* parent, F&& action) noexcept {
  try {
    action();
  } catch (...) {
    ShowFailure(parent, std::current_exception());
  }
}

}  // namespace zorv::gui
