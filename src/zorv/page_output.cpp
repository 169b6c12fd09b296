#include "page_output.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/exception.h"
#include "ui/ui_driver.h"

namespace zorv::cli {

namespace fs = std::filesystem;

TPageOutput::TPageOutput(std::string pdf, std::string png_folder, std::string png_prefix,
                         std::string pdf_format)
    : pdf_(std::move(pdf)),
      pdf_format_(std::move(pdf_format)),
      png_folder_(std::move(png_folder)),
      png_prefix_(std::move(png_prefix)) {
  if (png_prefix_.empty() || png_prefix_.find('/') != std::string::npos || png_prefix_ == "." ||
      png_prefix_ == "..") {
    throw Exception(Format("'%s' is not a file name prefix for PNG pages", png_prefix_.c_str()));
  }
  if (!pdf_.empty()) {
    const fs::path parent = fs::path(pdf_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent)) {
      throw Exception(
          Format("Cannot write %s: there is no folder %s", pdf_.c_str(), parent.string().c_str()));
    }
    if (fs::is_directory(pdf_))
      throw Exception(Format("Cannot write %s: it is a folder", pdf_.c_str()));
    pdf_temp_ = pdf_ + ".tmp-" + std::to_string(getpid());
  }
  if (!png_folder_.empty()) {
    std::error_code ec;
    fs::create_directories(png_folder_, ec);
    if (ec || !fs::is_directory(png_folder_)) {
      throw Exception(Format("Cannot write PNG pages to %s: %s", png_folder_.c_str(),
                             ec ? ec.message().c_str() : "it is not a folder"));
    }
    std::string pattern = (fs::path(png_folder_) / ".zorv-pages-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw Exception(Format("Cannot write PNG pages to %s", png_folder_.c_str()));
    }
    png_temp_ = pattern;
  }
}

TPageOutput::~TPageOutput() {
  std::error_code ec;
  if (!pdf_temp_.empty()) fs::remove(pdf_temp_, ec);
  if (!png_temp_.empty()) fs::remove_all(png_temp_, ec);
  Application().SetPreviewOutput({});
  Application().SetPreviewExport({});
}

void TPageOutput::Install() const {
  TPreviewOutput out;
  if (pdf_format_ == "pdf") {
    out.PdfPath = pdf_temp_;
  } else {
    Application().SetPreviewExport({pdf_temp_, pdf_format_});
  }
  out.PngFolder = png_temp_;
  Application().SetPreviewOutput(out);
}

bool TPageOutput::HasPages() const {
  std::error_code ec;
  if (!pdf_temp_.empty()) return fs::exists(pdf_temp_, ec);
  if (!png_temp_.empty()) return !fs::is_empty(png_temp_, ec);
  return false;
}

std::vector<std::string> TPageOutput::Commit() {
  std::vector<std::string> written;
  auto move = [&written](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      throw Exception(Format("Cannot write %s: %s", to.string().c_str(), ec.message().c_str()));
    }
    written.push_back(to.string());
  };
  if (!pdf_temp_.empty()) move(pdf_temp_, pdf_);
  if (!png_temp_.empty()) {
    // The writer names pages page-0001.png ...: their names sort in page order.
    std::vector<fs::path> pages;
    for (const fs::directory_entry& e : fs::directory_iterator(png_temp_)) {
      if (e.path().extension() == ".png") pages.push_back(e.path());
    }
    std::sort(pages.begin(), pages.end());
    int n = 0;
    for (const fs::path& page : pages) {
      move(page, fs::path(png_folder_) / (png_prefix_ + "-" + std::to_string(++n) + ".png"));
    }
  }
  return written;
}

}  // namespace zorv::cli
