// SPDX-License-Identifier: Apache-2.0

#include "window_options.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/shared_library.h"
#include "ui/ui_driver.h"

namespace zorv::cli {

namespace {

// True only for a variable that is set and non-empty, so an empty DISPLAY counts as no display.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The GUI library's entry points (see src/gui/gui.h).
using TNewUiDriver = TUiDriver* (*)();
using TGrabNextWindow = void (*)(TUiDriver*, const char*, const char*);

constexpr const char* kGuiFile = "libzorvgui.so";

// Beside zorv (a build folder), else in the library folder of its installation, as the module.
std::string GuiLibraryPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the executable's path cannot be read, the bare file name is handed on as it is.
  if (ec) return kGuiFile;
  const std::filesystem::path beside = exe.parent_path() / kGuiFile;
#ifdef ZORV_MODULE_DIR_FROM_BIN
  const std::filesystem::path installed =
      (exe.parent_path() / ZORV_MODULE_DIR_FROM_BIN / kGuiFile).lexically_normal();
  // The installed copy is taken only when nothing lies beside the executable and it exists;
  // otherwise the path beside is returned even if missing, so a load error names it.
  if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) {
    return installed.string();
  }
#endif
  return beside.string();
}

// Loaded once and never unloaded (Qt cannot be); null when it cannot be loaded and is not
// required.
const TSharedLibrary* GuiLibrary(bool required) {
  // One load attempt per process: a failure's reason stays in why, and a later call that requires
  // the library raises with that reason instead of trying again.
  static std::optional<TSharedLibrary> library;
  static std::string why;
  static bool tried = false;
  if (!tried) {
    tried = true;
    try {
      library.emplace(TSharedLibrary::Open(GuiLibraryPath(), TSharedLibrary::TLifetime::ltProcess));
    } catch (const Exception& e) {
      why = e.Message();
    }
  }
  if (!library && required) {
    throw Exception(
        Format(N_("The windows' library libzorvgui.so cannot be loaded: %s"), why.c_str()));
  }
  return library ? &*library : nullptr;
}

}  // namespace

void AddWindowOptions(CLI::App& cmd, TWindowArgs& args, const char* grab_kind) {
  auto* gui = cmd.add_flag("--gui", args.Gui, "Show real windows (needs a display)");
  auto* headless =
      cmd.add_flag("--headless", args.Headless, "Show no windows, even with a display");
  // Giving both flags is a command-line error.
  gui->excludes(headless);
  if (grab_kind != nullptr) {
    cmd.add_option("--grab", args.Grab,
                   "With windows: write a picture of the window to this PNG file once its "
                   "content is there, then close it");
  }
}

std::unique_ptr<TUiDriver> WindowDriver(const TWindowArgs& args, bool files,
                                        const char* grab_kind) {
  const bool display = Set("DISPLAY") || Set("WAYLAND_DISPLAY");
  // QT_QPA_PLATFORM satisfies only this check: with --gui and QT_QPA_PLATFORM=offscreen but no
  // DISPLAY, gui below is still true through args.Gui.
  if (args.Gui && !display && !Set("QT_QPA_PLATFORM")) {
    throw Exception(N_("--gui needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set"));
  }
  // Example: DISPLAY set and no flags gives windows; the same with --out (files true) or
  // --headless gives none.
  const bool gui = !args.Headless && !files && (args.Gui || display);
  if (!args.Grab.empty() && !gui) {
    throw Exception(N_("--grab needs the windows: give --gui, and no --out or --png"));
  }
  if (!gui) return nullptr;
  // A GUI chosen only because a display exists falls back to headless when the library cannot be
  // loaded; an asked-for one raises.
  const bool required = args.Gui || !args.Grab.empty();
  const TSharedLibrary* library = GuiLibrary(required);
  if (library == nullptr) return nullptr;  // built without Qt: headless, as before
  auto make = library->Function<TNewUiDriver>("ZorvGui_NewUiDriver");
  auto grab = library->Function<TGrabNextWindow>("ZorvGui_GrabNextWindow");
  std::unique_ptr<TUiDriver> driver(make());
  if (!driver) throw Exception(N_("The windows cannot start: Qt found no display"));
  // The grab is set up before the driver is returned, so it can act on the next window the driver
  // opens.
  if (!args.Grab.empty()) grab(driver.get(), grab_kind, args.Grab.c_str());
  return driver;
}

}  // namespace zorv::cli
