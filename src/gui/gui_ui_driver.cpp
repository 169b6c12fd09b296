// SPDX-License-Identifier: Apache-2.0

#include "gui/gui_ui_driver.h"

#include <unistd.h>

#include <QPixmap>
#include <cstdio>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "gui/designer/designer_window.h"
#include "gui/explorer_window.h"
#include "gui/gui.h"
#include "gui/message_box.h"
#include "gui/preview_window.h"
#include "gui/print_dialog_window.h"
#include "gui/window_language.h"
#include "report/design/designer_form.h"
#include "report/design/explorer_form.h"
#include "report/design/language_table.h"
#include "report/design/report_explorer.h"
#include "report/devices/preview_form.h"
#include "report/report.h"
#include "ui/print_dialog.h"

namespace zorv::gui {

namespace {
// QApplication keeps a reference to argc and the argv array, so both live at namespace scope for
// as long as the application runs; the name is a writable array because QApplication takes char**.
int app_argc = 1;
char app_name[] = "zorv";
char* app_argv[] = {app_name, nullptr};
}  // namespace

// A driver made without an application owns one and frees it with itself. A host that runs a plain
// QCoreApplication is refused, because widgets cannot be made under it.
TGuiUiDriver::TGuiUiDriver() {
  if (QApplication::instance() == nullptr) {
    own_app_ = std::make_unique<QApplication>(app_argc, app_argv);
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    throw Exception(N_("The host runs a QCoreApplication; windows need a QApplication"));
  }
}

TGuiUiDriver::~TGuiUiDriver() = default;

TModalResult TGuiUiDriver::MessageDlg(const TShownMessage& message) {
  return ShowMessageBox(QApplication::activeWindow(), message);
}

void TGuiUiDriver::GrabNextWindow(const std::string& kind, const std::string& path) {
  grabs_[kind] = path;
}

// The ready hook runs before any grab, so a test acts in the window first. A pending grab for this
// kind is used only once, and only while the window still shows; if the hook closed it, the grab
// waits for the next window of that kind. If GrabWindow raises, the window is not closed here.
void TGuiUiDriver::Ready(const char* kind, QWidget& window) {
  if (on_ready_) on_ready_(window);
  auto grab = grabs_.find(kind);
  if (grab == grabs_.end() || !window.isVisible()) return;
  // The path is copied before erase, which ends the entry the iterator points at.
  const std::string path = grab->second;
  grabs_.erase(grab);
  GrabWindow(window, path);
  window.close();
}

TModalResult TGuiUiDriver::ShowModal(TForm& form) {
  auto* preview = dynamic_cast<TppPreviewForm*>(&form);
  auto* dialog = dynamic_cast<TPrintDialog*>(&form);
  auto* explorer = dynamic_cast<TppExplorerForm*>(&form);
  auto* designer = dynamic_cast<TppDesignerForm*>(&form);
  // Forms of any other kind run as the base driver runs them.
  if (preview == nullptr && dialog == nullptr && explorer == nullptr && designer == nullptr) {
    return TUiDriver::ShowModal(form);
  }
  // The result starts at mrNone, so it holds what the window or its actions set. If anything
  // raises, the showing flag is cleared before the rethrow, so the form is never left marked as
  // showing.
  form.SetModalResult(mrNone);
  form.SetShowing(true);
  try {
    // Each window speaks its report's language; a print dialog without a report speaks the
    // language of the window it is opened from.
    if (preview != nullptr) {
      // The language object is made before the window and destroyed after it, so it spans the
      // whole run.
      const TWindowLanguage language(preview->Report().Language());
      TPreviewWindow window(*preview);
      window.Run([this](TPreviewWindow& w) { Ready(kPreviewWindow, w); });
    } else if (designer != nullptr) {
      const TWindowLanguage language(designer->Report().Language());
      TDesignerWindow window(*designer);
      window.Run([this](TDesignerWindow& w) { Ready(kDesignerWindow, w); });
    } else if (explorer != nullptr) {
      TppReport* report = explorer->Explorer().Report();
      // An explorer with no report takes the current window language.
      const TWindowLanguage language(report != nullptr ? LanguageLocale(report->Language())
                                                       : TWindowLanguage::Current());
      TExplorerWindow window(*explorer);
      window.Run([this](TExplorerWindow& w) { Ready(kExplorerWindow, w); });
    } else {
      // A print dialog's owner may be something other than a report. Its texts are then English,
      // and only this window returns the result, which is set on the dialog.
      auto* report = dynamic_cast<TppReport*>(dialog->Owner());
      const TWindowLanguage language(report != nullptr ? LanguageLocale(report->Language())
                                                       : TWindowLanguage::Current());
      TPrintDialogWindow window(*dialog,
                                report != nullptr ? report->Language() : TppLanguage::lgEnglish);
      dialog->SetModalResult(window.Run());
    }
  } catch (...) {
    form.SetShowing(false);
    throw;
  }
  form.SetShowing(false);
  form.Close();
  return form.ModalResult();
}

// The picture is saved under a temporary name with the process id and then renamed over path, so
// path never holds a half-written file. On either failure the temporary file is removed and an
// Exception naming path is raised.
void GrabWindow(QWidget& window, const std::string& path) {
  const QPixmap picture = window.grab();
  const std::string temp = path + ".tmp-" + std::to_string(getpid());
  if (picture.isNull() || !picture.save(QString::fromStdString(temp), "PNG")) {
    std::remove(temp.c_str());
    throw Exception(Format(N_("Cannot write the window's picture to %s"), path.c_str()));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw Exception(Format(N_("Cannot write the window's picture to %s"), path.c_str()));
  }
}

std::unique_ptr<TUiDriver> NewUiDriver() { return std::make_unique<TGuiUiDriver>(); }

void InstallUiDriver() { Application().SetUiDriver(NewUiDriver()); }

}  // namespace zorv::gui

extern "C" {

// Exceptions must not cross the C boundary, so a failure to start returns null; release hands
// ownership to the caller.
zorv::TUiDriver* ZorvGui_NewUiDriver() {
  try {
    return zorv::gui::NewUiDriver().release();
  } catch (...) {
    return nullptr;
  }
}

int ZorvGui_InstallUiDriver() {
  try {
    zorv::gui::InstallUiDriver();
    return 1;
  } catch (...) {
    return 0;
  }
}

void ZorvGui_GrabNextWindow(zorv::TUiDriver* driver, const char* kind, const char* png_path) {
  // A null driver, or a driver of another type, makes the cast yield null, and the request is
  // ignored.
  if (auto* gui = dynamic_cast<zorv::gui::TGuiUiDriver*>(driver))
    gui->GrabNextWindow(kind, png_path);
}
}
