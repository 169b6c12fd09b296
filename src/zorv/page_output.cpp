// SPDX-License-Identifier: Apache-2.0

#include "page_output.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "cli_error.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "temp_paths.h"
#include "ui/ui_driver.h"

namespace zorv::cli {

namespace fs = std::filesystem;

namespace {

// Prefix of the private work folder made inside the PNG folder; the same prefix is handed to
// RemoveLeftovers.
constexpr const char* kPageFolderPrefix = ".zorv-pages-";

// The page number of a file named PREFIX-N.png, or 0 for any other name.
long PageNumber(const std::string& file, const std::string& prefix) {
  const std::string head = prefix + "-";
  const std::string tail = ".png";
  // The name must be longer than head and tail together, so "page-.png" with prefix "page" returns
  // 0.
  if (file.size() <= head.size() + tail.size() || file.compare(0, head.size(), head) != 0 ||
      file.compare(file.size() - tail.size(), tail.size(), tail) != 0) {
    return 0;
  }
  const std::string digits = file.substr(head.size(), file.size() - head.size() - tail.size());
  // At most nine digits with no leading zero: "page-007.png" gives 0, and 999999999 fits a long,
  // so stol cannot overflow.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  return std::stol(digits);
}

}  // namespace

TPageOutput::TPageOutput(std::string pdf, std::string png_folder, std::string png_prefix,
                         std::string pdf_format)
    : pdf_format_(std::move(pdf_format)),
      png_folder_(std::move(png_folder)),
      png_prefix_(std::move(png_prefix)) {
  // The prefix becomes a file name inside png_folder_, so a slash, "." or ".." would not name a
  // plain file there.
  if (png_prefix_.empty() || png_prefix_.find('/') != std::string::npos || png_prefix_ == "." ||
      png_prefix_ == "..") {
    throw ECliError(
        Format(N_("'%s' is not a file name prefix for PNG pages"), png_prefix_.c_str()));
  }
  // An empty pdf means no document output, and no TOutputFile is made for it; only PNG pages, if
  // asked, are written.
  if (!pdf.empty()) pdf_.emplace(std::move(pdf));
  if (!png_folder_.empty()) {
    std::error_code ec;
    // create_directories also succeeds when the folder exists; the is_directory check catches a
    // path that names a file.
    fs::create_directories(png_folder_, ec);
    if (ec || !fs::is_directory(png_folder_)) {
      throw ECliError(Format(N_("Cannot write PNG pages to %s: %s"), png_folder_.c_str(),
                             ec ? ec.message().c_str() : "it is not a folder"));
    }
    TTempPaths::RemoveLeftovers(png_folder_, kPageFolderPrefix);
    std::string pattern =
        (fs::path(png_folder_) / (kPageFolderPrefix + std::to_string(getpid()) + "-XXXXXX"))
            .string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw ECliError(Format(N_("Cannot write PNG pages to %s"), png_folder_.c_str()));
    }
    try {
      // If registering fails, the new folder is removed here, because the destructor does not run
      // for a constructor that throws.
      TTempPaths::Register(pattern, true);
    } catch (...) {
      rmdir(pattern.c_str());
      throw;
    }
    png_temp_ = pattern;
  }
}

TPageOutput::~TPageOutput() {
  std::error_code ec;
  if (!png_temp_.empty()) {
    fs::remove_all(png_temp_, ec);
    TTempPaths::Unregister(png_temp_);
  }
  // Both application settings are cleared, so they no longer point at temporary paths that are
  // removed here or by pdf_'s destructor.
  Application().SetPreviewOutput({});
  Application().SetPreviewExport({});
}

// A PDF document goes through PdfPath; any other format goes through a preview export that carries
// the CSV flags. PngFolder is empty when no PNG folder was asked.
void TPageOutput::Install() const {
  TPreviewOutput out;
  if (pdf_) {
    if (pdf_format_ == "pdf") {
      out.PdfPath = pdf_->TempPath();
    } else {
      TPreviewExport out_export;
      out_export.Path = pdf_->TempPath();
      out_export.Format = pdf_format_;
      out_export.CsvByteOrderMark = csv_byte_order_mark_;
      out_export.CsvRawCells = csv_raw_cells_;
      Application().SetPreviewExport(out_export);
    }
  }
  out.PngFolder = png_temp_;
  Application().SetPreviewOutput(out);
}

void TPageOutput::SetCsvOptions(bool byte_order_mark, bool raw_cells) {
  // Either flag without a CSV document raises; when both are set, --csv-bom is the one named.
  if ((byte_order_mark || raw_cells) && (!pdf_ || pdf_format_ != "csv")) {
    throw ECliError(Format(N_("%s applies to CSV output only: give --out FILE.csv"),
                           byte_order_mark ? "--csv-bom" : "--csv-raw"));
  }
  csv_byte_order_mark_ = byte_order_mark;
  csv_raw_cells_ = raw_cells;
}

std::vector<std::pair<std::string, std::string>> TPageOutput::PathLabels() const {
  std::vector<std::pair<std::string, std::string>> labels;
  if (pdf_) {
    // Maps each temporary path to the destination the user named, or to "standard output" for "-".
    labels.emplace_back(pdf_->TempPath(),
                        pdf_->ToStandardOutput() ? "standard output" : pdf_->Path());
  }
  if (!png_temp_.empty()) labels.emplace_back(png_temp_, png_folder_);
  return labels;
}

bool TPageOutput::HasPages() const {
  std::error_code ec;
  // With a document, only its file counts; PNG pages are not checked then.
  if (pdf_) return fs::exists(pdf_->TempPath(), ec);
  if (!png_temp_.empty()) return !fs::is_empty(png_temp_, ec);
  return false;
}

std::vector<std::string> TPageOutput::Commit() {
  std::vector<std::string> written;
  if (pdf_) {
    pdf_->Commit();
    written.push_back(pdf_->Path());
  }
  if (!png_temp_.empty()) {
    // The writer names pages page-0001.png ...: their names sort in page order.
    std::vector<fs::path> pages;
    for (const fs::directory_entry& e : fs::directory_iterator(png_temp_)) {
      if (e.path().extension() == ".png") pages.push_back(e.path());
    }
    // n counts the renamed pages, so the k-th page in sort order lands at PREFIX-k.png.
    std::sort(pages.begin(), pages.end());
    long n = 0;
    for (const fs::path& page : pages) {
      const fs::path to =
          fs::path(png_folder_) / (png_prefix_ + "-" + std::to_string(++n) + ".png");
      std::error_code ec;
      fs::rename(page, to, ec);
      // A failed rename raises with the earlier pages already moved; the rest stay in png_temp_,
      // which the destructor removes.
      if (ec) {
        throw ECliError(
            Format(N_("Cannot write %s: %s"), to.string().c_str(), ec.message().c_str()));
      }
      written.push_back(to.string());
    }
    std::error_code ec;
    // Removes pages numbered above n that are left from an earlier, longer run with the same
    // prefix: 5 pages now after 8 before removes PREFIX-6 to PREFIX-8. With the ec overload, an
    // unreadable folder makes this loop do nothing.
    for (const fs::directory_entry& e : fs::directory_iterator(png_folder_, ec)) {
      if (PageNumber(e.path().filename().string(), png_prefix_) > n) {
        std::error_code ignored;
        fs::remove(e.path(), ignored);
      }
    }
  }
  return written;
}

}  // namespace zorv::cli
