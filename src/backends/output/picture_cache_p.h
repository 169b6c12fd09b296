// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the pictures one painter has decoded, each at the size its output needs
// (render/image_data.h says how), so that a picture drawn many times, a logo on every page or
// the same photo in many rows, is decoded once for the document.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <list>
#include <memory>

#include "output/image_surface_p.h"
#include "render/page.h"

namespace zorv::render::detail {

// Owned by one painter; not thread-safe.
class TPictureCache {
 public:
  // In the painter's user space (points): X0 <= X1, Y0 <= Y1.
  struct TRect {
    double X0, Y0, X1, Y1;
  };
  // Where a decoded picture goes: its top-left corner and the points each of its pixels takes.
  struct TPlacement {
    cairo_surface_t* Surface = nullptr;  // owned by the cache; valid until the next Place
    double X = 0, Y = 0;
    double ScaleX = 1, ScaleY = 1;
  };

  // The picture drawn over box, of which only visible (within box) shows, at pixels_per_point
  // (the output's resolution). A null Surface when nothing shows. Raises ERenderError when the
  // decode would take more than kMaxDecodedPictureBytes, saying what it needs, or when the
  // picture cannot be decoded.
  TPlacement Place(const std::shared_ptr<const TImageData>& image, TRect box, TRect visible,
                   double pixels_per_point);

 private:
  struct TEntry {
    std::shared_ptr<const TImageData> Image;  // held, so that its address is not reused
    std::size_t Hash = 0;
    TDecodeRequest Request;
    TSurfacePtr Surface;
    std::size_t Bytes = 0;  // the surface's and the file's
  };

  // The surface decoded for the same picture (the same data, or the same bytes) and request;
  // null when there is none, hash then holding the bytes' hash.
  cairo_surface_t* Find(const std::shared_ptr<const TImageData>& image,
                        const TDecodeRequest& request, std::size_t& hash);
  cairo_surface_t* Add(const std::shared_ptr<const TImageData>& image, std::size_t hash,
                       const TDecodeRequest& request);

  std::list<TEntry> entries_;  // most recently used first
  std::size_t bytes_ = 0;
};

}  // namespace zorv::render::detail
