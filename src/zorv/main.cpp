// zorv: the command-line host of ZorvMgr.
#include <cstdio>
#include <exception>

#include "cli_commands.h"
#include "core/exception.h"
#include "core/gbk.h"

int main(int argc, char** argv) {
  CLI::App app{"zorv - report management from the shell, through the ZorvMgr module"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show help for every command");

  zorv::cli::TCommandAction action;
  zorv::cli::AddEvalCommand(app, action);
  zorv::cli::AddMergeSqlCommand(app, action);
  zorv::cli::AddInitStoreCommand(app, action);
  zorv::cli::AddListCommand(app, action);
  zorv::cli::AddImportCommand(app, action);
  zorv::cli::AddExportCommand(app, action);
  zorv::cli::AddReportCommands(app, action);
  zorv::cli::AddGridCommand(app, action);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }

  try {
    return action ? action() : 2;
  } catch (const zorv::Exception& e) {
    std::string text = e.Message().substr(0, e.Message().find('\0'));
    try {
      text = zorv::GbkToUtf8(text);
    } catch (...) {
    }
    std::fprintf(stderr, "zorv: %s\n", text.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorv: %s\n", e.what());
    return 1;
  }
}
