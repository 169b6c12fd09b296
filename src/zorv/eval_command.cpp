#include "cli_commands.h"

namespace zorv::cli {

void AddEvalCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand("eval", "Evaluate report-language expressions");
  cmd->callback([&action] { action = [] { return 1; }; });
}

}  // namespace zorv::cli
