// SPDX-License-Identifier: Apache-2.0
// zorv's help and the command-line parser's own messages in the user's language. The texts
// are written in English where the commands are declared (xgettext collects the descriptions
// of add_option, add_flag and add_subcommand, see cmake/ZorvTranslations.cmake) and are put
// into the user's locale once every command is declared.
#pragma once

#include <CLI/CLI.hpp>
#include <string_view>

namespace zorv::cli {

// Every description, group name and footer of app and its commands, and the help's own labels
// (Usage, OPTIONS, ...), translated into locale; nothing changes for English (an empty locale)
// or a locale without a catalog. The parser's messages are translated as they are printed.
void UseHelpLanguage(CLI::App& app, std::string_view locale);

}  // namespace zorv::cli
