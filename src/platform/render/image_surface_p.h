// SPDX-License-Identifier: Apache-2.0
// Not part of the API: pictures decoded into cairo image surfaces for the painter.
#pragma once

#include <cairo.h>

#include <memory>

#include "render/page.h"

namespace zorv::render::detail {

struct TSurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using TSurfacePtr = std::unique_ptr<cairo_surface_t, TSurfaceDestroy>;

// The picture's pixels. A JPEG's surface also carries the file itself as its JPEG mime data,
// so a PDF embeds the file as it is instead of the decoded pixels; every picture carries a
// unique id of its bytes, so a PDF holds a picture used on many pages once. Raises
// ERenderError when the file cannot be decoded.
TSurfacePtr DecodeImage(const TImageData& image);

}  // namespace zorv::render::detail
