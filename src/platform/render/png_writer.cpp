// SPDX-License-Identifier: Apache-2.0
// The pages' files and their names; the drawing is the output back end's.
#include "render/png_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backend/output_backend.h"
#include "core/message_catalog.h"
#include "render/atomic_file_p.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

// Written in negated form so that NaN, which fails both comparisons, is rejected too.
void CheckDpi(double dpi) {
  if (!(dpi >= kMinDpi && dpi <= kMaxDpi)) {
    throw ERenderError(
        Format(N_("Invalid resolution %g dpi (from %g to %g)"), dpi, kMinDpi, kMaxDpi));
  }
}

}  // namespace

// Each call makes its own raster canvas; nothing is shared between calls.
TRasterImage RenderPageToImage(const TPage& page, double dpi) {
  CheckDpi(dpi);
  return backend::OutputBackend().NewRasterCanvas()->Render(page, dpi);
}

void WritePagePng(const TPage& page, const std::string& path, double dpi) {
  CheckDpi(dpi);
  const std::unique_ptr<backend::TRasterCanvas> canvas = backend::OutputBackend().NewRasterCanvas();
  // If WritePng raises, Commit is never reached.
  detail::TAtomicFile file(path);
  canvas->WritePng(page, dpi, file);
  file.Commit();
}

struct TPngWriter::TImpl {
  std::string Folder;
  std::string Prefix;
  double Dpi;
  std::unique_ptr<backend::TRasterCanvas> Canvas;
  // Pages stay uncommitted until Finish, which commits them in page order.
  std::vector<std::unique_ptr<detail::TAtomicFile>> Files;  // closed, waiting for Finish
  std::vector<std::string> Paths;                           // once finished
  int Pages = 0;
  bool Done = false;
};

TPngWriter::TPngWriter(std::string folder, double dpi, std::string prefix)
    : impl_(std::make_unique<TImpl>()) {
  CheckDpi(dpi);
  struct stat st;
  int error = 0;
  // errno is read at once, before any other call can change it. A path that exists but is not a
  // directory reports ENOTDIR.
  if (stat(folder.c_str(), &st) != 0) {
    error = errno;
  } else if (!S_ISDIR(st.st_mode)) {
    error = ENOTDIR;
  }
  if (error != 0) {
    throw ERenderError(Format(N_("Cannot write pages to folder \"%s\". %s"),
                              detail::PathForMessage(folder).c_str(), std::strerror(error)));
  }
  // The prefix must be non-empty and contain no '/', so every page file lands directly in Folder.
  if (prefix.empty() || prefix.find('/') != std::string::npos) {
    throw ERenderError(
        Format(N_("Invalid page file prefix \"%s\""), detail::PathForMessage(prefix).c_str()));
  }
  // The separator is added here, so "out" becomes "out/" and PagePath can join the parts directly.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  impl_->Folder = std::move(folder);
  impl_->Prefix = std::move(prefix);
  impl_->Dpi = dpi;
}

TPngWriter::~TPngWriter() = default;

void TPngWriter::AddPage(const TPage& page) {
  TImpl& d = *impl_;
  if (d.Done) throw EInvalidOperation(N_("Cannot add a page to finished PNG pages"));
  // The canvas is made on the first page and reused for the rest.
  if (!d.Canvas) d.Canvas = backend::OutputBackend().NewRasterCanvas();
  // Pages are numbered from 1: the first page's file is PagePath(1).
  auto file = std::make_unique<detail::TAtomicFile>(PagePath(d.Pages + 1));
  d.Canvas->WritePng(page, d.Dpi, *file);
  file->Close();
  d.Files.push_back(std::move(file));
  ++d.Pages;
}

std::vector<std::string> TPngWriter::Finish() {
  TImpl& d = *impl_;
  // A repeated Finish returns the list stored by the first one.
  if (d.Done) return d.Paths;
  std::vector<std::string> paths;
  try {
    for (auto& file : d.Files) {
      file->Commit();
      paths.push_back(file->Path());
    }
  } catch (...) {
    // Files already committed are removed. The ones after the failure are dropped without being
    // committed.
    for (const std::string& path : paths) std::remove(path.c_str());  // not a complete set
    d.Files.clear();
    throw;
  }
  d.Files.clear();
  d.Done = true;
  // The list is kept so that a later Finish can return it.
  d.Paths = paths;
  return paths;
}

int TPngWriter::PageCount() const { return impl_->Pages; }

std::string TPngWriter::PagePath(int n) const {
  char number[16];
  // The number is padded to four digits: prefix "page" in folder "out/" with n = 7 gives
  // "out/page-0007.png". Beyond 9999 the number just grows wider, and 16 chars hold any int.
  std::snprintf(number, sizeof number, "%04d", n);
  return impl_->Folder + impl_->Prefix + "-" + number + ".png";
}

}  // namespace zorv::render
