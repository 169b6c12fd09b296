// SPDX-License-Identifier: Apache-2.0
// zorv: the command-line host of ZorvMgr.
#include <cstdio>
#include <exception>
#include <string>

#include "cli_commands.h"
#include "cli_error.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "heap_pages.h"
#include "store_connection.h"
#include "temp_paths.h"

int main(int argc, char** argv) {
  zorv::cli::UseLargeHeapPages();
  CLI::App app{"zorv - report management from the shell, through the ZorvMgr module"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show help for every command");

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
  zorv::cli::AddGridCommand(app, action);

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
      std::fprintf(stderr, "zorv: '%s' is not a zorv command; the commands are %s (zorv --help)\n",
                   word.c_str(), known.c_str());
      return 2;
    }
    break;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }

  try {
    return action ? action() : 2;
  } catch (const zorv::cli::ECliError& e) {
    std::fprintf(stderr, "zorv: %s\n", e.Message().c_str());
    return 1;
  } catch (const zorv::Exception& e) {
    std::fprintf(stderr, "zorv: %s\n", zorv::cli::PlatformMessageText(e.Message()).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorv: %s\n", e.what());
    return 1;
  }
}
