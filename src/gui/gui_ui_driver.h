// SPDX-License-Identifier: Apache-2.0
// TGuiUiDriver: the UI driver that shows the platform's windows with Qt 6 Widgets: message
// boxes, the preview (its pages laid out while it shows), the print dialog, the report
// explorer and the designer. A window of another kind runs as the headless driver runs it.
// Not thread-safe: used on the thread that runs Qt's event loop.
//
// ShowModal runs a nested event loop and returns when the window closes, with the form's modal
// result; what the user's actions raise is shown in a message box inside the window. Show
// runs the window as ShowModal does.
#pragma once

#include <QApplication>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/ui_driver.h"

namespace zorv::gui {

class TGuiUiDriver : public TUiDriver {
 public:
  // Uses the running QApplication, or makes one (freed with the driver).
  TGuiUiDriver();
  ~TGuiUiDriver() override;

  TModalResult MessageDlg(const TShownMessage& message) override;
  TModalResult ShowModal(TForm& form) override;
  bool LaysOutWhileShowing() const override { return true; }

  // The next window of kind (kPreviewWindow, kExplorerWindow, kDesignerWindow) is grabbed to a PNG
  // file at path (UTF-8) once its content is there and painted, then closed. A grab that cannot be
  // written raises out of ShowModal.
  void GrabNextWindow(const std::string& kind, const std::string& path);
  // Called with each window of those kinds once its content is there (the preview: every
  // page laid out), before the user gets it: for tests and benchmarks to act in the window.
  using TWindowReady = std::function<void(QWidget& window)>;
  void SetOnWindowReady(TWindowReady ready) { on_ready_ = std::move(ready); }

 private:
  void Ready(const char* kind, QWidget& window);

  std::unique_ptr<QApplication> own_app_;
  std::map<std::string, std::string> grabs_;
  TWindowReady on_ready_;
};

// Writes the window as it shows to a PNG file (UTF-8 path), through a temporary file renamed
// into place; Exception naming the path when it cannot.
void GrabWindow(QWidget& window, const std::string& path);

}  // namespace zorv::gui
