// SPDX-License-Identifier: Apache-2.0
// Draws pages of the page model on a cairo context: the one drawing routine behind PDF, PNG and
// (later) a window.
#pragma once

#include <memory>

#include "core/export.h"
#include "render/page.h"

typedef struct _cairo cairo_t;  // NOLINT: cairo's own spelling, so cairo.h need not be included

namespace zorv::render {

// Owned by whoever draws; borrows the cairo context, which must outlive it. The context's user
// space must be in points (1/72 inch) with the paper's top-left corner at the origin: a PDF
// surface as it comes, an image surface scaled by dpi / 72. Fonts and layouts are cached per
// font for the painter's life, so one painter should draw every page of a document.
// Not thread-safe.
class ZORV_API TPagePainter {
 public:
  // cr: not owned; its user space as above.
  explicit TPagePainter(cairo_t* cr);

  ~TPagePainter();
  TPagePainter(const TPagePainter&) = delete;
  TPagePainter& operator=(const TPagePainter&) = delete;

  // Draws the page's operations in order on white paper, which the caller has painted (a PDF
  // page is white as it is). A fill in that white which would cover nothing drawn before it,
  // nor share a pixel with it, is left out: it cannot show.
  void DrawPage(const TPage& page);
  // Draws one operation, every fill included. Lines in a row with one pen are stroked together:
  // call Flush() before drawing on the context by other means.
  void Draw(const TDrawOp& op);
  void Flush();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zorv::render
