// SPDX-License-Identifier: Apache-2.0
// Measuring lays text out with pango: it lives in the output back end.
#include "render/text_metrics.h"

#include "backend/output_backend.h"

namespace zorv::render {

TTextExtent MeasureText(const TFontSpec& font, std::string_view text) {
  return backend::OutputBackend().MeasureText(font, text);
}

TTextExtent MeasureWrappedText(const TFontSpec& font, std::string_view text, TMicrons width) {
  return backend::OutputBackend().MeasureWrappedText(font, text, width);
}

TWrappedLines WrapText(const TFontSpec& font, std::string_view text, TMicrons width) {
  return backend::OutputBackend().WrapText(font, text, width);
}

}  // namespace zorv::render
