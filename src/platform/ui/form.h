// SPDX-License-Identifier: Apache-2.0
// TForm: the model of a modal window (preview, print dialog, designer, explorer). A form is a
// plain object the code and tests inspect; a UI driver shows it (ui/ui_driver.h) and the user,
// or a script acting as one, closes it with a modal result.
//
// An owned component. Kind() names the sort of window, so that a driver can treat each sort
// its own way (the headless driver renders a preview, answers a dialog, closes a designer).
#pragma once

#include <string>

#include "core/component.h"
#include "core/export.h"
#include "ui/ui_driver.h"

namespace zorv {

// How a window asks to be shown: at its own size, minimized or maximized.
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// The window kinds the platform shows, as Kind() names them. A report's preview:
inline constexpr const char* kPreviewWindow = "Preview";
// The print dialog (TPrintDialog):
inline constexpr const char* kPrintDialogWindow = "PrintDialog";
// The report designer:
inline constexpr const char* kDesignerWindow = "Designer";
// The report explorer:
inline constexpr const char* kExplorerWindow = "Explorer";

// The base of the platform's windows; abstract (each sort gives its Kind()).
class ZORV_API TForm : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Not showing, at its normal size, with no modal result yet.
  explicit TForm(TComponent* owner) : TComponent(owner) {}

  // The sort of window: one of the k...Window names, a static string.
  virtual const char* Kind() const = 0;

  // The window's title, platform text (GBK); empty by default.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }
  // How the driver is asked to show the window; wsNormal by default. A GUI driver follows it,
  // the others keep it only.
  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState v) { window_state_ = v; }

  // Set by the driver while the form is on screen.
  bool Showing() const { return showing_; }
  void SetShowing(bool v) { showing_ = v; }
  // mrNone while open; closing sets it (Close gives mrCancel unless a result is set).
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult v) { modal_result_ = v; }
  // Closes the form as the user's closing it does: mrCancel, unless a result is set already.
  void Close() {
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
  }
  // True once a modal result is set.
  bool Closed() const { return modal_result_ != mrNone; }

  // What the window does when no one is there to use it (the headless driver): a preview
  // renders its pages to the application's preview output, a dialog accepts its settings,
  // the others close. Returns with the form closed.
  virtual void RunUnattended() { Close(); }

 private:
  std::string caption_;
  TWindowState window_state_ = TWindowState::wsNormal;
  bool showing_ = false;
  TModalResult modal_result_ = mrNone;
};

// The names of TWindowState's values in order ("wsNormal", ...), for a property of the type
// (see props::Enum).
ZORV_API const std::vector<std::string>& WindowStateNames();

}  // namespace zorv
