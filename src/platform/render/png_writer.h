// SPDX-License-Identifier: Apache-2.0
// Pages as pixels: in memory for a window or a test, and as PNG files at a chosen resolution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv::render {

// A value: the pixels of a page drawn on white paper, 0x00RRGGBB each, rows top to bottom.
struct ZORV_API TRasterImage {
  // The size in pixels, and the Width * Height pixels.
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  // The pixel at column x, row y (from 0, top-left); not checked: below Width and Height.
  std::uint32_t Pixel(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
};

// Resolutions from 1 to 2400 dpi are accepted; a page is at most 32767 pixels a side and
// 2^28 pixels in all. Beyond, ERenderError names the value.
inline constexpr double kMinDpi = 1;
inline constexpr double kMaxDpi = 2400;

// The page at dpi; a size in pixels is rounded up (micrometres / 25400 * dpi).
ZORV_API TRasterImage RenderPageToImage(const TPage& page, double dpi);

// Writes one page to a PNG file (path UTF-8) through a temporary file renamed into place.
ZORV_API void WritePagePng(const TPage& page, const std::string& path, double dpi);

// Owned by whoever writes; not copyable, not thread-safe.
//
// One PNG file per page in an existing folder, named `<prefix>-<n>.png` with n counting pages
// from 1 in four digits or more (page-0001.png). Each page is drawn and written when added
// (memory stays flat), under a temporary name; Finish renames them all, so that an error or an
// abandoned writer leaves no page set that looks complete. Errors raise ERenderError naming the
// path.
class ZORV_API TPngWriter {
 public:
  // folder: an existing folder (UTF-8); dpi: within kMinDpi to kMaxDpi; prefix: not empty,
  // without a '/'. Raises ERenderError naming what is wrong.
  TPngWriter(std::string folder, double dpi, std::string prefix = "page");

  ~TPngWriter();  // without Finish: the written pages are removed
  TPngWriter(const TPngWriter&) = delete;
  TPngWriter& operator=(const TPngWriter&) = delete;

  // Draws the page at the writer's resolution and writes it to PagePath(PageCount() + 1)
  // under a temporary name. Raises EInvalidOperation after Finish.
  void AddPage(const TPage& page);
  // Moves every page into place and returns the paths, in page order.
  std::vector<std::string> Finish();

  // The pages written so far.
  int PageCount() const;
  // The file the n-th page (from 1) goes to.
  std::string PagePath(int n) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zorv::render
