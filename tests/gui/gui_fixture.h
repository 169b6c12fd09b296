// SPDX-License-Identifier: Apache-2.0
// The GUI driver in place for a test, on Qt's offscreen platform, and a way to answer the
// modal boxes a window opens while a test acts in it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "gui/gui_ui_driver.h"
#include "ui/ui_driver.h"

namespace zorv::testing {

class TGuiScope {
 public:
  TGuiScope() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto driver = std::make_unique<gui::TGuiUiDriver>();
    driver_ = driver.get();
    previous_ = Application().SetUiDriver(std::move(driver));
  }
  ~TGuiScope() { Application().SetUiDriver(std::move(previous_)); }
  TGuiScope(const TGuiScope&) = delete;
  TGuiScope& operator=(const TGuiScope&) = delete;
  gui::TGuiUiDriver& Driver() { return *driver_; }

 private:
  gui::TGuiUiDriver* driver_;
  std::unique_ptr<TUiDriver> previous_;
};

// What the message box a test answered showed.
struct TBoxSeen {
  bool Seen = false;
  QString Text;
  QString Details;  // the text under Show Details
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Waits (turning the event loop) for the next message box, notes it and presses button.
inline void AnswerNextBox(TBoxSeen& seen, QMessageBox::StandardButton button) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.Seen = true;
    seen.Text = box->text();
    seen.Details = box->detailedText();
    seen.Icon = box->icon();
    timer->stop();
    timer->deleteLater();
    box->button(button)->click();
  });
  timer->start();
}

}  // namespace zorv::testing
