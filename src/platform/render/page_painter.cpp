#include "render/page_painter.h"

#include <cmath>
#include <vector>

#include "render/pango_text_p.h"

namespace zorv::render {

namespace {

bool IsVectorSurface(cairo_t* cr) {
  switch (cairo_surface_get_type(cairo_get_target(cr))) {
    case CAIRO_SURFACE_TYPE_PDF:
    case CAIRO_SURFACE_TYPE_PS:
    case CAIRO_SURFACE_TYPE_SVG:
    case CAIRO_SURFACE_TYPE_RECORDING:
    case CAIRO_SURFACE_TYPE_SCRIPT:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct TPagePainter::TImpl {
  cairo_t* Cr;
  detail::TContextPtr Context;
  detail::TLayoutCache Cache;
  double Hairline;  // points; a pen of no weight draws this wide

  struct TPlacedLine {
    PangoLayoutLine* Line;  // owned by the layout
    std::int64_t X;         // pango units from the box's left edge
    std::int64_t Baseline;  // pango units from the box's top
  };
  std::vector<TPlacedLine> Lines;  // of the text being drawn; kept for its capacity

  // The pen of the lines gathered into the current path, stroked together by Flush.
  bool LinesPending = false;
  double LineWidth = 0;
  TColor LineColor = clBlack;

  explicit TImpl(cairo_t* cr)
      : Cr(cr), Context(pango_cairo_create_context(cr)), Cache(Context.get()) {
    detail::ConfigureContext(Context.get());
    if (IsVectorSurface(cr)) {
      Hairline = 0;  // the thinnest line the viewer or printer can show
    } else {
      double dx = 1, dy = 0;
      cairo_device_to_user_distance(cr, &dx, &dy);
      Hairline = std::hypot(dx, dy);  // one pixel
    }
  }

  double PenWidth(TMicrons weight) const { return weight < 1 ? Hairline : MicronsToPoints(weight); }

  void Flush() {
    if (!LinesPending) return;
    LinesPending = false;
    detail::SetSourceColor(Cr, LineColor);
    cairo_set_line_width(Cr, LineWidth);
    // Square ends close the corners where a frame's lines meet.
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(Cr);
  }

  void DrawLine(const TLineOp& op) {
    double r = 0, g = 0, b = 0;
    if (!detail::ColorToRgb(op.Color, r, g, b)) return;
    const double width = PenWidth(op.Weight);
    if (!LinesPending || width != LineWidth || op.Color != LineColor) {
      Flush();
      cairo_new_path(Cr);
      LinesPending = true;
      LineWidth = width;
      LineColor = op.Color;
    }
    cairo_move_to(Cr, MicronsToPoints(op.X1), MicronsToPoints(op.Y1));
    cairo_line_to(Cr, MicronsToPoints(op.X2), MicronsToPoints(op.Y2));
  }

  void DrawRect(const TRectOp& op) {
    Flush();
    if (op.Box.Width < 0 || op.Box.Height < 0) return;
    const double x = MicronsToPoints(op.Box.Left), y = MicronsToPoints(op.Box.Top);
    const double w = MicronsToPoints(op.Box.Width), h = MicronsToPoints(op.Box.Height);
    if (op.Box.Width > 0 && op.Box.Height > 0 && detail::SetSourceColor(Cr, op.Fill)) {
      cairo_rectangle(Cr, x, y, w, h);
      cairo_fill(Cr);
    }
    if (detail::SetSourceColor(Cr, op.Pen)) {
      cairo_rectangle(Cr, x, y, w, h);
      cairo_set_line_width(Cr, PenWidth(op.Weight));
      cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER);
      cairo_stroke(Cr);
    }
  }

  void DrawText(const TTextOp& op) {
    Flush();
    if (op.Box.Width <= 0 || op.Box.Height <= 0) return;
    const double x = MicronsToPoints(op.Box.Left), y = MicronsToPoints(op.Box.Top);
    const double w = MicronsToPoints(op.Box.Width), h = MicronsToPoints(op.Box.Height);
    if (detail::SetSourceColor(Cr, op.Background)) {
      cairo_rectangle(Cr, x, y, w, h);
      cairo_fill(Cr);
    }
    double r = 0, g = 0, b = 0;
    if (op.Text.empty() || !detail::ColorToRgb(op.Font.Color, r, g, b)) return;

    detail::TLayoutCache::TEntry& entry = Cache.For(op.Font);
    const int box_width = MicronsToPangoUnits(op.Box.Width);
    const int box_height = MicronsToPangoUnits(op.Box.Height);
    detail::LayOut(entry, op.Text, op.WordWrap ? std::max(1, box_width) : -1, op.Align);
    detail::CheckUnknownGlyphs(entry, op.Text);

    // Positions in 64 bits: a huge box or a very long line must not overflow.
    std::int64_t dx = 0;  // pango units from the box's left edge to the layout's
    if (!op.WordWrap) {
      // Lines as long as they are, aligned in the box by hand: wider than the box, a
      // right-aligned text shows its end and a centred one its middle.
      PangoRectangle logical;
      pango_layout_get_extents(entry.Layout, nullptr, &logical);
      dx = -std::int64_t{logical.x};
      if (op.Align == THAlign::Center) dx += (std::int64_t{box_width} - logical.width) / 2;
      if (op.Align == THAlign::Right) dx += std::int64_t{box_width} - logical.width;
    }

    // Place the lines that start inside the box, and see whether any ink leaves it: most
    // cells fit, and a clip costs in the file.
    Lines.clear();
    bool fits = true;
    PangoLayoutIter* iter = pango_layout_get_iter(entry.Layout);
    for (std::int64_t baseline = entry.Ascent; baseline - entry.Ascent < box_height;
         baseline += entry.LineHeight) {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      PangoRectangle ink, logical;
      pango_layout_iter_get_line_extents(iter, nullptr, &logical);
      pango_layout_line_get_extents(line, &ink, nullptr);
      const std::int64_t left = dx + logical.x;
      if (ink.width > 0 && (left + ink.x < 0 || left + ink.x + ink.width > box_width ||
                            baseline + ink.y < 0 || baseline + ink.y + ink.height > box_height)) {
        fits = false;
      }
      Lines.push_back({line, left, baseline});
      if (!pango_layout_iter_next_line(iter)) break;
    }
    pango_layout_iter_free(iter);

    if (!fits) {
      cairo_save(Cr);
      cairo_rectangle(Cr, x, y, w, h);
      cairo_clip(Cr);
    }
    cairo_set_source_rgb(Cr, r, g, b);
    for (const TPlacedLine& line : Lines) {
      cairo_move_to(Cr, x + static_cast<double>(line.X) / PANGO_SCALE,
                    y + static_cast<double>(line.Baseline) / PANGO_SCALE);
      pango_cairo_show_layout_line(Cr, line.Line);
    }
    if (!fits) cairo_restore(Cr);
    cairo_new_path(Cr);
  }
};

TPagePainter::TPagePainter(cairo_t* cr) : impl_(std::make_unique<TImpl>(cr)) {}

TPagePainter::~TPagePainter() = default;

void TPagePainter::DrawPage(const TPage& page) {
  pango_cairo_update_context(impl_->Cr, impl_->Context.get());
  for (const TDrawOp& op : page.Ops) Draw(op);
  Flush();
}

void TPagePainter::Draw(const TDrawOp& op) {
  if (const auto* text = std::get_if<TTextOp>(&op)) {
    impl_->DrawText(*text);
  } else if (const auto* line = std::get_if<TLineOp>(&op)) {
    impl_->DrawLine(*line);
  } else {
    impl_->DrawRect(std::get<TRectOp>(op));
  }
}

void TPagePainter::Flush() { impl_->Flush(); }

}  // namespace zorv::render
