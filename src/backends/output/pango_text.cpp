// SPDX-License-Identifier: Apache-2.0

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

#include "output/long_runs_p.h"
#include "output/output_parts.h"
#include "output/pango_text_p.h"
#include "render/render_error.h"

namespace zorv::render::detail {

void ConfigureContext(PangoContext* context) {
  pango_cairo_context_set_resolution(context, kPointsPerInch);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
}

bool SetSourceColor(cairo_t* cr, TColor color) {
  double r = 0, g = 0, b = 0;
  if (!ColorToRgb(color, r, g, b)) return false;
  cairo_set_source_rgb(cr, r, g, b);
  return true;
}

namespace {
// Pango keeps a font map per thread, with every font and fontset it has loaded, for the thread's
// life; a thread that drew or measured lets go of it when it ends.
struct TThreadFontMapRelease {
  ~TThreadFontMapRelease() { pango_cairo_font_map_set_default(nullptr); }
};
}  // namespace

TLayoutCache::TLayoutCache(PangoContext* context) : context_(context) {
  thread_local TThreadFontMapRelease release;
  (void)release;
}

TLayoutCache::~TLayoutCache() { Clear(); }

void TLayoutCache::Clear() {
  for (auto& [key, entry] : entries_) {
    g_object_unref(entry.Layout);
    if (entry.Decorations != nullptr) pango_attr_list_unref(entry.Decorations);
  }
  entries_.clear();
  last_ = nullptr;
}

TLayoutCache::TEntry& TLayoutCache::For(const TFontSpec& font) {
  // Cells of a table mostly share one font: the last one is checked first.
  if (last_ != nullptr && font.Name == last_font_.Name && font.Size == last_font_.Size &&
      font.Style == last_font_.Style) {
    return *last_;
  }
  TKey key{font.Name, font.Size, font.Style.Bits()};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A report can name any number of fonts; a cache that size keeps them all needs no bound.
    if (entries_.size() >= 256) Clear();
    TFontFamily family = ResolveFontconfigFamily(font.Name);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.Families.c_str());
    int size = std::clamp(font.Size, kMinFontSize, kMaxFontSize);
    pango_font_description_set_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(
        desc, font.Style.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        desc, font.Style.Contains(TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    TEntry entry{layout, family.Primary, 0, 0, false};
    if (font.Style.Contains(TFontStyle::fsUnderline) ||
        font.Style.Contains(TFontStyle::fsStrikeOut)) {
      entry.Decorations = pango_attr_list_new();
      if (font.Style.Contains(TFontStyle::fsUnderline)) {
        pango_attr_list_insert(entry.Decorations, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      }
      if (font.Style.Contains(TFontStyle::fsStrikeOut)) {
        pango_attr_list_insert(entry.Decorations, pango_attr_strikethrough_new(TRUE));
      }
      pango_layout_set_attributes(layout, entry.Decorations);
    }
    // An empty line in the primary family alone has that family's ascent and height. Measured
    // on an untransformed context: on a scaled one pango gives an empty line's metrics in device
    // units.
    PangoFontDescription* primary = pango_font_description_copy(desc);
    pango_font_description_set_family(primary, family.Primary.c_str());
    TContextPtr plain(pango_font_map_create_context(pango_context_get_font_map(context_)));
    ConfigureContext(plain.get());
    PangoLayout* probe = pango_layout_new(plain.get());
    pango_layout_set_font_description(probe, primary);
    PangoRectangle logical;
    pango_layout_get_extents(probe, nullptr, &logical);
    entry.Ascent = pango_layout_get_baseline(probe);
    entry.LineHeight = logical.height;
    g_object_unref(probe);
    pango_font_description_free(primary);
    if (entry.LineHeight <= 0) {  // no font at all: keep lines apart by the size
      entry.Ascent = size * PANGO_SCALE;
      entry.LineHeight = entry.Ascent * 6 / 5;
    }
    pango_font_description_free(desc);
    it = entries_.emplace(std::move(key), entry).first;
  }
  last_font_ = font;
  last_ = &it->second;
  return *last_;
}

namespace {

// Gives the layout its text and the attributes that cut the text's long runs, if any.
void SetLayoutText(TLayoutCache::TEntry& entry, std::string_view text) {
  // Far more than any box shows; bounds the work one text can cause.
  constexpr std::size_t kMaxText = std::size_t{1} << 20;
  if (text.size() > kMaxText) {
    std::size_t cut = kMaxText;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut);
  }
  const auto length = static_cast<gssize>(text.size());
  gchar* valid = nullptr;
  if (!g_utf8_validate(text.data(), length, nullptr)) {
    valid = g_utf8_make_valid(text.data(), length);
    text = valid;
  }
  pango_layout_set_text(entry.Layout, text.data(), static_cast<int>(text.size()));
  const std::vector<std::size_t> cuts = LongRunCuts(text);
  g_free(valid);
  if (cuts.empty()) {
    if (entry.RunsCut) pango_layout_set_attributes(entry.Layout, entry.Decorations);
    entry.RunsCut = false;
    return;
  }
  PangoAttrList* attributes = entry.Decorations != nullptr ? pango_attr_list_copy(entry.Decorations)
                                                           : pango_attr_list_new();
  // An attribute that changes nothing drawn (fallback is on anyway) from each cut to the next.
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    PangoAttribute* piece = pango_attr_fallback_new(TRUE);
    piece->start_index = static_cast<guint>(cuts[i]);
    piece->end_index =
        i + 1 < cuts.size() ? static_cast<guint>(cuts[i + 1]) : PANGO_ATTR_INDEX_TO_TEXT_END;
    pango_attr_list_insert(attributes, piece);
  }
  pango_layout_set_attributes(entry.Layout, attributes);
  pango_attr_list_unref(attributes);
  entry.RunsCut = true;
}

}  // namespace

void LayOut(TLayoutCache::TEntry& entry, std::string_view text, int wrap_width, THAlign align) {
  PangoLayout* layout = entry.Layout;
  pango_layout_set_width(layout, wrap_width);
  switch (align) {
    case THAlign::Left:
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
      break;
    case THAlign::Center:
      pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
      break;
    case THAlign::Right:
      pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
      break;
  }
  SetLayoutText(entry, text);
}

void CheckUnknownGlyphs(TLayoutCache::TEntry& entry, std::string_view text) {
  if (entry.CjkWarned) return;
  bool ascii = true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii || pango_layout_get_unknown_glyphs_count(entry.Layout) == 0) return;
  entry.CjkWarned = true;
  static std::mutex mutex;
  static std::set<std::string> warned;
  {
    std::lock_guard lock(mutex);
    if (!warned.insert(entry.Primary).second) return;
  }
  RenderWarning("no installed font has glyphs for some characters drawn in \"" + entry.Primary +
                "\" (is a CJK font installed?)");
}

}  // namespace zorv::render::detail
