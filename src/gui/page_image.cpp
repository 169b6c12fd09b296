// SPDX-License-Identifier: Apache-2.0

#include "gui/page_image.h"

#include <cairo.h>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "render/page_painter.h"
#include "render/render_error.h"
#include "render/units.h"

namespace zorv::gui {

namespace {
// Draws one page into a cairo ARGB32 image surface, on white when paper is set, at the screen
// resolution times scale. It then hands the surface's memory to a QImage without copying it. The
// pixel size is checked first, then the context's status, and then the page painter draws. Each
// failure path destroys the context and surface before it throws. On success, FreeSurface is the
// QImage's cleanup function, so the surface goes when the last image sharing its data does.
constexpr int kMaxPixelsPerSide = 32767;  // cairo's limit for an image surface
void FreeSurface(void* surface) { cairo_surface_destroy(static_cast<cairo_surface_t*>(surface)); }
}  // namespace

QImage PageImage(const render::TPage& page, double scale, bool paper) {
  const double dpi = kScreenDpi * scale;
  const int width = render::MicronsToPixels(page.Width, dpi);
  const int height = render::MicronsToPixels(page.Height, dpi);
  if (width < 1 || height < 1 || width > kMaxPixelsPerSide || height > kMaxPixelsPerSide) {
    throw render::ERenderError(Format(N_("Page %d cannot be shown at %g %%: %d x %d pixels"),
                                      page.PageNo, scale * 100, width, height));
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    std::string reason = cairo_status_to_string(cairo_status(cr));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw render::ERenderError(Format(N_("Cannot draw page %d: %s"), page.PageNo, reason.c_str()));
  }
  if (paper) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  // Maps the painter's points to device pixels at dpi, so one point covers dpi / kPointsPerInch
  // pixels.
  cairo_scale(cr, dpi / render::kPointsPerInch, dpi / render::kPointsPerInch);
  try {
    render::TPagePainter painter(cr);
    painter.DrawPage(page);
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_destroy(cr);
  // Flushes before the QImage reads the data, so all of cairo's drawing is in the buffer.
  cairo_surface_flush(surface);
  // Premultiplied ARGB32 is cairo's ARGB32 layout; passing the surface as the cleanup argument
  // makes the returned image own it.
  return QImage(cairo_image_surface_get_data(surface), width, height,
                cairo_image_surface_get_stride(surface), QImage::Format_ARGB32_Premultiplied,
                &FreeSurface, surface);
}

}  // namespace zorv::gui
