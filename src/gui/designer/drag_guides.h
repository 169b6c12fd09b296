// SPDX-License-Identifier: Apache-2.0
// What the design canvas needs while it drags the selection: the alignment guides of the band
// under the pointer (the other components' edges and centres, kept until the pointer enters
// another band), the text of a box's position and size in the report's units for the status
// bar, and the drawing of the guide lines.
#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <vector>

#include "gui/designer/design_scale.h"
#include "report/design/alignment_guides.h"

class QPainter;

namespace zorv {
class TppBand;
class TppComponent;
}  // namespace zorv

namespace zorv::gui {

class TDragGuides {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDragGuides)

 public:
  // A drag of the components moving begins: they are no one's neighbours.
  void Begin(const std::vector<TppComponent*>& moving);
  void End();

  // The move of the first component (left, top, width, height in micrometres within target)
  // by raw_dx, raw_dy: each axis onto the guide within tolerance, else onto grid.
  TGuideSnap Move(const TppBand& target, const render::TBox& first, TMicrons raw_dx,
                  TMicrons raw_dy, const TDesignGrid& grid, TMicrons tolerance);
  const TGuideSnap& Last() const { return last_; }

  // The guide lines of the last move, across the band's area (pixels in the canvas).
  void Paint(QPainter& painter, const TDesignScale& scale, const QRect& band_area) const;

  // "Left 10.0 mm  Top 2.0 mm  Width 30.0 mm  Height 5.0 mm", in units.
  static QString BoxText(const render::TBox& box, TppUnitType units);

 private:
  std::vector<const TppComponent*> moving_;
  const TppBand* band_ = nullptr;  // whose neighbours guides_ holds
  TAlignmentGuides guides_;
  TGuideSnap last_;
};

}  // namespace zorv::gui
