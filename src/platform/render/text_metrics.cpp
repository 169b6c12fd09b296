#include "render/text_metrics.h"

#include "render/pango_text_p.h"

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

TTextExtent MeasureText(const TFontSpec& font, std::string_view text) {
  return Measure(font, text, -1);
}

TTextExtent MeasureWrappedText(const TFontSpec& font, std::string_view text, TMicrons width) {
  // A box of no width still holds a character per line, as the drawing does.
  return Measure(font, text, std::max(1, MicronsToPangoUnits(width)));
}

}  // namespace zorv::render
