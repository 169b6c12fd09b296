// SPDX-License-Identifier: Apache-2.0
// Not part of the API: colours and font sizes as every writer draws them (PDF, PNG, HTML).
#pragma once

#include "render/page.h"

namespace zorv::render::detail {

// The RGB parts (0..1) of a colour in the platform's 0x00BBGGRR order. System colours take the
// values of a classic desktop scheme; false for clNone and any other special value (not drawn).
bool ColorToRgb(TColor color, double& red, double& green, double& blue);

// Font sizes outside this range (points) are clamped: a report file cannot ask for glyphs that
// would not fit any page, nor for a size of nothing.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 1000;

}  // namespace zorv::render::detail
