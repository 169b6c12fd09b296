// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the pango and cairo plumbing shared by the renderer's sources.
//
// Both the painter and the measuring functions lay text out through a TLayoutCache on a context
// set up by ConfigureContext, so a width measured is the width drawn, on PDF and PNG alike.
#pragma once

#include <pango/pangocairo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/colors_p.h"
#include "render/page.h"
#include "render/units.h"

namespace zorv::render::detail {

static_assert(PANGO_SCALE == kPangoUnitsPerPoint);

struct TGObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
using TContextPtr = std::unique_ptr<PangoContext, TGObjectUnref>;

// Makes a context measure exactly and alike on every surface: 72 dpi (a point is a user unit),
// no metric hinting, no hinting of outlines, no rounding of glyph positions.
void ConfigureContext(PangoContext* context);

// Sets the cairo source to a colour; false (source untouched) when it is not drawn.
bool SetSourceColor(cairo_t* cr, TColor color);

// One layout per font on one context. A layout keeps its font description and attributes; only
// its text, width and alignment change from use to use. Not thread-safe: one cache per context.
//
// Lines are placed by the metrics of the font's primary family, whatever the text holds: the
// first baseline Ascent below the top, each next line LineHeight further. Pango would lower a
// line holding a glyph from a taller fallback font (Chinese in a Latin face), so cells of one
// table row would not share a baseline and a line's height would depend on its text.
class TLayoutCache {
 public:
  struct TEntry {
    PangoLayout* Layout = nullptr;  // owned
    std::string Primary;            // the family Latin text is drawn in, for warnings
    int Ascent = 0;                 // pango units
    int LineHeight = 0;             // pango units
    bool CjkWarned = false;
    PangoAttrList* Decorations = nullptr;  // owned: underline and strike-out, or null
    bool RunsCut = false;                  // the layout's attributes also cut long runs
  };

  explicit TLayoutCache(PangoContext* context);  // borrows the context; it must outlive the cache
  ~TLayoutCache();
  TLayoutCache(const TLayoutCache&) = delete;
  TLayoutCache& operator=(const TLayoutCache&) = delete;

  // The entry for a font, made on first use. The reference holds until the next call.
  TEntry& For(const TFontSpec& font);

 private:
  struct TKey {
    std::string Name;
    int Size;
    std::uint64_t Style;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const {
      return std::hash<std::string>()(k.Name) ^ (static_cast<std::size_t>(k.Size) << 8) ^
             (k.Style << 20);
    }
  };

  void Clear();

  PangoContext* context_;
  std::unordered_map<TKey, TEntry, THash> entries_;
  TFontSpec last_font_;
  TEntry* last_ = nullptr;
};

// Lays text (UTF-8) out in the entry's layout: wrapped at wrap_width (pango units, at least 1)
// or, with -1, broken only at line breaks; lines aligned to each other by align. Invalid UTF-8 is
// replaced, never passed to pango. Time grows linearly with the text, long runs without a break
// point too (render/long_runs_p.h).
void LayOut(TLayoutCache::TEntry& entry, std::string_view text, int wrap_width, THAlign align);

// The height of the laid-out text, pango units: its lines at the entry's line height.
inline std::int64_t LaidOutHeight(const TLayoutCache::TEntry& entry) {
  return std::int64_t{pango_layout_get_line_count(entry.Layout)} * entry.LineHeight;
}

// After SetLayoutText: warns, once per font family, when the text holds characters that no
// installed font can draw (a missing CJK font shows up here). Cheap for ASCII text.
void CheckUnknownGlyphs(TLayoutCache::TEntry& entry, std::string_view text);

}  // namespace zorv::render::detail
