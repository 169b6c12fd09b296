// SPDX-License-Identifier: Apache-2.0
// Not part of the API: pictures decoded into cairo image surfaces for the painter, at the size
// the output needs rather than the picture's own.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "output/pixel_scaler_p.h"
#include "render/page.h"

namespace zorv::render::detail {

struct TSurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using TSurfacePtr = std::unique_ptr<cairo_surface_t, TSurfaceDestroy>;

// What of a picture to decode: a region of its pixels, scaled to Width x Height (each side at
// most the region's, and at least its 1/kMaxScaleDown).
struct TDecodeRequest {
  TPixelRegion Region;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TDecodeRequest&, const TDecodeRequest&) = default;
};

// The bytes a decode of the request holds at its peak: the surface and the sums it is scaled
// through (libjpeg's own buffers aside, which DecodeImage keeps within kMaxDecodedPictureBytes).
std::size_t DecodeBytes(const TImageData& image, const TDecodeRequest& request);

// The request's region of the picture at the request's size, read row by row so that the
// picture's own pixels are never all held. A JPEG decoded whole at its own size also carries
// the file itself as its JPEG mime data, so a PDF embeds the file as it is; every surface
// carries a unique id of the bytes, region and size, so a PDF holds a picture used on many
// pages once. Raises ERenderError when the file cannot be decoded, or when a JPEG would need
// more than kMaxDecodedPictureBytes to decode (a progressive one is held whole meanwhile).
TSurfacePtr DecodeImage(const TImageData& image, const TDecodeRequest& request);

}  // namespace zorv::render::detail
