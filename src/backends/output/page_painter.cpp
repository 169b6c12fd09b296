// SPDX-License-Identifier: Apache-2.0

#include "render/page_painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "output/ink_map_p.h"
#include "output/pango_text_p.h"
#include "output/picture_cache_p.h"
#include "render/image_data.h"

namespace zorv::render {

namespace {

constexpr double kPi = std::numbers::pi;

// How far (points) a white fill must stay from ink to be skipped on a vector surface: a pixel
// at 36 dpi, well past what a viewer's smoothing or a thin line's widening to a whole pixel
// reaches at any resolution it is read or printed at.
constexpr double kVectorInkMargin = 2;

bool IsWhite(TColor color) {
  double r = 0, g = 0, b = 0;
  return detail::ColorToRgb(color, r, g, b) && r == 1 && g == 1 && b == 1;
}

detail::TInkMap::TRect PointsRect(const TBox& box) {
  const double x = MicronsToPoints(box.Left), y = MicronsToPoints(box.Top);
  return {x, y, x + MicronsToPoints(box.Width), y + MicronsToPoints(box.Height)};
}

detail::TInkMap::TRect Widened(detail::TInkMap::TRect r, double by) {
  return {r.X0 - by, r.Y0 - by, r.X1 + by, r.Y1 + by};
}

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
  // Where the page being drawn has ink, so that fills in the paper's white that would cover
  // none are left out: a table's opaque cells would otherwise put a fill between every two
  // texts, which doubles the PDF's content and the time to write it.
  detail::TInkMap Ink;
  double InkMargin;  // points

  struct TPlacedLine {
    PangoLayoutLine* Line;  // owned by the layout
    std::int64_t X;         // pango units from the box's left edge
    std::int64_t Baseline;  // pango units from the box's top
  };
  std::vector<TPlacedLine> Lines;  // of the text being drawn; kept for its capacity

  // What waits to be drawn together by Flush: lines of one pen, stroked, or rectangles of one
  // colour, filled (so that touching ones, as a barcode's modules, show no seam between them).
  // Texts clear of them are drawn meanwhile, so that a table's frame is stroked once a page,
  // not once between every two cells. Lines as their ends, rectangles as corner and size.
  enum class TPending { Nothing, Lines, Fills };
  TPending Pending = TPending::Nothing;
  std::vector<std::array<double, 4>> PendingShapes;
  detail::TInkMap PendingInk;
  double LineWidth = 0;
  TColor LineColor = clBlack;
  TLineStyle LineStyle = TLineStyle::Solid;

  // Pictures as decoded for this painter's output, each once.
  detail::TPictureCache Pictures;
  double PicturePixelsPerPoint;  // what a picture is decoded at
  bool Vector;                   // a PDF or the like, rather than pixels

  explicit TImpl(cairo_t* cr)
      : Cr(cr),
        Context(pango_cairo_create_context(cr)),
        Cache(Context.get()),
        Vector(IsVectorSurface(cr)) {
    detail::ConfigureContext(Context.get());
    if (Vector) {
      Hairline = 0;  // the thinnest line the viewer or printer can show
      InkMargin = kVectorInkMargin;
      PicturePixelsPerPoint = kPdfPictureDpi / kPointsPerInch;
    } else {
      double dx = 1, dy = 0;
      cairo_device_to_user_distance(cr, &dx, &dy);
      Hairline = std::hypot(dx, dy);  // one pixel
      InkMargin = std::max(kVectorInkMargin, 2 * Hairline);
      PicturePixelsPerPoint = 1 / Hairline;
    }
  }

  // Whether a fill of this colour over this box can change what the page shows.
  bool FillShows(TColor color, detail::TInkMap::TRect box) const {
    return !IsWhite(color) || Ink.Touches(box);
  }

  // Half the width a pen's stroke takes at least, points: a hairline shows as a pixel.
  double HalfStroke(double width) const { return std::max(width, Hairline > 0 ? Hairline : 1) / 2; }

  double PenWidth(TMicrons weight) const { return weight < 1 ? Hairline : MicronsToPoints(weight); }

  void Flush() {
    const TPending pending = std::exchange(Pending, TPending::Nothing);
    if (pending == TPending::Nothing) return;
    cairo_new_path(Cr);
    for (const auto& [a, b, c, d] : PendingShapes) {
      if (pending == TPending::Fills) {
        cairo_rectangle(Cr, a, b, c, d);
      } else {
        cairo_move_to(Cr, a, b);
        cairo_line_to(Cr, c, d);
      }
    }
    PendingShapes.clear();
    PendingInk.Clear();
    detail::SetSourceColor(Cr, LineColor);
    if (pending == TPending::Fills) {
      cairo_fill(Cr);
      return;
    }
    cairo_set_line_width(Cr, LineWidth);
    // Square ends close the corners where a frame's lines meet.
    cairo_set_line_cap(
        Cr, LineStyle == TLineStyle::Solid ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    SetDash(LineStyle, LineWidth);
    cairo_stroke(Cr);
    cairo_set_dash(Cr, nullptr, 0, 0);
  }

  // Dash lengths in multiples of the pen's width, at least 0.75 pt, so that a hairline's
  // pattern still shows.
  void SetDash(TLineStyle style, double width) const {
    const double u = std::max(width, 0.75);
    switch (style) {
      case TLineStyle::Solid:
        cairo_set_dash(Cr, nullptr, 0, 0);
        return;
      case TLineStyle::Dash: {
        const double dashes[] = {6 * u, 3 * u};
        cairo_set_dash(Cr, dashes, 2, 0);
        return;
      }
      case TLineStyle::Dot: {
        const double dashes[] = {u, 2 * u};
        cairo_set_dash(Cr, dashes, 2, 0);
        return;
      }
      case TLineStyle::DashDot: {
        const double dashes[] = {6 * u, 2 * u, u, 2 * u};
        cairo_set_dash(Cr, dashes, 4, 0);
        return;
      }
    }
  }

  void DrawLine(const TLineOp& op) {
    double r = 0, g = 0, b = 0;
    if (!detail::ColorToRgb(op.Color, r, g, b)) return;
    const double width = PenWidth(op.Weight);
    if (Pending != TPending::Lines || width != LineWidth || op.Color != LineColor ||
        op.Style != LineStyle) {
      Flush();
      Pending = TPending::Lines;
      LineWidth = width;
      LineColor = op.Color;
      LineStyle = op.Style;
    }
    const double x1 = MicronsToPoints(op.X1), y1 = MicronsToPoints(op.Y1);
    const double x2 = MicronsToPoints(op.X2), y2 = MicronsToPoints(op.Y2);
    PendingShapes.push_back({x1, y1, x2, y2});
    // Square ends reach half the pen's width past each end as well.
    const detail::TInkMap::TRect ink =
        Widened({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)},
                HalfStroke(width));
    Ink.Add(ink);
    PendingInk.Add(ink);
  }

  void DrawRect(const TRectOp& op) {
    if (op.Box.Width < 0 || op.Box.Height < 0) return;
    const double x = MicronsToPoints(op.Box.Left), y = MicronsToPoints(op.Box.Top);
    const double w = MicronsToPoints(op.Box.Width), h = MicronsToPoints(op.Box.Height);
    const detail::TInkMap::TRect box = PointsRect(op.Box);
    const bool fill = op.Box.Width > 0 && op.Box.Height > 0 && FillShows(op.Fill, box);
    double r = 0, g = 0, b = 0;
    if (!detail::ColorToRgb(op.Pen, r, g, b)) {
      if (!fill || !detail::ColorToRgb(op.Fill, r, g, b)) return;
      if (Pending != TPending::Fills || op.Fill != LineColor) {
        Flush();
        Pending = TPending::Fills;
        LineColor = op.Fill;
      }
      PendingShapes.push_back({x, y, w, h});
      Ink.Add(box);
      PendingInk.Add(box);
      return;
    }
    Flush();
    if (fill && detail::SetSourceColor(Cr, op.Fill)) {
      cairo_rectangle(Cr, x, y, w, h);
      cairo_fill(Cr);
      Ink.Add(box);
    }
    if (detail::SetSourceColor(Cr, op.Pen)) {
      cairo_rectangle(Cr, x, y, w, h);
      const double width = PenWidth(op.Weight);
      cairo_set_line_width(Cr, width);
      cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER);
      cairo_stroke(Cr);
      Ink.Add(Widened(box, HalfStroke(width)));
    }
  }

  // The outline of a shape as the current path.
  void ShapePath(const TShapeOp& op) const {
    const double x = MicronsToPoints(op.Box.Left), y = MicronsToPoints(op.Box.Top);
    const double w = MicronsToPoints(op.Box.Width), h = MicronsToPoints(op.Box.Height);
    cairo_new_path(Cr);
    switch (op.Kind) {
      case TShapeKind::Rectangle:
        cairo_rectangle(Cr, x, y, w, h);
        return;
      case TShapeKind::RoundRect: {
        const double r = std::clamp(MicronsToPoints(op.Radius), 0.0, std::min(w, h) / 2);
        cairo_new_sub_path(Cr);
        cairo_arc(Cr, x + w - r, y + r, r, -kPi / 2, 0);
        cairo_arc(Cr, x + w - r, y + h - r, r, 0, kPi / 2);
        cairo_arc(Cr, x + r, y + h - r, r, kPi / 2, kPi);
        cairo_arc(Cr, x + r, y + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(Cr);
        return;
      }
      case TShapeKind::Ellipse:
        if (w <= 0 || h <= 0) return;
        cairo_save(Cr);
        cairo_translate(Cr, x + w / 2, y + h / 2);
        cairo_scale(Cr, w / 2, h / 2);
        cairo_arc(Cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(Cr);  // the path stays, the pen is not scaled
        return;
    }
  }

  void DrawShape(const TShapeOp& op) {
    Flush();
    if (op.Box.Width < 0 || op.Box.Height < 0) return;
    const detail::TInkMap::TRect box = PointsRect(op.Box);
    if (op.Box.Width > 0 && op.Box.Height > 0 && FillShows(op.Fill, box) &&
        detail::SetSourceColor(Cr, op.Fill)) {
      ShapePath(op);
      cairo_fill(Cr);
      Ink.Add(box);
    }
    if (detail::SetSourceColor(Cr, op.Pen)) {
      ShapePath(op);
      const double width = PenWidth(op.Weight);
      Ink.Add(Widened(box, HalfStroke(width)));
      cairo_set_line_width(Cr, width);
      cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER);
      cairo_set_line_cap(Cr, CAIRO_LINE_CAP_BUTT);
      SetDash(op.Style, width);
      cairo_stroke(Cr);
      cairo_set_dash(Cr, nullptr, 0, 0);
    }
    cairo_new_path(Cr);
  }

  // A path's steps as the current path, in points.
  void PathSteps(const TPathOp& op) const {
    cairo_new_path(Cr);
    for (const TPathStep& s : op.Steps) {
      const double x = MicronsToPoints(s.X), y = MicronsToPoints(s.Y);
      switch (s.Verb) {
        case TPathVerb::Move:
          cairo_move_to(Cr, x, y);
          break;
        case TPathVerb::Line:
          cairo_line_to(Cr, x, y);
          break;
        case TPathVerb::Arc: {
          const double from = s.From * kPi / 180;
          double to = s.To * kPi / 180;
          while (to < from) to += 2 * kPi;
          cairo_arc(Cr, x, y, MicronsToPoints(s.Radius), from, to);
          break;
        }
        case TPathVerb::Close:
          cairo_close_path(Cr);
          break;
      }
    }
  }

  void DrawPath(const TPathOp& op) {
    Flush();
    if (op.Steps.empty()) return;
    const detail::TInkMap::TRect box = PointsRect(PathBounds(op));
    if (FillShows(op.Fill, box) && detail::SetSourceColor(Cr, op.Fill)) {
      PathSteps(op);
      cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(Cr);
      Ink.Add(box);
    }
    if (detail::SetSourceColor(Cr, op.Pen)) {
      PathSteps(op);
      const double width = PenWidth(op.Weight);
      Ink.Add(Widened(box, HalfStroke(width)));
      cairo_set_line_width(Cr, width);
      cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(Cr, CAIRO_LINE_CAP_BUTT);
      SetDash(op.Style, width);
      cairo_stroke(Cr);
      cairo_set_dash(Cr, nullptr, 0, 0);
    }
    cairo_new_path(Cr);
  }

  void DrawImage(const TImageOp& op) {
    Flush();
    if (op.Image == nullptr || op.Box.Width <= 0 || op.Box.Height <= 0 || op.Clip.Width <= 0 ||
        op.Clip.Height <= 0) {
      return;
    }
    const detail::TInkMap::TRect box = PointsRect(op.Box), clip = PointsRect(op.Clip);
    const detail::TPictureCache::TRect visible{std::max(box.X0, clip.X0), std::max(box.Y0, clip.Y0),
                                               std::min(box.X1, clip.X1),
                                               std::min(box.Y1, clip.Y1)};
    if (visible.X1 <= visible.X0 || visible.Y1 <= visible.Y0) return;
    const detail::TPictureCache::TPlacement placed =
        Pictures.Place(op.Image, {box.X0, box.Y0, box.X1, box.Y1}, visible, PicturePixelsPerPoint);
    if (placed.Surface == nullptr) return;
    Ink.Add({visible.X0, visible.Y0, visible.X1, visible.Y1});
    cairo_save(Cr);
    cairo_rectangle(Cr, visible.X0, visible.Y0, visible.X1 - visible.X0, visible.Y1 - visible.Y0);
    cairo_clip(Cr);
    cairo_translate(Cr, placed.X, placed.Y);
    cairo_scale(Cr, placed.ScaleX, placed.ScaleY);
    cairo_set_source_surface(Cr, placed.Surface, 0, 0);
    // The picture's edge is its edge: no blending with what lies beyond it. A PDF's viewer
    // keeps that on its own; padding there would have cairo copy the picture to a larger one.
    cairo_pattern_set_extend(cairo_get_source(Cr), Vector ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(Cr, 0, 0, cairo_image_surface_get_width(placed.Surface),
                    cairo_image_surface_get_height(placed.Surface));
    cairo_fill(Cr);
    cairo_restore(Cr);
  }

  void DrawText(const TTextOp& op) {
    if (op.Box.Width <= 0 || op.Box.Height <= 0) return;
    const double x = MicronsToPoints(op.Box.Left), y = MicronsToPoints(op.Box.Top);
    const double w = MicronsToPoints(op.Box.Width), h = MicronsToPoints(op.Box.Height);
    // All a text draws lies in its box: clear of what waits, it may go first.
    const detail::TInkMap::TRect box{x, y, x + w, y + h};
    if (PendingInk.Touches(box)) Flush();
    if (FillShows(op.Background, box) && detail::SetSourceColor(Cr, op.Background)) {
      cairo_rectangle(Cr, x, y, w, h);
      cairo_fill(Cr);
      Ink.Add(box);
    }
    double r = 0, g = 0, b = 0;
    if (op.Text.empty() || !detail::ColorToRgb(op.Font.Color, r, g, b)) return;
    const int turns = QuarterTurns(op.Rotation);
    if (turns == 0) {
      DrawLines(op, op.Box, r, g, b, true);
      return;
    }
    // Laid out upright in the turned box, then turned about the centre both boxes share; the
    // ink is taken as the whole box.
    cairo_save(Cr);
    cairo_translate(Cr, x + w / 2, y + h / 2);
    cairo_rotate(Cr, turns * kPi / 2);
    cairo_translate(Cr, -(x + w / 2), -(y + h / 2));
    DrawLines(op, LayoutBox(op), r, g, b, false);
    cairo_restore(Cr);
    Ink.Add(box);
  }

  static int QuarterTurns(TRotation rotation) {
    switch (rotation) {
      case TRotation::Deg90:
        return 1;
      case TRotation::Deg180:
        return 2;
      case TRotation::Deg270:
        return 3;
      default:
        return 0;
    }
  }

  // op's lines laid out in box, in colour r, g, b; their ink is added when add_ink.
  void DrawLines(const TTextOp& op, const TBox& box, double r, double g, double b, bool add_ink) {
    const double x = MicronsToPoints(box.Left), y = MicronsToPoints(box.Top);
    const double w = MicronsToPoints(box.Width), h = MicronsToPoints(box.Height);
    detail::TLayoutCache::TEntry& entry = Cache.For(op.Font);
    const int box_width = MicronsToPangoUnits(box.Width);
    const int box_height = MicronsToPangoUnits(box.Height);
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
    // The lines' ink, pango units from the box's corner.
    std::int64_t ink_x0 = 0, ink_y0 = 0, ink_x1 = 0, ink_y1 = 0;
    bool inked = false;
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
      if (ink.width > 0 && ink.height > 0) {
        const std::int64_t x0 = left + ink.x, y0 = baseline + ink.y;
        const std::int64_t x1 = x0 + ink.width, y1 = y0 + ink.height;
        ink_x0 = inked ? std::min(ink_x0, x0) : x0;
        ink_y0 = inked ? std::min(ink_y0, y0) : y0;
        ink_x1 = inked ? std::max(ink_x1, x1) : x1;
        ink_y1 = inked ? std::max(ink_y1, y1) : y1;
        inked = true;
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
    if (inked && add_ink) {
      // Drawn clipped to the box when it did not fit.
      const auto points = [](std::int64_t units) {
        return static_cast<double>(units) / PANGO_SCALE;
      };
      Ink.Add({std::max(x, x + points(ink_x0)), std::max(y, y + points(ink_y0)),
               std::min(x + w, x + points(ink_x1)), std::min(y + h, y + points(ink_y1))});
    }
  }
};

TPagePainter::TPagePainter(cairo_t* cr) : impl_(std::make_unique<TImpl>(cr)) {}

TPagePainter::~TPagePainter() = default;

void TPagePainter::DrawPage(const TPage& page) {
  pango_cairo_update_context(impl_->Cr, impl_->Context.get());
  Flush();
  // The page is known from here to its end: white paper and what was drawn on it.
  struct TPageScope {
    detail::TInkMap& Ink;
    detail::TInkMap& PendingInk;
    ~TPageScope() {
      Ink.End();
      PendingInk.End();
    }
  } scope{impl_->Ink, impl_->PendingInk};
  impl_->Ink.Begin(MicronsToPoints(page.Height), impl_->InkMargin);
  impl_->PendingInk.Begin(MicronsToPoints(page.Height), impl_->InkMargin);
  for (const TDrawOp& op : page.Ops) Draw(op);
  Flush();
}

void TPagePainter::Draw(const TDrawOp& op) {
  std::visit(
      [this](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, TTextOp>) {
          impl_->DrawText(o);
        } else if constexpr (std::is_same_v<T, TLineOp>) {
          impl_->DrawLine(o);
        } else if constexpr (std::is_same_v<T, TRectOp>) {
          impl_->DrawRect(o);
        } else if constexpr (std::is_same_v<T, TShapeOp>) {
          impl_->DrawShape(o);
        } else if constexpr (std::is_same_v<T, TPathOp>) {
          impl_->DrawPath(o);
        } else {
          static_assert(std::is_same_v<T, TImageOp>);
          impl_->DrawImage(o);
        }
      },
      op);
}

void TPagePainter::Flush() { impl_->Flush(); }

}  // namespace zorv::render
