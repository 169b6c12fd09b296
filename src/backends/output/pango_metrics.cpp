// SPDX-License-Identifier: Apache-2.0
// The output back end's text metrics: text laid out with pango as the painter lays it out.
#include "output/output_parts.h"
#include "output/pango_text_p.h"

namespace zorv::render {

namespace {

// A measuring context per thread (pango's font map is per thread), set up as the painter's are.
struct TMeasurer {
  detail::TContextPtr Context;
  detail::TLayoutCache Cache;

  TMeasurer() : Context(NewContext()), Cache(Context.get()) {}

  static PangoContext* NewContext() {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    detail::ConfigureContext(context);
    return context;
  }
};

TMeasurer& Measurer() {
  thread_local TMeasurer measurer;
  return measurer;
}

TTextExtent Measure(const TFontSpec& font, std::string_view text, int width) {
  detail::TLayoutCache::TEntry& entry = Measurer().Cache.For(font);
  detail::LayOut(entry, text, width, THAlign::Left);
  detail::CheckUnknownGlyphs(entry, text);
  PangoRectangle logical;
  pango_layout_get_extents(entry.Layout, nullptr, &logical);
  return {PangoUnitsToMicrons(logical.width),
          PangoUnitsToMicrons(static_cast<double>(detail::LaidOutHeight(entry)))};
}

}  // namespace

TTextExtent detail::PangoMeasureText(const TFontSpec& font, std::string_view text) {
  return Measure(font, text, -1);
}

TTextExtent detail::PangoMeasureWrappedText(const TFontSpec& font, std::string_view text,
                                            TMicrons width) {
  // A box of no width still holds a character per line, as the drawing does.
  return Measure(font, text, std::max(1, MicronsToPangoUnits(width)));
}

TWrappedLines detail::PangoWrapText(const TFontSpec& font, std::string_view text, TMicrons width) {
  detail::TLayoutCache::TEntry& entry = Measurer().Cache.For(font);
  detail::LayOut(entry, text, std::max(1, MicronsToPangoUnits(width)), THAlign::Left);
  TWrappedLines out;
  out.LineHeight = PangoUnitsToMicrons(static_cast<double>(entry.LineHeight));
  // Offsets are into the text pango holds, which is the given text when it is valid UTF-8;
  // bad bytes are replaced one for one or more, so offsets past them are clamped.
  const char* laid = pango_layout_get_text(entry.Layout);
  const bool same = std::string_view(laid) == text;
  for (GSList* l = pango_layout_get_lines_readonly(entry.Layout); l != nullptr; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    std::size_t start = static_cast<std::size_t>(line->start_index);
    if (!same) start = std::min(start, text.size());
    out.Starts.push_back(start);
  }
  if (out.Starts.empty()) out.Starts.push_back(0);
  return out;
}

}  // namespace zorv::render
