// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/drag_guides.h"

#include <QPainter>
#include <algorithm>

#include "report/band.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

// Every guide line is drawn in this one colour, one pixel wide.
const QColor kGuide(230, 0, 120);

// Formats a length in micrometres for the status bar. Millimetres divide by 1000 and show one
// decimal, inches divide by 25400 and show three, and pixels are taken at 96 per inch with no
// decimals. For example, 25400 reads "25.4 mm", "1.000 in" or "96 px".
QString Length(TMicrons v, TppUnitType units) {
  switch (units) {
    case TppUnitType::utMillimeters:
      return TDragGuides::tr("%1 mm").arg(static_cast<double>(v) / 1000.0, 0, 'f', 1);
    case TppUnitType::utInches:
      return TDragGuides::tr("%1 in").arg(static_cast<double>(v) / 25400.0, 0, 'f', 3);
    case TppUnitType::utScreenPixels:
      // Screen pixels, and any unit the switch does not name, fall through to the pixel text
      // below.
      break;
  }
  return TDragGuides::tr("%1 px").arg(static_cast<double>(v) * 96.0 / 25400.0, 0, 'f', 0);
}

}  // namespace

// Clearing band_ makes the next Move rebuild the neighbours without the new moving set. Clearing
// last_ leaves Paint with no guide to draw until the first Move.
void TDragGuides::Begin(const std::vector<TppComponent*>& moving) {
  moving_.assign(moving.begin(), moving.end());
  band_ = nullptr;
  last_ = {};
}

void TDragGuides::End() {
  moving_.clear();
  band_ = nullptr;
  last_ = {};
}

TGuideSnap TDragGuides::Move(const TppBand& target, const render::TBox& first, TMicrons raw_dx,
                             TMicrons raw_dy, const TDesignGrid& grid, TMicrons tolerance) {
  // The neighbour boxes are gathered only when the pointer enters a different band. While it stays
  // in one band, the guides built earlier are reused on every move.
  if (band_ != &target) {
    std::vector<render::TBox> neighbours;
    for (int i = 0; i < target.ObjectCount(); ++i) {
      const TppComponent* c = target.Objects(i);
      // The components being dragged are skipped, so they never offer guides to themselves.
      if (std::find(moving_.begin(), moving_.end(), c) != moving_.end()) continue;
      neighbours.push_back(
          {c->LeftMicrons(), c->TopMicrons(), c->WidthMicrons(), c->HeightMicrons()});
    }
    guides_ = TAlignmentGuides(neighbours);
    band_ = &target;
  }
  // Kept in last_ so that Paint and Last show the same snap this call returns.
  last_ = guides_.Snap(first, raw_dx, raw_dy, tolerance);
  // An axis no guide took lands on the grid.
  if (!last_.GuideX) last_.Dx = grid.Snapped(first.Left + raw_dx) - first.Left;
  if (!last_.GuideY) last_.Dy = grid.Snapped(first.Top + raw_dy) - first.Top;
  return last_;
}

void TDragGuides::Paint(QPainter& painter, const TDesignScale& scale,
                        const QRect& band_area) const {
  painter.setPen(QPen(kGuide, 1));
  if (last_.GuideX) {
    const int x = scale.ToPixels(*last_.GuideX);
    painter.drawLine(x, band_area.top(), x, band_area.bottom());
  }
  if (last_.GuideY) {
    // The vertical guide position is inside the band, so the band area's top is added to place it
    // on the canvas.
    const int y = band_area.top() + scale.ToPixels(*last_.GuideY);
    painter.drawLine(band_area.left(), y, band_area.right(), y);
  }
}

// Each of the four values goes through Length, so all of them share one unit.
QString TDragGuides::BoxText(const render::TBox& box, TppUnitType units) {
  return tr("Left %1  Top %2  Width %3  Height %4")
      .arg(Length(box.Left, units), Length(box.Top, units), Length(box.Width, units),
           Length(box.Height, units));
}

}  // namespace zorv::gui
