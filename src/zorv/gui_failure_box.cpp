// SPDX-License-Identifier: Apache-2.0

#include "gui_failure_box.h"

#include <memory>
#include <string>

#include "cli_error.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "ui/ui_driver.h"

namespace zorv::cli {

void ShowFailureInBox(const TWindowArgs& windows, const std::exception_ptr& failure) noexcept {
  if (!windows.Gui || !windows.Grab.empty()) return;  // a grab runs unattended: no box to answer
  try {
    std::string text;  // platform text, as boxes take it
    try {
      std::rethrow_exception(failure);
    } catch (const EAbort&) {
      return;
    } catch (const ECliError& e) {
      text = Utf8ToGbk(e.Message());
    } catch (const Exception& e) {
      text = e.Message();
    } catch (const std::exception& e) {
      text = e.what();
    }
    TWindowArgs asked = windows;
    std::unique_ptr<TUiDriver> driver = WindowDriver(asked, false, nullptr);
    if (driver) driver->MessageDlg({text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}});
  } catch (...) {  // the terminal has the message; nothing more can be shown
  }
}

}  // namespace zorv::cli
