// SPDX-License-Identifier: Apache-2.0
// The format of a command's --out file: the file name's extension says it; --format where the
// name has none, or one that names no format; PDF when neither says.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace zorv::cli {

// --csv-bom and --csv-raw: how a CSV --out file is written.
struct TCsvArgs {
  bool ByteOrderMark = false;
  bool RawCells = false;
};
void AddCsvOptions(CLI::App& cmd, TCsvArgs& args);

// out: the file (UTF-8, may be empty); format_option: --format's value, or empty. Returns the
// format's name ("pdf", "xlsx", "csv", "html"). Raises Exception naming the extension or the
// format that is not known, with the list of formats, and an extension that --format contradicts.
std::string OutFormat(const std::string& out, const std::string& format_option);

}  // namespace zorv::cli
