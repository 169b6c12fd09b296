// TPageOutput: where a preview's pages go, put in place only when the command succeeded.
//
// The pages are written under temporary names beside their targets (the PDF, or the file the
// report is exported to in another format, as FILE.tmp-PID, the PNG pages in a private folder
// inside DIR); Commit moves them into place, and without it the destructor removes them, so a
// failed command leaves the files of an earlier run alone.
#pragma once

#include <string>
#include <vector>

namespace zorv::cli {

class TPageOutput {
 public:
  // pdf: the PDF file, or empty; png_folder: the folder for PNG pages (created when missing),
  // or empty; pages go there as PNG_PREFIX-N.png, N from 1. Paths are UTF-8. Raises Exception
  // naming a folder that cannot be used, or a prefix that is not a plain file name.
  // pdf_format: the format of the pdf file, when another ("xlsx", "csv", "html"): the report is
  // exported to it as its pages are laid out (out_format.h chooses it).
  TPageOutput(std::string pdf, std::string png_folder, std::string png_prefix,
              std::string pdf_format = "pdf");
  ~TPageOutput();
  TPageOutput(const TPageOutput&) = delete;
  TPageOutput& operator=(const TPageOutput&) = delete;

  // Points the application's preview output at the temporary places.
  void Install() const;
  // Whether any page was written.
  bool HasPages() const;
  // Moves the pages into place and returns the files, PDF first. Raises Exception naming a
  // file that cannot be moved.
  std::vector<std::string> Commit();

 private:
  std::string pdf_;
  std::string pdf_temp_;
  std::string pdf_format_;
  std::string png_folder_;
  std::string png_temp_;
  std::string png_prefix_;
};

}  // namespace zorv::cli
