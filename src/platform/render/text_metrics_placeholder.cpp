// PLACEHOLDER until the renderer's pango metrics are merged: delete this file then.
//
// A rough estimate so that the report model links and sizes grow sensibly with the text:
// half an em per ASCII character, a full em per other character, 1.2 em per line.
#include "render/text_metrics.h"

namespace zorv::render {

namespace {
constexpr double kMicronsPerPoint = 25400.0 / 72.0;

double EmsOf(std::string_view utf8) {
  double ems = 0;
  for (char ch : utf8) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      ems += 0.5;
    } else if (c >= 0xC0) {
      ems += 1.0;  // the lead byte of a multi-byte character
    }
  }
  return ems;
}
}  // namespace

TTextExtent MeasureText(const TFontSpec& font, std::string_view text) {
  double em = font.Size * kMicronsPerPoint;
  return {static_cast<TMicrons>(EmsOf(text) * em + 0.5), static_cast<TMicrons>(1.2 * em + 0.5)};
}

TTextExtent MeasureWrappedText(const TFontSpec& font, std::string_view text, TMicrons width) {
  TTextExtent one = MeasureText(font, text);
  if (width <= 0 || one.Width <= width) return one;
  TMicrons lines = (one.Width + width - 1) / width;
  return {width, one.Height * lines};
}

}  // namespace zorv::render
