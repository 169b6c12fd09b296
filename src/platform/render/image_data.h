// SPDX-License-Identifier: Apache-2.0
// Pictures as the page model carries them: the encoded file and what its header says.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/export.h"
#include "render/page.h"

namespace zorv::render {

// The largest picture drawn: a side of 32767 pixels, 2^26 pixels in all.
inline constexpr int kMaxImageSide = 32767;
inline constexpr long long kMaxImagePixels = 1LL << 26;

// A picture is decoded once per document (PDF, PNG pages) or window, scaled while it is read to
// what its printed box needs: on a PDF up to 300 dpi of the box, on pixels the output's own
// resolution, never more than the picture has; only the part its component shows is decoded.
// Memory so grows with the printed size, not the picture's pixel count. A picture that would
// still take more than this to decode (printed very large, or at a very high resolution) is
// refused with a message saying what it needs.
inline constexpr double kPdfPictureDpi = 300;
inline constexpr std::size_t kMaxDecodedPictureBytes = std::size_t{128} << 20;

// Whether bytes start as a PNG or a JPEG file does.
ZORV_API bool LooksLikeImage(std::string_view bytes);

// Reads the header of a PNG or JPEG file: its format, size in pixels and density. Raises
// ERenderError saying what is wrong (not a PNG or JPEG file, a damaged header, a size beyond
// the limits). The pixels are decoded only when drawn.
ZORV_API std::shared_ptr<const TImageData> ReadImageData(std::string bytes);

}  // namespace zorv::render
