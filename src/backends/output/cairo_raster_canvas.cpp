// SPDX-License-Identifier: Apache-2.0
// The output back end's pixels: pages drawn on a cairo image surface, read out or written as PNG.
#include <cstring>

#include "core/message_catalog.h"
#include "output/output_parts.h"
#include "output/pango_text_p.h"
#include "render/atomic_file_p.h"
#include "render/page_painter.h"
#include "render/pdf_writer.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {
constexpr int kMaxPixelsPerSide = 32767;  // cairo's limit for an image surface
// At 4 bytes a pixel in RGB24, this cap of 2^28 pixels bounds one surface at 1 GiB.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

// Cairo's PNG stream callback: the closure is the TAtomicFile, and a failed TryWrite becomes
// CAIRO_STATUS_WRITE_ERROR, which makes cairo stop writing.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<detail::TAtomicFile*>(closure)->TryWrite(data, length)
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// An image surface the size of a page at a resolution, with a painter drawing in points. Kept
// from page to page while the size stays, so fonts and layouts are made once.
class TPageSurface {
 public:
  ~TPageSurface() { Release(); }

  // Draws the page on white paper; the surface holds it until the next call.
  cairo_surface_t* Draw(const TPage& page, double dpi) {
    CheckPageSize(page);
    const int width = MicronsToPixels(page.Width, dpi);
    const int height = MicronsToPixels(page.Height, dpi);
    // Checked before any surface is made, so an oversized page fails with its number. For example,
    // 20000 x 20000 passes the per-side limit but gives 400,000,000 pixels, more than 2^28
    // (268,435,456), and is refused.
    if (width > kMaxPixelsPerSide || height > kMaxPixelsPerSide ||
        std::int64_t{width} * height > kMaxPixels) {
      throw ERenderError(Format(N_("Page %d is too large to draw at %g dpi: %d x %d pixels"),
                                page.PageNo, dpi, width, height));
    }
    // The dpi is compared as well as the pixel size, because the scale set on cr_ depends on it. A
    // page of the same pixel size at another dpi would otherwise be drawn at the old scale.
    if (surface_ == nullptr || width != width_ || height != height_ || dpi != dpi_) {
      Release();
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
      cr_ = cairo_create(surface_);
      // cairo_create on a surface that failed gives a context in an error state, so this one check
      // also covers a failed surface.
      if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        std::string reason = cairo_status_to_string(cairo_status(cr_));
        Release();
        throw ERenderError(
            Format(N_("Cannot draw page %d at %g dpi. %s"), page.PageNo, dpi, reason.c_str()));
      }
      // The painter works in points: at a dpi of twice kPointsPerInch, one point covers two
      // pixels.
      cairo_scale(cr_, dpi / kPointsPerInch, dpi / kPointsPerInch);
      // Made after the scale is set, and holding cr_, which is why Release drops it first.
      painter_ = std::make_unique<TPagePainter>(cr_);
      width_ = width;
      height_ = height;
      dpi_ = dpi;
    }
    // Save and restore keep the white source out of the painter's state. The paint covers the
    // whole surface, erasing the previous page on a reused surface.
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_restore(cr_);
    painter_->DrawPage(page);
    // Flushed so callers can read the pixel data directly.
    cairo_surface_flush(surface_);
    return surface_;
  }

 private:
  void Release() {
    painter_.reset();
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
  }

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<TPagePainter> painter_;
  int width_ = 0;
  int height_ = 0;
  double dpi_ = 0;
};

void WritePngFile(cairo_surface_t* surface, detail::TAtomicFile& file) {
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, &WriteToFile, &file);
  // Checked before cairo's status, so a write failure the file recorded is reported in place of
  // cairo's generic write error.
  file.RaiseIfFailed();
  if (status != CAIRO_STATUS_SUCCESS) file.FailWith(cairo_status_to_string(status));
}

class TCairoRasterCanvas final : public backend::TRasterCanvas {
 public:
  TRasterImage Render(const TPage& page, double dpi) override {
    // The surface stays owned by surface_ and is overwritten by the next Draw.
    cairo_surface_t* surface = surface_.Draw(page, dpi);
    TRasterImage image;
    image.Width = cairo_image_surface_get_width(surface);
    image.Height = cairo_image_surface_get_height(surface);
    // The stride can exceed width * 4, so rows are copied one at a time rather than in one block.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.Pixels.resize(static_cast<std::size_t>(image.Width) *
                        static_cast<std::size_t>(image.Height));
    const auto width = static_cast<std::size_t>(image.Width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.Height); ++y) {
      // In RGB24 each pixel is a native-endian 32-bit word, so copying bytes into uint32_t gives
      // the same pixel values.
      std::memcpy(&image.Pixels[y * width], data + y * static_cast<std::size_t>(stride), width * 4);
    }
    for (std::uint32_t& pixel : image.Pixels) pixel &= 0x00FFFFFFu;  // RGB24 leaves the top byte
    return image;
  }

  void WritePng(const TPage& page, double dpi, detail::TAtomicFile& file) override {
    // A drawing error throws here before anything is written to the file.
    WritePngFile(surface_.Draw(page, dpi), file);
  }

  std::vector<unsigned char> EncodePng(const TPage& page, double dpi) override {
    std::vector<unsigned char> bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface_.Draw(page, dpi),
        [](void* closure, const unsigned char* data, unsigned int length) {
          auto* out = static_cast<std::vector<unsigned char>*>(closure);
          out->insert(out->end(), data, data + length);
          return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
      throw ERenderError(
          Format(N_("A picture cannot be encoded as PNG: %s"), cairo_status_to_string(status)));
    }
    return bytes;
  }

 private:
  TPageSurface surface_;
};

}  // namespace

std::unique_ptr<backend::TRasterCanvas> detail::NewCairoRasterCanvas() {
  return std::make_unique<TCairoRasterCanvas>();
}

}  // namespace zorv::render
