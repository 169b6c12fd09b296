// SPDX-License-Identifier: Apache-2.0
// TOutputFile: a file the user named with --out, written so that nothing at the path is lost or
// half written, and whatever stands there is kept as what it is.
//
// The content goes to a temporary file first (in a private folder .zorv-out-PID-XXXXXX, beside
// the target when that is a regular file); Commit puts it in place:
// - a regular file (or none yet) is replaced whole by renaming the temporary file over it,
//   which keeps the existing file's permission bits, and its owner and group when run as root;
//   a symbolic link is followed to the file it names, so the link stays and its file changes;
// - a regular file with hard links gets the finished content written into it, so that every
//   name keeps showing the same file (room for the content is taken first: a full disk leaves
//   the old content);
// - anything else at the path (a FIFO, a character device such as a terminal or /dev/null)
//   and "-" (standard output) receive the content written into them; a failed write raises.
// The destructor removes the temporary folder, and a signal that ends the process does too.
// Every command that writes a file the user names goes through here.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zorv::cli {

class TOutputFile {
 public:
  // path: UTF-8, or "-" for standard output. Raises Exception naming the path when its folder
  // is missing or it is a folder.
  explicit TOutputFile(std::string path);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Where the writer writes the content (a path of its own, absent until written).
  const std::string& TempPath() const { return temp_; }
  // The path as the user gave it.
  const std::string& Path() const { return path_; }
  bool ToStandardOutput() const { return path_ == "-"; }
  // Puts the content in place; raises Exception naming the path and the cause.
  void Commit();

  // Writes bytes to path whole, by the rules above.
  static void WriteWhole(const std::string& path, std::string_view bytes);

 private:
  // Copies the finished content into the target, which keeps its name, links and owner.
  void WriteInPlace();

  std::string path_;
  std::string target_;   // path_ with symbolic links followed; empty for standard output
  bool direct_ = false;  // copied into the target instead of renamed over it
  std::string temp_folder_;
  std::string temp_;  // in temp_folder_
};

// Where a command's closing line goes: standard error when standard output carries a file.
std::FILE* SummaryStream(bool file_on_standard_output);

}  // namespace zorv::cli
