// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/design_ruler.h"

#include <QPainter>
#include <cmath>

#include "gui/designer/design_canvas.h"

namespace zorv::gui {

namespace {

// A unit's ticks: the minor step in micrometres, every how many a medium and a major tick
// come, and what a major tick's label counts.
struct TTicks {
  // Minor is in micrometres; Medium and Major count minor steps, and LabelPerMajor is what one
  // major step adds to the label.
  double Minor;
  int Medium;
  int Major;
  double LabelPerMajor;
};

// Millimetres: a 1 mm minor tick, medium every 5, major every 10, labelled 10, 20 ... Inches: 1/8
// inch, medium at the half inch, major at each inch labelled 1, 2 ... Screen pixels and any other
// unit: 10 px at 96 dpi, major every 100 px labelled 100, 200 ...
TTicks TicksOf(TppUnitType units) {
  switch (units) {
    case TppUnitType::utMillimeters:
      return {1000, 5, 10, 10};  // labelled every centimetre, in millimetres
    case TppUnitType::utInches:
      return {25400.0 / 8, 4, 8, 1};
    case TppUnitType::utScreenPixels:
      break;
  }
  return {25400.0 / 96 * 10, 5, 10, 100};
}

}  // namespace

TDesignRuler::TDesignRuler(Qt::Orientation orientation, TDesignCanvas& canvas, QWidget* parent)
    : QWidget(parent), orientation_(orientation), canvas_(canvas) {
  setObjectName(orientation == Qt::Horizontal ? QStringLiteral("HorizontalRuler")
                                              : QStringLiteral("VerticalRuler"));
  if (orientation == Qt::Horizontal) {
    setFixedHeight(kThickness);
  } else {
    setFixedWidth(kThickness);
  }
}

void TDesignRuler::SetUnits(TppUnitType units) {
  units_ = units;
  update();
}

void TDesignRuler::SetOffset(int offset) {
  offset_ = offset;
  update();
}

void TDesignRuler::DrawScale(QPainter& p, int start, int length) {
  const TTicks t = TicksOf(units_);
  const double px_per_micron = canvas_.Scale().PixelsPerMicron();
  const double minor_px = t.Minor * px_per_micron;
  // Minor ticks only while they stand apart.
  const int every = minor_px >= 4 ? 1 : (minor_px * t.Medium >= 4 ? t.Medium : t.Major);
  const bool across = orientation_ == Qt::Horizontal;
  const int thick = kThickness;
  // i counts minor steps from start; the loop ends at the first tick past start + length.
  for (int i = 0;; i += every) {
    const double at = start + i * minor_px;
    if (at > start + length) break;
    // With kThickness 22: major ticks 16 px, medium 11, minor 5, all hanging from the edge next to
    // the canvas.
    const int len = i % t.Major == 0 ? thick - 6 : (i % t.Medium == 0 ? thick / 2 : thick / 4);
    const int pos = static_cast<int>(std::lround(at));
    if (across) {
      p.drawLine(pos, thick - len, pos, thick - 1);
    } else {
      p.drawLine(thick - len, pos, thick - 1, pos);
    }
    // i is a multiple of Major here, so the division is exact: in millimetres i = 20 gives 2 × 10,
    // "20". The zero tick gets no label.
    if (i % t.Major == 0 && i > 0) {
      const QString label = QString::number(i / t.Major * t.LabelPerMajor);
      if (across) {
        p.drawText(pos + 2, 10, label);
      } else {
        p.save();
        // Vertical labels run rotated a quarter turn, just below their tick.
        p.translate(10, pos + 2);
        p.rotate(90);
        p.drawText(0, 0, label);
        p.restore();
      }
    }
  }
}

void TDesignRuler::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.fillRect(rect(), QColor(240, 242, 245));
  p.setPen(QColor(90, 95, 105));
  QFont f = font();
  f.setPointSize(7);
  p.setFont(f);
  if (orientation_ == Qt::Horizontal) {
    DrawScale(p, offset_, canvas_.width());
  } else {
    // Each strip gets a lighter background and its own scale starting at its AreaTop, so every
    // band measures from its own top.
    for (const TDesignCanvas::TStripInfo& s : canvas_.Strips()) {
      p.fillRect(0, offset_ + s.AreaTop, kThickness, s.AreaHeight, QColor(252, 252, 252));
      DrawScale(p, offset_ + s.AreaTop, s.AreaHeight);
    }
  }
  // A border on the side that faces the canvas.
  p.setPen(QColor(170, 175, 185));
  if (orientation_ == Qt::Horizontal) {
    p.drawLine(0, height() - 1, width(), height() - 1);
  } else {
    p.drawLine(width() - 1, 0, width() - 1, height());
  }
}

}  // namespace zorv::gui
