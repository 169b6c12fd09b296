// SPDX-License-Identifier: Apache-2.0
// Outline: the palette; small drawing helpers; the value scale (round steps); the frame of the
// chart (title, legend); a pie; the axes, gridlines and labels of a chart with axes, then its
// series (areas, bars, lines, points, in that order so that none hides the thinner ones).

#include "report/chart/chart_ops.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "render/text_metrics.h"
#include "report/aggregate/printable_text.h"
#include "report/chart/chart.h"
#include "report/chart/chart_data.h"
#include "report/display_format.h"

namespace zorv {

namespace {

using render::TBox;
using render::TMicrons;

// The space left at the box's edges and between the title, legend, axis labels and plot.
constexpr TMicrons kGap = 1500;
constexpr TColor kGridColor = 0x00C8C8C8;
constexpr TColor kAxisColor = 0x00404040;

// Packs red into the low byte, then green, then blue. For example, Rgb(0x1F, 0x4E, 0x79) gives
// 0x00794E1F.
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

// Dark and light in turn, so that neighbouring series differ in grey as well as in hue.
constexpr TColor kPalette[] = {Rgb(0x1F, 0x4E, 0x79), Rgb(0xF4, 0xB1, 0x83), Rgb(0x38, 0x76, 0x3A),
                               Rgb(0xFF, 0xD9, 0x66), Rgb(0x70, 0x30, 0xA0), Rgb(0x9D, 0xC3, 0xE6),
                               Rgb(0xC0, 0x00, 0x00), Rgb(0xA9, 0xD1, 0x8E)};

// Rounds to the nearest whole unit, with halves going away from zero; coordinates stay in double
// while the layout is worked out.
TMicrons Round(double v) { return static_cast<TMicrons>(std::lround(v)); }

// Appends operations to the caller's op list, so the order of calls is the drawing order.
class TCanvas {
 public:
  explicit TCanvas(std::vector<render::TDrawOp>& ops) : ops_(ops) {}

  void Text(const TBox& box, std::string text, const render::TFontSpec& font,
            render::THAlign align = render::THAlign::Left,
            render::TRotation rotation = render::TRotation::Deg0, bool wrap = false) {
    // Empty texts and boxes without area add no operation.
    if (text.empty() || box.Width <= 0 || box.Height <= 0) return;
    auto& op = std::get<render::TTextOp>(ops_.emplace_back(render::TTextOp{}));
    op.Box = box;
    op.Text = std::move(text);
    op.Font = font;
    op.Align = align;
    op.Rotation = rotation;
    op.WordWrap = wrap;
  }

  void Line(TMicrons x1, TMicrons y1, TMicrons x2, TMicrons y2, TColor color, TMicrons weight,
            render::TLineStyle style = render::TLineStyle::Solid) {
    ops_.emplace_back(render::TLineOp{x1, y1, x2, y2, weight, color, style});
  }

  // Each corner is rounded from the double edges, so neighbouring rectangles meet without gaps
  // caused by rounding widths separately.
  void Rect(double left, double top, double width, double height, TColor fill,
            TColor pen = clNone) {
    render::TPathOp op;
    const TMicrons l = Round(left), t = Round(top);
    const TMicrons r = Round(left + width), b = Round(top + height);
    op.Steps = {{render::TPathVerb::Move, l, t},
                {render::TPathVerb::Line, r, t},
                {render::TPathVerb::Line, r, b},
                {render::TPathVerb::Line, l, b},
                {render::TPathVerb::Close}};
    op.Fill = fill;
    op.Pen = pen;
    op.Weight = 150;
    ops_.emplace_back(std::move(op));
  }

  void Path(render::TPathOp op) { ops_.emplace_back(std::move(op)); }

 private:
  // This is a reference: the canvas must not outlive the ops vector it writes to.
  std::vector<render::TDrawOp>& ops_;
};

struct TScale {
  double Min = 0, Max = 1, Step = 1;
  // Returns 0 when the scale has no extent, avoiding a division by zero.
  double Fraction(double v) const { return Max > Min ? (v - Min) / (Max - Min) : 0; }
};

// From lo to hi (zero included) in about five round steps (1, 2 or 5 times a power of ten).
TScale NiceScale(double lo, double hi) {
  // Zero is always on the scale, so bars grow from a visible base line.
  lo = std::min(lo, 0.0);
  hi = std::max(hi, 0.0);
  // Only an all-zero range reaches this line. Giving it a span of 1 keeps log10 below finite.
  if (hi - lo <= 0) hi = lo + 1;
  const double rough = (hi - lo) / 5;
  const double magnitude = std::pow(10, std::floor(std::log10(rough)));
  const double norm = rough / magnitude;
  // Example: lo 0 and hi 37 give rough 7.4, magnitude 1 and norm 7.4, so the step is 10 and the
  // scale runs from 0 to 40.
  const double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
  // The 1e-9 nudges stop floating error from pushing a bound out a step: a quotient of
  // 4.0000000000001 still ceils to 4, not 5.
  return {std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step, step};
}

struct TSeriesView {
  TppChartSeriesType Type;
  TColor Color;
  std::string Title;  // UTF-8
  // Points are summed by label, so the repeated labels that caNone produces show as one value per
  // category.
  std::unordered_map<std::string, double> ByLabel;
};

}  // namespace

TColor ChartPaletteColor(int index) {
  constexpr int n = static_cast<int>(std::size(kPalette));
  // The index wraps in both directions: with 8 colours, index 9 gives 1 and -1 gives 7.
  return kPalette[((index % n) + n) % n];
}

void AppendChartOps(const TppChart& chart, const TppChartData& data, const TBox& box,
                    std::vector<render::TDrawOp>& ops) {
  // Nothing is drawn in a box too small for the two outer gaps, or when there are no series.
  if (box.Width <= 2 * kGap || box.Height <= 2 * kGap || data.SeriesCount() == 0) return;
  TCanvas canvas(ops);
  const render::TFontSpec font = render::TFontSpec::From(chart.Font());
  render::TFontSpec title_font = font;
  title_font.Size += 2;
  title_font.Style.Include(TFontStyle::fsBold);
  // The height of an empty text in this font serves as one line of text for every layout step
  // below.
  const TMicrons line = render::MeasureText(font, "").Height;

  // What is left for the plot, as it shrinks.
  double left = box.Left + kGap, top = box.Top + kGap;
  // These four edges shrink as the title, legend, axis titles and labels claim space; the plot
  // gets what remains.
  double right = box.Left + box.Width - kGap, bottom = box.Top + box.Height - kGap;

  if (!chart.Title().empty()) {
    const TMicrons h = render::MeasureText(title_font, "").Height;
    canvas.Text({Round(left), Round(top), Round(right - left), h}, PrintableUtf8(chart.Title()),
                title_font, render::THAlign::Center);
    top += h + kGap;
  }

  const int n = data.SeriesCount();
  // The first series' type chooses between a pie, horizontal bars and a chart with vertical value
  // axis.
  const TppChartSeriesType kind = chart.Series(0).SeriesType();
  std::vector<TSeriesView> series;
  // Bounded by both counts, in case the chart's series changed after data was read.
  for (int i = 0; i < n && i < chart.SeriesCount(); ++i) {
    const TppChartSeries& s = chart.Series(i);
    TSeriesView& v = series.emplace_back();
    // In a horizontal chart every series becomes horizontal bars. Elsewhere, a horizontal bar
    // series falls back to vertical bars, so all series share one orientation of axes.
    v.Type =
        kind == TppChartSeriesType::stHorizBar ? TppChartSeriesType::stHorizBar : s.SeriesType();
    if (v.Type == TppChartSeriesType::stHorizBar && kind != TppChartSeriesType::stHorizBar) {
      v.Type = TppChartSeriesType::stBar;
    }
    v.Color = s.Color() != clNone ? s.Color() : ChartPaletteColor(i);
    // Untitled series are named Series n, numbered from 1.
    v.Title = s.Title().empty() ? "Series " + std::to_string(i + 1) : PrintableUtf8(s.Title());
    for (const TppChartPoint& p : data.Points(i)) v.ByLabel[p.Label] += p.Value;
  }

  // The legend at the right: a swatch and a text per series (per slice for a pie).
  std::vector<std::pair<std::string, TColor>> legend;
  const std::vector<TppChartPoint> pie_points =
      kind == TppChartSeriesType::stPie ? data.Points(0) : std::vector<TppChartPoint>{};
  if (kind == TppChartSeriesType::stPie) {
    const TColor fixed = chart.Series(0).Color();
    for (size_t i = 0; i < pie_points.size(); ++i) {
      // A pie colours each slice from the palette. The first series' own Color is used only when
      // there is a single slice.
      legend.emplace_back(pie_points[i].Label, fixed != clNone && pie_points.size() == 1
                                                   ? fixed
                                                   : ChartPaletteColor(static_cast<int>(i)));
    }
  } else {
    for (const TSeriesView& v : series) legend.emplace_back(v.Title, v.Color);
  }
  if (chart.ShowLegend() && !legend.empty()) {
    TMicrons widest = 0;
    for (const auto& [text, color] : legend) {
      widest = std::max(widest, render::MeasureText(font, text).Width);
    }
    const double swatch = line * 0.7;
    // The legend takes at most a third of the remaining width. Its texts get whatever width is
    // left after the swatch and gaps.
    const double width = std::min<double>(widest + swatch + 2 * kGap, (right - left) / 3);
    const double x = right - width;
    double y = top;
    for (const auto& [text, color] : legend) {
      // Entries that no longer fit above the bottom are dropped.
      if (y + line > bottom) break;
      canvas.Rect(x + kGap / 2.0, y + (line - swatch) / 2, swatch, swatch, color, kAxisColor);
      canvas.Text({Round(x + kGap + swatch), Round(y), Round(width - kGap - swatch), line}, text,
                  font);
      y += line;
    }
    // The plot shrinks to the left of the legend.
    right = x - kGap;
  }
  // Stops when the title and legend leave no room.
  if (right - left <= kGap || bottom - top <= kGap) return;

  if (kind == TppChartSeriesType::stPie) {
    double total = 0;
    // Negative values count as zero, so they get no slice.
    for (const TppChartPoint& p : pie_points) total += std::max(p.Value, 0.0);
    const double label_room = chart.ShowValues() ? 1.5 * line : 0;
    // With value labels on, the radius leaves 1.5 lines around the pie for them.
    const double r = std::max(0.0, std::min(right - left, bottom - top) / 2 - label_room);
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    if (total <= 0 || r <= 0) return;
    // Each slice starts where the last ended. For example, values 1 and 3 give sweeps of 90 and
    // 270 degrees.
    double angle = -90;
    for (size_t i = 0; i < pie_points.size(); ++i) {
      const double v = std::max(pie_points[i].Value, 0.0);
      if (v <= 0) continue;
      const double sweep = v / total * 360;
      render::TPathOp slice;
      slice.Steps.push_back({render::TPathVerb::Move, Round(cx), Round(cy)});
      render::TPathStep arc{render::TPathVerb::Arc, Round(cx), Round(cy), Round(r)};
      arc.From = angle;
      arc.To = angle + sweep;
      slice.Steps.push_back(arc);
      slice.Steps.push_back({render::TPathVerb::Close});
      // legend[i] matches pie_points[i] by index, so a slice keeps the colour its legend entry
      // shows even when other slices are skipped.
      slice.Fill = legend[i].second;
      slice.Pen = clWhite;
      slice.Weight = 300;
      canvas.Path(std::move(slice));
      if (chart.ShowValues()) {
        const double mid = (angle + sweep / 2) * 3.14159265358979323846 / 180;
        // Outside the slice's middle, leaning away from the pie on the side it stands.
        const double c = std::cos(mid), sn = std::sin(mid);
        const double tx = cx + (r + kGap / 2.0) * c;
        const double ty = cy + (r + kGap / 2.0) * sn;
        const std::string text = FormatFloat(chart.ValueFormat(), v);
        const TMicrons w = render::MeasureText(font, text).Width;
        // Shifts the text by half its size in the direction pointing out of the pie. On the right
        // side (c = 1) the text starts at the anchor; on the left (c = -1) it ends there.
        const double x = tx - w / 2.0 + c * w / 2.0;
        const double y = ty - line / 2.0 + sn * line / 2.0;
        canvas.Text({Round(x), Round(y), w, line}, text, font, render::THAlign::Center);
      }
      angle += sweep;
    }
    return;
  }

  // --- A chart with axes ----------------------------------------------------------------
  const bool horizontal = kind == TppChartSeriesType::stHorizBar;
  const std::vector<std::string> labels = data.Labels();
  const size_t categories = labels.size();
  const bool stacked = chart.Stacked();
  int bar_count = 0;
  for (const TSeriesView& v : series) {
    if (v.Type == TppChartSeriesType::stBar || v.Type == TppChartSeriesType::stHorizBar) {
      ++bar_count;
    }
  }
  auto is_bar = [](const TSeriesView& v) {
    return v.Type == TppChartSeriesType::stBar || v.Type == TppChartSeriesType::stHorizBar;
  };
  // Stacked bars sum per category, positives and negatives apart: 3 and 4 over -2 give hi 7 and lo
  // -2. Other series count each value on its own.
  double lo = 0, hi = 0;
  for (const std::string& label : labels) {
    double up = 0, down = 0;
    for (const TSeriesView& v : series) {
      auto it = v.ByLabel.find(label);
      if (it == v.ByLabel.end()) continue;
      const double value = it->second;
      if (stacked && is_bar(v)) {
        (value >= 0 ? up : down) += value;
      } else {
        lo = std::min(lo, value);
        hi = std::max(hi, value);
      }
    }
    lo = std::min(lo, down);
    hi = std::max(hi, up);
  }
  const TScale scale = NiceScale(lo, hi);
  std::vector<double> ticks;
  // Half a step of slack lets accumulated floating steps still reach Max. Near-zero ticks are
  // snapped to exactly 0 so they do not print as tiny negatives.
  for (double v = scale.Min; v <= scale.Max + scale.Step / 2; v += scale.Step) {
    ticks.push_back(std::fabs(v) < scale.Step * 1e-9 ? 0 : v);
  }
  std::vector<std::string> tick_texts;
  TMicrons tick_width = 0;
  for (double v : ticks) {
    tick_texts.push_back(FormatFloat(chart.AxisFormat(), v));
    tick_width = std::max(tick_width, render::MeasureText(font, tick_texts.back()).Width);
  }

  // Axis titles.
  if (!chart.LeftAxisTitle().empty()) {
    canvas.Text({Round(left), Round(top), line, Round(bottom - top)},
                PrintableUtf8(chart.LeftAxisTitle()), font, render::THAlign::Center,
                render::TRotation::Deg270);
    // The rotated left title takes one line's width plus half a gap off the plot's left.
    left += line + kGap / 2.0;
  }
  if (!chart.BottomAxisTitle().empty()) {
    canvas.Text({Round(left), Round(bottom - line), Round(right - left), line},
                PrintableUtf8(chart.BottomAxisTitle()), font, render::THAlign::Center);
    bottom -= line + kGap / 2.0;
  }
  if (chart.ShowValues()) top += line;  // room for the labels over the highest bars

  // The plot's box: the value labels of the ticks along the value axis, the labels of the
  // categories along the other.
  double plot_left = 0, plot_bottom = 0;
  TMicrons label_lines = 1;
  if (horizontal) {
    TMicrons widest = 0;
    for (const std::string& label : labels) {
      widest = std::max(widest, render::MeasureText(font, label).Width);
    }
    // Category labels sit left of the plot and get at most a third of the width.
    plot_left = left + std::min<double>(widest, (right - left) / 3) + kGap;
    plot_bottom = bottom - line - kGap / 2.0;
    right -= tick_width / 2.0;  // the last tick's text is centred on the plot's edge
  } else {
    plot_left = left + tick_width + kGap;
    // Labels wider than their place wrap onto a second line.
    const double slot = (right - plot_left) / static_cast<double>(std::max<size_t>(categories, 1));
    for (const std::string& label : labels) {
      // If any label overflows its share of the width, every label gets two lines.
      if (render::MeasureText(font, label).Width > slot) label_lines = 2;
    }
    plot_bottom = bottom - label_lines * line - kGap / 2.0;
  }
  const double plot_top = top, plot_right = right;
  const double plot_w = plot_right - plot_left, plot_h = plot_bottom - plot_top;
  // Gives up when the labels and titles leave no plot.
  if (plot_w <= 0 || plot_h <= 0) return;
  // Where a value stands along the value axis.
  auto at = [&](double v) {
    // Horizontal charts grow rightwards from plot_left. Vertical charts grow upwards from
    // plot_bottom, so y falls as the value rises.
    return horizontal ? plot_left + scale.Fraction(v) * plot_w
                      : plot_bottom - scale.Fraction(v) * plot_h;
  };

  for (size_t t = 0; t < ticks.size(); ++t) {
    const double p = at(ticks[t]);
    if (horizontal) {
      if (chart.ShowGridLines()) {
        canvas.Line(Round(p), Round(plot_top), Round(p), Round(plot_bottom), kGridColor, 0,
                    render::TLineStyle::Dot);
      }
      const TMicrons w = render::MeasureText(font, tick_texts[t]).Width;
      canvas.Text({Round(p - w / 2.0), Round(plot_bottom + kGap / 2.0), w, line}, tick_texts[t],
                  font, render::THAlign::Center);
    } else {
      if (chart.ShowGridLines()) {
        canvas.Line(Round(plot_left), Round(p), Round(plot_right), Round(p), kGridColor, 0,
                    render::TLineStyle::Dot);
      }
      canvas.Text({Round(plot_left - kGap - tick_width), Round(p - line / 2.0), tick_width, line},
                  tick_texts[t], font, render::THAlign::Right);
    }
  }
  // The zero line lies inside the plot because NiceScale always includes zero.
  const double zero = at(0);
  if (horizontal) {
    canvas.Line(Round(plot_left), Round(plot_bottom), Round(plot_right), Round(plot_bottom),
                kAxisColor, 200);
    canvas.Line(Round(zero), Round(plot_top), Round(zero), Round(plot_bottom), kAxisColor, 200);
  } else {
    canvas.Line(Round(plot_left), Round(plot_top), Round(plot_left), Round(plot_bottom), kAxisColor,
                200);
    canvas.Line(Round(plot_left), Round(zero), Round(plot_right), Round(zero), kAxisColor, 200);
  }
  // With no categories, only the axes and ticks are drawn.
  if (categories == 0) return;

  // Each category gets an equal slot along the category axis, and its bars and points are placed
  // within that slot.
  const double slot = (horizontal ? plot_h : plot_w) / static_cast<double>(categories);
  for (size_t i = 0; i < categories; ++i) {
    const double from = (horizontal ? plot_top : plot_left) + slot * static_cast<double>(i);
    if (horizontal) {
      canvas.Text(
          {Round(left), Round(from + (slot - line) / 2), Round(plot_left - kGap - left), line},
          labels[i], font, render::THAlign::Right);
    } else {
      canvas.Text({Round(from), Round(plot_bottom + kGap / 2.0), Round(slot), label_lines * line},
                  labels[i], font, render::THAlign::Center, render::TRotation::Deg0,
                  label_lines > 1);
    }
  }

  // Places a value's text beyond the bar's end or the point. On a horizontal chart it goes after
  // positives and before negatives; on a vertical chart it goes above positives and below
  // negatives.
  auto value_label = [&](double v, double along, double across_end, bool negative) {
    if (!chart.ShowValues()) return;
    const std::string text = FormatFloat(chart.ValueFormat(), v);
    const TMicrons w = render::MeasureText(font, text).Width;
    if (horizontal) {
      const double x = negative ? across_end - w - kGap / 3.0 : across_end + kGap / 3.0;
      canvas.Text({Round(x), Round(along - line / 2.0), w, line}, text, font);
    } else {
      const double y = negative ? across_end + kGap / 6.0 : across_end - line - kGap / 6.0;
      canvas.Text({Round(along - w / 2.0), Round(y), w, line}, text, font, render::THAlign::Center);
    }
  };

  // Areas first, then bars, then lines and points on top.
  const int order[] = {static_cast<int>(TppChartSeriesType::stArea), -1,
                       static_cast<int>(TppChartSeriesType::stLine),
                       static_cast<int>(TppChartSeriesType::stPoint)};
  // Running stack tops per category, positive and negative, shared by all stacked bar series in
  // their order.
  std::vector<double> up(categories, 0), down(categories, 0);
  for (int pass : order) {
    int bar_index = 0;
    for (const TSeriesView& v : series) {
      const bool bar = is_bar(v);
      // Pass -1 draws every bar series; the other passes draw the series of one type. bar_index
      // counts earlier bar series in every pass, so each bar series keeps its own place side by
      // side.
      if (pass == -1 ? !bar : static_cast<int>(v.Type) != pass) {
        if (bar) ++bar_index;
        continue;
      }
      if (bar) {
        const double group = slot * 0.7;
        // Bars fill 70% of the slot, starting 15% in. Side by side, each gets an equal share: 3
        // bar series in a 1000-wide slot are 233.3 thick.
        const double thick = stacked ? group : group / std::max(bar_count, 1);
        for (size_t i = 0; i < categories; ++i) {
          auto it = v.ByLabel.find(labels[i]);
          if (it == v.ByLabel.end()) continue;
          const double value = it->second;
          double base = 0;
          // A stacked bar starts where the previous bar of the same sign ended.
          if (stacked) base = value >= 0 ? up[i] : down[i];
          const double a = at(base), b = at(base + value);
          if (stacked) (value >= 0 ? up[i] : down[i]) += value;
          const double start = (horizontal ? plot_top : plot_left) + slot * static_cast<double>(i) +
                               slot * 0.15 + (stacked ? 0 : thick * bar_index);
          if (horizontal) {
            canvas.Rect(std::min(a, b), start, std::fabs(b - a), thick, v.Color, kAxisColor);
          } else {
            canvas.Rect(start, std::min(a, b), thick, std::fabs(b - a), v.Color, kAxisColor);
          }
          if (!stacked || chart.ShowValues()) {
            value_label(value, start + thick / 2, b, value < 0);
          }
        }
        ++bar_index;
        continue;
      }
      // Lines, areas and points through the middle of each label's place.
      std::vector<std::pair<double, double>> points;
      for (size_t i = 0; i < categories; ++i) {
        auto it = v.ByLabel.find(labels[i]);
        if (it == v.ByLabel.end()) continue;
        // Positions use plot_left and a vertical value axis. In a horizontal chart every series is
        // a bar, so this code never runs there.
        points.emplace_back(plot_left + slot * (static_cast<double>(i) + 0.5), at(it->second));
      }
      if (points.empty()) continue;
      if (v.Type == TppChartSeriesType::stArea) {
        render::TPathOp area;
        // The area closes down to the zero line below its first and last points.
        area.Steps.push_back({render::TPathVerb::Move, Round(points.front().first), Round(zero)});
        for (const auto& [x, y] : points) {
          area.Steps.push_back({render::TPathVerb::Line, Round(x), Round(y)});
        }
        area.Steps.push_back({render::TPathVerb::Line, Round(points.back().first), Round(zero)});
        area.Steps.push_back({render::TPathVerb::Close});
        area.Fill = v.Color;
        area.Pen = kAxisColor;
        area.Weight = 150;
        canvas.Path(std::move(area));
      } else if (v.Type == TppChartSeriesType::stLine) {
        render::TPathOp polyline;
        for (const auto& [x, y] : points) {
          // The first point moves the pen, and each later point draws a line to itself.
          polyline.Steps.push_back(
              {polyline.Steps.empty() ? render::TPathVerb::Move : render::TPathVerb::Line, Round(x),
               Round(y)});
        }
        polyline.Pen = v.Color;
        polyline.Weight = 600;
        canvas.Path(std::move(polyline));
      }
      if (v.Type == TppChartSeriesType::stPoint || v.Type == TppChartSeriesType::stLine) {
        // Point series get larger markers; line series get smaller ones at each vertex.
        const TMicrons radius = v.Type == TppChartSeriesType::stPoint ? 1000 : 600;
        for (const auto& [x, y] : points) {
          render::TPathOp dot;
          render::TPathStep circle{render::TPathVerb::Arc, Round(x), Round(y), radius};
          circle.From = 0;
          circle.To = 360;
          dot.Steps = {circle, {render::TPathVerb::Close}};
          dot.Fill = v.Color;
          dot.Pen = kAxisColor;
          dot.Weight = 100;
          canvas.Path(std::move(dot));
        }
      }
      // k walks points in step with the categories that have a value, making the same skips as
      // when points was filled.
      for (size_t i = 0, k = 0; i < categories; ++i) {
        auto it = v.ByLabel.find(labels[i]);
        if (it == v.ByLabel.end()) continue;
        value_label(it->second, points[k].first, points[k].second, it->second < 0);
        ++k;
      }
    }
  }
}

}  // namespace zorv
