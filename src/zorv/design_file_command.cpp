// SPDX-License-Identifier: Apache-2.0
// zorv design-file: a template file in the designer window, as a host that keeps its reports in
// files shows them; opening a .zrt file from the desktop runs it.
//
// The file is loaded in whichever form it holds and the designer's Save writes it back in that
// form; a text file stays UTF-8 behind its byte-order mark, as zorv export writes it. A file
// that does not exist yet opens an empty report, which Save creates. With --db (or its
// defaults) the report's queries run on that database, as they do on the store's.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "module_loader.h"
#include "option_defaults.h"
#include "output_file.h"
#include "report/design/designer.h"
#include "report/report.h"
#include "report/template/report_template.h"
#include "report/template/template_file_text.h"
#include "report_host.h"
#include "store_connection.h"
#include "ui/form.h"
#include "window_options.h"

namespace zorv::cli {

namespace {

// What the menu's designer entry, given no file, opens in the working folder (the home folder).
constexpr const char* kUntitled = "untitled.zrt";

struct TDesignFileArgs {
  std::string File = kUntitled;
  TStoreArgs Store;
  TWindowArgs Windows;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The command's UI driver while it runs; the previous one comes back after.
class TInstalledDriver {
 public:
  explicit TInstalledDriver(std::unique_ptr<TCliUiDriver> driver) : driver_(*driver) {
    previous_ = Application().SetUiDriver(std::move(driver));
  }
  ~TInstalledDriver() { Application().SetUiDriver(std::move(previous_)); }
  TInstalledDriver(const TInstalledDriver&) = delete;
  TInstalledDriver& operator=(const TInstalledDriver&) = delete;

  TCliUiDriver& Driver() { return driver_; }

 private:
  TCliUiDriver& driver_;
  std::unique_ptr<TUiDriver> previous_;
};

int DesignFile(const TDesignFileArgs& args) {
  const std::string& path = args.File;
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (exists && !std::filesystem::is_regular_file(path, ec)) {
    throw ECliError("'" + path + "' is not a template file");
  }
  std::optional<TStoreConnection> store;
  if (!args.Store.Db.empty()) store.emplace(args.Store, false);
  // The module registers the report functions that the calc workspace and the preview call.
  TModule module = TModule::Load();

  auto driver = std::make_unique<TCliUiDriver>();
  if (store) {
    driver->SetDatabaseLabel(TStoreConnection::kName,
                             ArgToPlatform(store->DisplayName(), "The database"));
  }
  driver->SetWindowDriver(WindowDriver(args.Windows, false, kDesignerWindow));
  TInstalledDriver installed(std::move(driver));

  const std::string before = exists ? FileBytes(path) : std::string();
  TppFormatType format = TppFormatType::ftASCII;
  {
    TppReport report(nullptr);
    report.SetName("rptReport");
    TppReportTemplate& layout = report.Template();
    layout.SetFileName(path);
    layout.SetSaveTo(TppSaveToType::stFile);
    layout.SetFormat(TppFormatType::ftASCII);
    if (exists) {
      try {
        layout.LoadFromFile();
      } catch (const Exception& e) {
        throw ECliError(Format(N_("%s is not a report template: %s"), path.c_str(),
                               PlatformMessageText(e.Message()).c_str()));
      }
    }
    format = layout.Format();

    TppDesigner designer(nullptr);
    designer.SetAllowDataSettingsChange(true);
    designer.DataSettings().SetAllowEditSQL(true);
    if (store) designer.DataSettings().SetDatabaseName(TStoreConnection::kName);
    designer.SetReport(&report);
    designer.ShowModal();
  }

  // The designer saves the text form as the platform holds it (GBK); the file goes back to
  // the UTF-8 it was, or that zorv writes new files in.
  const std::string after = std::filesystem::exists(path, ec) ? FileBytes(path) : std::string();
  const bool saved = after != before && !after.empty();
  if (saved && format == TppFormatType::ftASCII && !HasUtf8Bom(after) &&
      (!exists || HasUtf8Bom(before))) {
    TOutputFile::WriteWhole(path, TemplateTextToUtf8File(after));
  }

  TCliUiDriver& shown = installed.Driver();
  if (!shown.Messages().empty()) {
    std::fprintf(stderr, "zorv: The designer of %s failed: %s\n", path.c_str(),
                 FirstMessage(shown).c_str());
    return 1;
  }
  if (!shown.WasShown(kDesignerWindow)) throw ECliError(N_("The designer opened no window"));
  if (saved) {
    Summary(stdout, "Opened %s in the designer and closed it, saved\n", path.c_str());
  } else {
    Summary(stdout, "Opened %s in the designer and closed it\n", path.c_str());
  }
  return 0;
}

}  // namespace

void AddDesignFileCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand(
      "design-file",
      "Open a template file in the designer window; Save writes it back in its form (a new "
      "file: the text form, UTF-8). Without a display it closes at once");
  auto args = std::make_shared<TDesignFileArgs>();
  cmd->add_option("FILE", args->File,
                  "The template file (.zrt by convention); one that does not exist yet opens "
                  "an empty report, which Save creates (default: untitled.zrt)");
  auto* db = cmd->add_option("--db", args->Store.Db,
                             "The database the report's queries run on (as --db of the other "
                             "commands; default: ZORV_DB, else db in the config file, else none)");
  UseOptionDefault(*cmd, *db, args->Store.Db, "db");
  auto* user = cmd->add_option("--user", args->Store.User,
                               "PostgreSQL user name (default: PGUSER, else user in the config "
                               "file)");
  UseOptionDefault(*cmd, *user, args->Store.User, "user");
  cmd->add_option("--password", args->Store.Password,
                  "PostgreSQL password (default: PGPASSWORD, which other users cannot see in "
                  "the process list)");
  AddWindowOptions(*cmd, args->Windows, kDesignerWindow);
  cmd->callback([&action, args] { action = [args] { return DesignFile(*args); }; });
}

}  // namespace zorv::cli
