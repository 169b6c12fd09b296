// SPDX-License-Identifier: Apache-2.0

#include "out_format.h"

#include <filesystem>
#include <optional>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/devices/file_format.h"

namespace zorv::cli {

void AddCsvOptions(CLI::App& cmd, TCsvArgs& args) {
  cmd.add_flag("--csv-bom", args.ByteOrderMark,
               "Begin a CSV --out file with UTF-8's byte order mark, which spreadsheet programs "
               "that do not assume UTF-8 need to read it (default: none)");
  cmd.add_flag("--csv-raw", args.RawCells,
               "Write CSV cells as printed, also those beginning with = + - @ that a spreadsheet "
               "would run as a formula (default: such a text begins with an apostrophe)");
}

std::string OutFormat(const std::string& out, const std::string& format_option) {
  std::optional<TppFileFormat> asked;
  if (!format_option.empty()) {
    asked = FindFileFormat(format_option);
    if (!asked) {
      throw Exception(Format(N_("--format %s is not a format zorv writes; the formats: %s"),
                             format_option.c_str(), FileFormatList().c_str()));
    }
  }
  // extension() keeps the dot, e.g. "report.xlsx" gives ".xlsx", and it is passed to
  // FindFileFormat in that form.
  const std::string extension = std::filesystem::path(out).extension().string();
  // A name ending in a dot, such as "out.", yields "." and counts as no extension, as do "-" and
  // an empty out; --format or PDF then decides.
  if (!extension.empty() && extension != ".") {
    if (const std::optional<TppFileFormat> named = FindFileFormat(extension)) {
      // When both name a format they must agree: --format csv with "a.pdf" raises, while agreeing
      // ones return the extension's format.
      if (asked && *asked != *named) {
        throw Exception(Format(N_("--format %s does not match the extension of %s"),
                               format_option.c_str(), out.c_str()));
      }
      return FileFormatName(*named);
    }
    // An unknown extension passes only with a valid --format, e.g. "data.txt" with --format csv
    // gives csv.
    if (!asked) {
      throw Exception(Format(N_("Cannot write %s: the extension %s is not a format zorv writes; "
                                "the formats: %s (or give --format)"),
                             out.c_str(), extension.c_str(), FileFormatList().c_str()));
    }
  }
  // Reached when no extension names a format: --format's choice, else PDF.
  return FileFormatName(asked.value_or(TppFileFormat::ffPDF));
}

}  // namespace zorv::cli
