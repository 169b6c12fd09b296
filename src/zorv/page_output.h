// SPDX-License-Identifier: Apache-2.0
// TPageOutput: where a preview's pages go, put in place only when the command succeeded.
//
// The PDF (or the file the report is exported to in another format) is a TOutputFile; the PNG
// pages are written into a private folder inside DIR (.zorv-pages-PID-XXXXXX). Commit moves
// them into place, and without it the destructor removes them, so a failed command leaves the
// files of an earlier run alone. Both temporary places are removed when a signal ends the
// process, and a later run removes those a killed one left.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output_file.h"

namespace zorv::cli {

class TPageOutput {
 public:
  // pdf: the PDF file ("-" for standard output), or empty; png_folder: the folder for PNG
  // pages (created when missing), or empty; pages go there as PNG_PREFIX-N.png, N from 1.
  // Paths are UTF-8. Raises Exception naming a folder that cannot be used, or a prefix that
  // is not a plain file name. pdf_format: the format of the pdf file, when another ("xlsx",
  // "csv", "html"): the report is exported to it as its pages are laid out (out_format.h
  // chooses it).
  TPageOutput(std::string pdf, std::string png_folder, std::string png_prefix,
              std::string pdf_format = "pdf");
  ~TPageOutput();
  TPageOutput(const TPageOutput&) = delete;
  TPageOutput& operator=(const TPageOutput&) = delete;

  // Points the application's preview output at the temporary places.
  void Install() const;
  // Whether any page was written.
  bool HasPages() const;
  // Moves the pages into place and returns the files, PDF first. Pages under the prefix that
  // an earlier, longer run left are removed: the folder then holds this run's pages only.
  // Raises Exception naming a file that cannot be written.
  std::vector<std::string> Commit();
  // Whether the PDF goes to standard output (the command's own lines then go to stderr).
  bool ToStandardOutput() const { return pdf_ && pdf_->ToStandardOutput(); }
  // CSV output with UTF-8's byte order mark, and with texts written as they are even where a
  // spreadsheet would run them as a formula. Raises Exception when the output is not CSV.
  void SetCsvOptions(bool byte_order_mark, bool raw_cells);
  // The temporary places the output is written to, each with the path the user gave (UTF-8),
  // for messages.
  std::vector<std::pair<std::string, std::string>> PathLabels() const;

 private:
  std::optional<TOutputFile> pdf_;
  std::string pdf_format_;
  bool csv_byte_order_mark_ = false;
  bool csv_raw_cells_ = false;
  std::string png_folder_;
  std::string png_temp_;
  std::string png_prefix_;
};

}  // namespace zorv::cli
