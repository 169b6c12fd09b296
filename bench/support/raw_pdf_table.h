// SPDX-License-Identifier: Apache-2.0
// A framed table drawn straight with cairo and pango into a PDF, set up as the renderer sets up
// its own text (72 dpi, no hinting, unrounded glyph positions): the ceiling the benchmarks
// compare our page model and report engine with. Lengths are in points; header-only.
#pragma once

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "render/page.h"

namespace zorv::bench {

class TRawPdfTable {
 public:
  TRawPdfTable(const std::string& path, double page_width, double page_height, int font_size)
      : surface_(cairo_pdf_surface_create(path.c_str(), page_width, page_height)),
        cr_(cairo_create(surface_)),
        context_(pango_cairo_create_context(cr_)) {
    pango_cairo_context_set_resolution(context_, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    layout_ = pango_layout_new(context_);
    PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans,Noto Sans CJK SC");
    pango_font_description_set_size(desc, font_size * PANGO_SCALE);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
  }
  // Writes the PDF out; aborts when cairo failed (a benchmark has no one to tell).
  ~TRawPdfTable() {
    g_object_unref(layout_);
    g_object_unref(context_);
    cairo_destroy(cr_);
    cairo_surface_finish(surface_);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) std::abort();
    cairo_surface_destroy(surface_);
  }
  TRawPdfTable(const TRawPdfTable&) = delete;
  TRawPdfTable& operator=(const TRawPdfTable&) = delete;

  cairo_t* Cairo() const { return cr_; }

  // One line of text in the box from left, width wide, aligned within it, its top at top.
  void Cell(std::string_view text, double left, double width, render::THAlign align, double top) {
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    double x = left;
    if (align != render::THAlign::Left) {
      int text_width = 0;
      pango_layout_get_size(layout_, &text_width, nullptr);
      const double free = width - static_cast<double>(text_width) / PANGO_SCALE;
      x += align == render::THAlign::Center ? free / 2 : free;
    }
    cairo_move_to(cr_, x, top);
    pango_cairo_show_layout(cr_, layout_);
  }

  // A row's frame: a line along its bottom (and its top, with top_line) from the first edge to
  // the last, and a line down each edge, all weight wide.
  void Frame(const std::vector<double>& edges, double top, double height, bool top_line,
             double weight) {
    const double left = edges.front(), right = edges.back();
    if (top_line) {
      cairo_move_to(cr_, left, top);
      cairo_line_to(cr_, right, top);
    }
    cairo_move_to(cr_, left, top + height);
    cairo_line_to(cr_, right, top + height);
    for (double x : edges) {
      cairo_move_to(cr_, x, top);
      cairo_line_to(cr_, x, top + height);
    }
    cairo_set_line_width(cr_, weight);
    cairo_stroke(cr_);
  }

  void ShowPage() { cairo_show_page(cr_); }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoContext* context_;
  PangoLayout* layout_ = nullptr;
};

}  // namespace zorv::bench
