// SPDX-License-Identifier: Apache-2.0
// The commands of the zorv host. Each file adds one subcommand to the application; its
// callback returns the process exit status (0 done, 1 failed; wrong usage exits 2 in main).
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace zorv::cli {

// Set by the subcommand that was chosen; main runs it after parsing.
using TCommandAction = std::function<int()>;

void AddEvalCommand(CLI::App& app, TCommandAction& action);
void AddMergeSqlCommand(CLI::App& app, TCommandAction& action);
void AddInitStoreCommand(CLI::App& app, TCommandAction& action);
void AddListCommand(CLI::App& app, TCommandAction& action);
void AddImportCommand(CLI::App& app, TCommandAction& action);
void AddExportCommand(CLI::App& app, TCommandAction& action);
// preview, print, direct-print, design, layout, explore.
void AddReportCommands(CLI::App& app, TCommandAction& action);
// design-file: a template file in the designer.
void AddDesignFileCommand(CLI::App& app, TCommandAction& action);
void AddGridCommand(CLI::App& app, TCommandAction& action);

}  // namespace zorv::cli
