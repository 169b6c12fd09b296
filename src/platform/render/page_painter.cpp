#include "render/page_painter.h"

#include <cmath>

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

PangoAlignment ToPango(THAlign align) {
  switch (align) {
    case THAlign::Center:
      return PANGO_ALIGN_CENTER;
    case THAlign::Right:
      return PANGO_ALIGN_RIGHT;
    case THAlign::Left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

struct TPagePainter::TImpl {
  cairo_t* Cr;
  detail::TContextPtr Context;
  detail::TLayoutCache Cache;
  double Hairline;  // points; a pen of no weight draws this wide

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
    PangoLayout* layout = entry.Layout;
    const int box_width = MicronsToPangoUnits(op.Box.Width);
    const int box_height = MicronsToPangoUnits(op.Box.Height);
    if (op.WordWrap) {
      pango_layout_set_width(layout, std::max(1, box_width));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      pango_layout_set_alignment(layout, ToPango(op.Align));
    } else {
      pango_layout_set_width(layout, -1);
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    }
    detail::SetLayoutText(layout, op.Text);
    detail::CheckUnknownGlyphs(entry, op.Text);

    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    int dx = 0;  // pango units from the box's left edge to the layout's
    if (!op.WordWrap) {
      // One line per paragraph, aligned by hand: wider than the box, a right-aligned text shows
      // its end and a centred one its middle.
      if (op.Align == THAlign::Center) dx = (box_width - logical.width) / 2 - logical.x;
      if (op.Align == THAlign::Right) dx = box_width - logical.width - logical.x;
    }
    // Clip only where ink would leave the box: most cells fit, and a clip costs in the file.
    const bool fits = ink.width == 0 || (dx + ink.x >= 0 && dx + ink.x + ink.width <= box_width &&
                                         ink.y >= 0 && ink.y + ink.height <= box_height);
    if (!fits) {
      cairo_save(Cr);
      cairo_rectangle(Cr, x, y, w, h);
      cairo_clip(Cr);
    }
    cairo_set_source_rgb(Cr, r, g, b);
    cairo_move_to(Cr, x + static_cast<double>(dx) / PANGO_SCALE, y);
    pango_cairo_show_layout(Cr, layout);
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
