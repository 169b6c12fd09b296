// SPDX-License-Identifier: Apache-2.0
// Real text metrics (pango), for sizes that must match what is drawn: a label's AutoSize,
// a stretching text's height. A box of the measured size holds the text (sizes are rounded up to
// the micrometre); only ink overhanging the advance widths, as an italic's may, can be cut. The
// same layout rules as TTextOp: lines at the font's own line height, line breaks always breaking.
// Thread-safe (each thread measures with its own context).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv::render {

// The size of a box that holds a text.
struct ZORV_API TTextExtent {
  // Micrometres, rounded up.
  TMicrons Width = 0;
  TMicrons Height = 0;
};

// The extent of text (UTF-8) in the font, unwrapped. Empty text is one line high and 0 wide.
ZORV_API TTextExtent MeasureText(const TFontSpec& font, std::string_view text);
// The extent of text wrapped at width (micrometres) as TTextOp::WordWrap wraps it; Height grows
// by whole lines, Width is the widest line's.
ZORV_API TTextExtent MeasureWrappedText(const TFontSpec& font, std::string_view text,
                                        TMicrons width);

// How text wraps at width, for texts that continue over pages: the byte offset in text where
// each drawn line starts (the first is 0), and the font's line height. A text drawn from a
// line's start in a box of the same width wraps as it did in the whole.
struct ZORV_API TWrappedLines {
  std::vector<std::size_t> Starts;  // one a line, ascending; the first is 0
  TMicrons LineHeight = 0;          // micrometres from one line's top to the next's
};
// The lines text (UTF-8) wraps into at width (micrometres) in the font, as TTextOp::WordWrap
// wraps them; empty text is one line.
ZORV_API TWrappedLines WrapText(const TFontSpec& font, std::string_view text, TMicrons width);

}  // namespace zorv::render
