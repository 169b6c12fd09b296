#include "render/pdf_writer.h"

#include <cairo-pdf.h>

#include "render/atomic_file_p.h"
#include "render/page_painter.h"
#include "render/pango_text_p.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

constexpr TMicrons kMaxPageSize = 5080000;  // 200 inches

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<detail::TAtomicFile*>(closure)->TryWrite(data, length)
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

void CheckPageSize(const TPage& page) {
  if (page.Width < 1 || page.Height < 1 || page.Width > kMaxPageSize ||
      page.Height > kMaxPageSize) {
    throw ERenderError(Format("Invalid page size %d x %d micrometres on page %d", page.Width,
                              page.Height, page.PageNo));
  }
}

struct TPdfWriter::TImpl {
  detail::TAtomicFile File;
  cairo_surface_t* Surface = nullptr;
  cairo_t* Cr = nullptr;
  std::unique_ptr<TPagePainter> Painter;
  int Pages = 0;
  bool Done = false;
  bool Failed = false;  // an error left the document incomplete; its file is gone

  TImpl(std::string path, const TPdfInfo& info) : File(std::move(path)) {
    Surface = cairo_pdf_surface_create_for_stream(&WriteToFile, &File, 595.0, 842.0);
    Cr = cairo_create(Surface);
    CheckStatus();
    SetMetadata(CAIRO_PDF_METADATA_TITLE, info.Title);
    SetMetadata(CAIRO_PDF_METADATA_AUTHOR, info.Author);
    SetMetadata(CAIRO_PDF_METADATA_SUBJECT, info.Subject);
    SetMetadata(CAIRO_PDF_METADATA_CREATOR, info.Creator);
    Painter = std::make_unique<TPagePainter>(Cr);
  }

  ~TImpl() {
    if (!Done) File.Abandon();  // what cairo still writes on destruction goes nowhere
    Painter.reset();
    if (Cr != nullptr) cairo_destroy(Cr);
    if (Surface != nullptr) cairo_surface_destroy(Surface);
  }

  void SetMetadata(cairo_pdf_metadata_t key, const std::string& value) {
    if (!value.empty()) cairo_pdf_surface_set_metadata(Surface, key, value.c_str());
  }

  void CheckStatus() {
    File.RaiseIfFailed();
    cairo_status_t status = cairo_status(Cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(Surface);
    if (status != CAIRO_STATUS_SUCCESS) File.FailWith(cairo_status_to_string(status));
  }
};

TPdfWriter::TPdfWriter(std::string path, TPdfInfo info)
    : impl_(std::make_unique<TImpl>(std::move(path), info)) {}

TPdfWriter::~TPdfWriter() = default;

void TPdfWriter::AddPage(const TPage& page) {
  TImpl& d = *impl_;
  if (d.Done || d.Failed) {
    throw EInvalidOperation(Format("The PDF document \"%s\" is %s: no page can be added",
                                   detail::PathForMessage(d.File.Path()).c_str(),
                                   d.Done ? "finished" : "abandoned after an error"));
  }
  CheckPageSize(page);
  try {
    cairo_pdf_surface_set_size(d.Surface, MicronsToPoints(page.Width),
                               MicronsToPoints(page.Height));
    d.Painter->DrawPage(page);
    cairo_show_page(d.Cr);
    d.CheckStatus();
  } catch (...) {
    d.Failed = true;
    d.File.Abandon();
    throw;
  }
  ++d.Pages;
}

void TPdfWriter::Finish() {
  TImpl& d = *impl_;
  if (d.Done) return;
  if (d.Failed) {
    throw EInvalidOperation(Format("The PDF document \"%s\" was abandoned after an error",
                                   detail::PathForMessage(d.File.Path()).c_str()));
  }
  d.Failed = true;  // until it is done
  if (d.Pages == 0) d.File.FailWith("The document has no pages");
  d.Painter.reset();
  cairo_destroy(d.Cr);
  d.Cr = nullptr;
  cairo_surface_finish(d.Surface);
  cairo_status_t status = cairo_surface_status(d.Surface);
  cairo_surface_destroy(d.Surface);
  d.Surface = nullptr;
  d.File.RaiseIfFailed();
  if (status != CAIRO_STATUS_SUCCESS) d.File.FailWith(cairo_status_to_string(status));
  d.File.Commit();
  d.Failed = false;
  d.Done = true;
}

int TPdfWriter::PageCount() const { return impl_->Pages; }

const std::string& TPdfWriter::Path() const { return impl_->File.Path(); }

}  // namespace zorv::render
