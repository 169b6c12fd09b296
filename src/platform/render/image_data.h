// SPDX-License-Identifier: Apache-2.0
// Pictures as the page model carries them: the encoded file and what its header says.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "render/page.h"

namespace zorv::render {

// The largest picture drawn: a side of 32767 pixels, 2^26 pixels in all (256 MB decoded).
inline constexpr int kMaxImageSide = 32767;
inline constexpr long long kMaxImagePixels = 1LL << 26;

// Whether bytes start as a PNG or a JPEG file does.
bool LooksLikeImage(std::string_view bytes);

// Reads the header of a PNG or JPEG file: its format, size in pixels and density. Raises
// ERenderError saying what is wrong (not a PNG or JPEG file, a damaged header, a size beyond
// the limits). The pixels are decoded only when drawn.
std::shared_ptr<const TImageData> ReadImageData(std::string bytes);

}  // namespace zorv::render
