// SPDX-License-Identifier: Apache-2.0
// The defaults of the options a user leaves out. An option given on the command line wins;
// else its environment variable; else its key in the config file (config_file.h):
//
//   --db       ZORV_DB        db
//   --user     PGUSER         user
//   --printer  ZORV_PRINTER   printer
//
// A required option with a default is required no more.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace zorv::cli {

// Reads the environment and the config file, once, before the commands add their options.
// Raises ECliError for a config file that cannot be read or holds a bad line; the defaults
// then come from the environment alone.
void LoadOptionDefaults();

// Gives option (named --KEY, added to cmd) its default, if there is one: target takes the
// value, which the command line then overrides.
void UseOptionDefault(CLI::App& cmd, CLI::Option& option, std::string& target, const char* key);

// For -v: the config file read, and the defaults the chosen command took (where from, never
// the value, which may hold a login).
void DescribeOptionDefaults();

}  // namespace zorv::cli
