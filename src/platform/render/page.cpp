// SPDX-License-Identifier: Apache-2.0

#include "render/page.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/gbk.h"

namespace zorv::render {

TFontSpec TFontSpec::From(const TFont& font) {
  TFontSpec spec;
  spec.Name = GbkToUtf8(font.Name());
  spec.Size = font.Size();
  spec.Style = font.Style();
  spec.Color = font.Color();
  return spec;
}

TImageOp::TImageOp() = default;
TImageOp::TImageOp(TBox box, TBox clip, std::shared_ptr<const TImageData> image)
    : Box(box), Clip(clip), Image(std::move(image)) {}
TImageOp::TImageOp(const TImageOp&) = default;
TImageOp::TImageOp(TImageOp&&) noexcept = default;
TImageOp& TImageOp::operator=(const TImageOp&) = default;
TImageOp& TImageOp::operator=(TImageOp&&) noexcept = default;
TImageOp::~TImageOp() = default;

// The box starts inverted, so the first point sets all four edges.
TBox PathBounds(const TPathOp& op) {
  double x0 = std::numeric_limits<double>::max(), y0 = x0;
  double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
  auto add = [&](double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y);
    x1 = std::max(x1, x), y1 = std::max(y1, y);
  };
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
  for (const TPathStep& s : op.Steps) {
    if (s.Verb == TPathVerb::Close) continue;
    if (s.Verb != TPathVerb::Arc) {
      add(s.X, s.Y);
      continue;
    }
    const double from = s.From;
    double to = s.To;
    while (to < from) to += 360;
    auto on_circle = [&](double degrees) {
      add(s.X + s.Radius * std::cos(degrees * kRadiansPerDegree),
          s.Y + s.Radius * std::sin(degrees * kRadiansPerDegree));
    };
    on_circle(from);
    on_circle(to);
    // Besides both ends, each multiple of 90 from From up to below To is an extreme of the circle
    // that the arc reaches; 30 to 120 adds 90, the lowest point, since y grows downwards.
    for (double q = std::ceil(from / 90) * 90; q < to; q += 90) on_circle(q);
  }
  // With no points (no steps, or only Close steps), x0 stays above x1 and the result is the empty
  // box at 0, 0.
  if (x0 > x1) return {};
  // The edges are rounded first and the size is taken between them, so Left + Width is the rounded
  // right edge.
  const auto left = static_cast<TMicrons>(std::lround(x0));
  const auto top = static_cast<TMicrons>(std::lround(y0));
  return {left, top, static_cast<TMicrons>(std::lround(x1)) - left,
          static_cast<TMicrons>(std::lround(y1)) - top};
}

}  // namespace zorv::render
