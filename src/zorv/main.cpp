// SPDX-License-Identifier: Apache-2.0
// zorv: the command-line host of ZorvMgr.
#include <cstdio>
#include <exception>
#include <string>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_language.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "option_defaults.h"
#include "store_connection.h"
#include "temp_paths.h"

namespace {

// Every command's help ends with these lines (each one message of the catalogs); zorv(1) says
// the same at length.
constexpr const char* kFooter[] = {
    N_("Exit status: 0 done; 1 failed (the message on standard error says why); 2 wrong usage (an"),
    N_("unknown command or option, a missing or bad value, a bad config file)."),
    N_("--db, --user and --printer, when not given, come from ZORV_DB, PGUSER and ZORV_PRINTER,"),
    N_("else from db, user and printer in $XDG_CONFIG_HOME/zorv/config (~/.config/zorv/config)."),
    N_("See zorv(1)."),
};

std::string Footer() {
  std::string text;
  for (const char* line : kFooter) text += (text.empty() ? "" : "\n") + std::string(line);
  return text;
}
}  // namespace

int main(int argc, char** argv) {
  // The commands' options take their defaults from the settings as they are added. A bad
  // config file is reported once the command line is parsed, so that --help and --version
  // still answer.
  std::string settings_error;
  try {
    zorv::cli::LoadOptionDefaults();
  } catch (const zorv::Exception& e) {
    settings_error = e.Message();
  }

  CLI::App app{N_("zorv - report management from the shell, through the ZorvMgr module")};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show help for every command");
  app.set_version_flag("-V,--version", "zorv " ZORV_VERSION, "Show zorv's version and exit");
  bool quiet = false;
  bool verbose = false;
  auto* quiet_flag = app.add_flag(
      "-q,--quiet", quiet, "Print only results and errors, not the line saying what was done");
  auto* verbose_flag = app.add_flag("-v,--verbose", verbose,
                                    "Also say where the settings and the module were taken from");
  quiet_flag->excludes(verbose_flag);
  // The commands inherit these: -q and -v may follow the command's name too.
  app.fallthrough();
  app.footer(Footer());

  // Temporary output is removed when the user stops a command.
  zorv::cli::TTempPaths::InstallSignalCleanup();

  zorv::cli::TCommandAction action;
  zorv::cli::AddEvalCommand(app, action);
  zorv::cli::AddMergeSqlCommand(app, action);
  zorv::cli::AddInitStoreCommand(app, action);
  zorv::cli::AddListCommand(app, action);
  zorv::cli::AddImportCommand(app, action);
  zorv::cli::AddExportCommand(app, action);
  zorv::cli::AddReportCommands(app, action);
  zorv::cli::AddDesignFileCommand(app, action);
  zorv::cli::AddGridCommand(app, action);
  zorv::cli::UseHelpLanguage(app, zorv::UserMessageLocale());

  // The first word that is no option must be a command: named when it is not one, where the
  // parser would only say that a command is missing.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.empty() || word[0] == '-') continue;
    std::string known;
    bool found = false;
    for (const CLI::App* sub : app.get_subcommands({})) {
      found = found || sub->get_name() == word;
      known += (known.empty() ? "" : ", ") + sub->get_name();
    }
    if (!found) {
      zorv::cli::PrintError(
          zorv::Format(N_("'%s' is not a zorv command; the commands are %s (zorv --help)"),
                       word.c_str(), known.c_str()));
      return 2;
    }
    break;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Without the file's defaults an option may be missing; the file is what to fix first.
    if (e.get_exit_code() != 0 && !settings_error.empty()) {
      zorv::cli::PrintError(settings_error);
      return 2;
    }
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }
  if (!settings_error.empty()) {
    zorv::cli::PrintError(settings_error);
    return 2;
  }
  zorv::cli::SetVerbosity(quiet     ? zorv::cli::TVerbosity::vQuiet
                          : verbose ? zorv::cli::TVerbosity::vVerbose
                                    : zorv::cli::TVerbosity::vNormal);
  zorv::cli::DescribeOptionDefaults();

  try {
    return action ? action() : 2;
  } catch (const zorv::cli::ECliError& e) {
    zorv::cli::PrintError(e.Message());
    return 1;
  } catch (const zorv::Exception& e) {
    zorv::cli::PrintError(zorv::cli::PlatformMessageText(e.Message()));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorv: %s\n", e.what());
    return 1;
  }
}
