// SPDX-License-Identifier: Apache-2.0
// How a report command shows its windows: real ones, through the GUI driver that zorv loads
// from libzorvgui.so beside itself (with dlopen, as any host may), or none (headless).
//
// With a display (DISPLAY or WAYLAND_DISPLAY set) the commands open windows; --headless
// forces the headless driver, --gui the GUI (an error without a display; QT_QPA_PLATFORM,
// such as offscreen, counts as one). Pages written to files (--out, --png) open no window.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace zorv {
class TUiDriver;
}

namespace zorv::cli {

struct TWindowArgs {
  bool Gui = false;
  bool Headless = false;
  std::string Grab;  // UTF-8 path of a PNG, or empty
};

// Adds --gui and --headless; with grab_kind (kPreviewWindow, kExplorerWindow) also --grab.
void AddWindowOptions(CLI::App& cmd, TWindowArgs& args, const char* grab_kind);

// The GUI driver the command shows its windows with, or null for the headless one. files:
// the command writes its pages to files. Raises Exception when --gui or --grab cannot be had.
std::unique_ptr<TUiDriver> WindowDriver(const TWindowArgs& args, bool files, const char* grab_kind);

}  // namespace zorv::cli
