// Real text metrics (pango), for sizes that must match what is drawn: a label's AutoSize,
// a stretching text's height.
#pragma once

#include <string_view>

#include "render/page.h"

namespace zorv::render {

struct TTextExtent {
  TMicrons Width = 0;
  TMicrons Height = 0;
};

// The extent of text (UTF-8) on one line in the font.
TTextExtent MeasureText(const TFontSpec& font, std::string_view text);
// The extent of text wrapped at width (micrometres); Height grows with the lines.
TTextExtent MeasureWrappedText(const TFontSpec& font, std::string_view text, TMicrons width);

}  // namespace zorv::render
