// SPDX-License-Identifier: Apache-2.0
// The output back end's PDF documents: a cairo PDF surface streaming into the caller's file.
#include <cairo-pdf.h>

#include "output/output_parts.h"
#include "output/pango_text_p.h"
#include "render/atomic_file_p.h"
#include "render/page_painter.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

// Writes report pages as a PDF through a cairo PDF surface whose bytes stream into the caller's
// TAtomicFile via WriteToFile. The canvas resizes the surface for each page before the painter
// draws it, then checks the file and cairo for errors. Finish must be called to flush the
// document. It destroys the painter, the context and the surface in that order, then reports the
// file's own write failure before any cairo status.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<detail::TAtomicFile*>(closure)->TryWrite(data, length)
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

class TCairoPdfCanvas final : public backend::TPdfCanvas {
 public:
  TCairoPdfCanvas(detail::TAtomicFile& file, const TPdfInfo& info) : file_(file) {
    // The size here is only a starting value, since AddPage sets each page's own size. The closure
    // is file_, which WriteToFile casts back.
    surface_ = cairo_pdf_surface_create_for_stream(&WriteToFile, &file_, 595.0, 842.0);
    cr_ = cairo_create(surface_);
    try {
      CheckStatus();
      SetMetadata(CAIRO_PDF_METADATA_TITLE, info.Title);
      SetMetadata(CAIRO_PDF_METADATA_AUTHOR, info.Author);
      SetMetadata(CAIRO_PDF_METADATA_SUBJECT, info.Subject);
      SetMetadata(CAIRO_PDF_METADATA_CREATOR, info.Creator);
      painter_ = std::make_unique<TPagePainter>(cr_);
    } catch (...) {
      // A throwing constructor runs no destructor, so the partly built objects are freed here.
      Release();
      throw;
    }
  }

  ~TCairoPdfCanvas() override { Release(); }
  TCairoPdfCanvas(const TCairoPdfCanvas&) = delete;
  TCairoPdfCanvas& operator=(const TCairoPdfCanvas&) = delete;

  void AddPage(const TPage& page) override {
    // Cairo needs the page size set before anything is drawn on that page.
    cairo_pdf_surface_set_size(surface_, MicronsToPoints(page.Width), MicronsToPoints(page.Height));
    painter_->DrawPage(page);
    cairo_show_page(cr_);
    CheckStatus();
  }

  void Finish() override {
    painter_.reset();
    cairo_destroy(cr_);
    cr_ = nullptr;
    // Finishing the surface flushes its remaining output through WriteToFile, so the file's
    // failure is only known after this call.
    cairo_surface_finish(surface_);
    cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // A failed stream write would only show in cairo as a generic write error, so the file's own
    // reason is raised first.
    file_.RaiseIfFailed();
    if (status != CAIRO_STATUS_SUCCESS) file_.FailWith(cairo_status_to_string(status));
  }

 private:
  void Release() {
    painter_.reset();
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
  }

  void SetMetadata(cairo_pdf_metadata_t key, const std::string& value) {
    if (!value.empty()) cairo_pdf_surface_set_metadata(surface_, key, value.c_str());
  }

  void CheckStatus() {
    file_.RaiseIfFailed();
    cairo_status_t status = cairo_status(cr_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) file_.FailWith(cairo_status_to_string(status));
  }

  detail::TAtomicFile& file_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<TPagePainter> painter_;
};

}  // namespace

std::unique_ptr<backend::TPdfCanvas> detail::NewCairoPdfCanvas(TAtomicFile& file,
                                                               const TPdfInfo& info) {
  return std::make_unique<TCairoPdfCanvas>(file, info);
}

}  // namespace zorv::render
