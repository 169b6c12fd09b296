// SPDX-License-Identifier: Apache-2.0
// The document's file and state; the drawing is the output back end's cairo PDF surface.
#include "render/pdf_writer.h"

#include "backend/output_backend.h"
#include "core/message_catalog.h"
#include "render/atomic_file_p.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

// The limit is in micrometres, the unit of TPage::Width and Height.
constexpr TMicrons kMaxPageSize = 5080000;  // 200 inches

}  // namespace

// Both sides must lie from 1 to kMaxPageSize: a page of 210000 x 0 raises, naming both sizes and
// the page number.
void CheckPageSize(const TPage& page) {
  if (page.Width < 1 || page.Height < 1 || page.Width > kMaxPageSize ||
      page.Height > kMaxPageSize) {
    throw ERenderError(Format(N_("Invalid page size %d x %d micrometres on page %d"), page.Width,
                              page.Height, page.PageNo));
  }
}

// Finish sets Failed while it works, so once any call returns, Done and Failed are never both
// true.
struct TPdfWriter::TImpl {
  detail::TAtomicFile File;
  std::unique_ptr<backend::TPdfCanvas> Canvas;
  int Pages = 0;
  bool Done = false;
  bool Failed = false;  // an error left the document incomplete; its file is gone

  TImpl(std::string path, const TPdfInfo& info) : File(std::move(path)) {
    Canvas = backend::OutputBackend().NewPdfCanvas(File, info);
  }

  ~TImpl() {
    // The file is abandoned before the canvas is reset, so the final output the canvas writes as
    // it is destroyed cannot become a file at Path.
    if (!Done) File.Abandon();  // what cairo still writes on destruction goes nowhere
    Canvas.reset();
  }
};

TPdfWriter::TPdfWriter(std::string path, TPdfInfo info)
    : impl_(std::make_unique<TImpl>(std::move(path), info)) {}

TPdfWriter::~TPdfWriter() = default;

void TPdfWriter::AddPage(const TPage& page) {
  TImpl& d = *impl_;
  // After Finish or after a failure, AddPage raises instead of drawing.
  if (d.Done || d.Failed) {
    throw EInvalidOperation(Format(N_("The PDF document \"%s\" is %s: no page can be added"),
                                   detail::PathForMessage(d.File.Path()).c_str(),
                                   d.Done ? "finished" : "abandoned after an error"));
  }
  CheckPageSize(page);
  try {
    d.Canvas->AddPage(page);
  } catch (...) {
    d.Failed = true;
    d.File.Abandon();
    throw;
  }
  // A page is counted only after the canvas has taken it.
  ++d.Pages;
}

void TPdfWriter::Finish() {
  TImpl& d = *impl_;
  // A second Finish does nothing.
  if (d.Done) return;
  if (d.Failed) {
    throw EInvalidOperation(Format(N_("The PDF document \"%s\" was abandoned after an error"),
                                   detail::PathForMessage(d.File.Path()).c_str()));
  }
  // If FailWith, the canvas's Finish or Commit raises, Failed stays true and later calls refuse
  // the document.
  d.Failed = true;  // until it is done
  if (d.Pages == 0) d.File.FailWith(N_("The document has no pages"));
  d.Canvas->Finish();
  d.File.Commit();
  d.Failed = false;
  d.Done = true;
}

int TPdfWriter::PageCount() const { return impl_->Pages; }

const std::string& TPdfWriter::Path() const { return impl_->File.Path(); }

}  // namespace zorv::render
