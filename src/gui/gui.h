// SPDX-License-Identifier: Apache-2.0
// The GUI driver's entry points: what a host calls to show the platform's windows (message
// boxes, the preview, the print dialog, the report explorer) as real Qt 6 windows.
//
// A host that links libzorvgui.so calls zorv::gui::InstallUiDriver(); one that loads it with
// dlopen resolves the extern "C" functions. The driver uses the host's QApplication when there
// is one and makes its own otherwise; it must be used on the thread that made it.
#pragma once

#include <memory>

namespace zorv {
class TUiDriver;
}

namespace zorv::gui {

// A new GUI driver, the caller's to own.
std::unique_ptr<TUiDriver> NewUiDriver();
// Installs a new GUI driver as the application's (the previous one is freed).
void InstallUiDriver();

}  // namespace zorv::gui

extern "C" {
// A new GUI driver the caller owns (free it as a TUiDriver); null when Qt cannot start.
zorv::TUiDriver* ZorvGui_NewUiDriver();
// What zorv::gui::InstallUiDriver does; returns 0 when Qt cannot start, else 1.
int ZorvGui_InstallUiDriver();
// Asks driver (made by ZorvGui_NewUiDriver) to grab the next window of kind (kPreviewWindow,
// kExplorerWindow, kDesignerWindow) to a PNG file at png_path (UTF-8) once its content is there,
// and to close it then: for demos and unattended pictures of the windows.
void ZorvGui_GrabNextWindow(zorv::TUiDriver* driver, const char* kind, const char* png_path);
}
