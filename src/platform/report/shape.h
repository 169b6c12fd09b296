// SPDX-License-Identifier: Apache-2.0
// TppShape: a rectangle, square, rounded rectangle or square, ellipse or circle in its box,
// filled with its Brush and framed with its Pen. A square or circle is the largest that fits,
// centred in the box; a rounded one's corners have a quarter of its shorter side as radius.
// An owned component, as every TppComponent.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "report/brush.h"
#include "report/pen.h"
#include "report/report_component.h"

namespace zorv {

// The figure a TppShape draws in its box. A square or circle is the largest that fits, centred;
// a rounded one's corners have a quarter of its shorter side as radius.
enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
// The names templates write for TShapeType, by ordinal.
ZORV_API const std::vector<std::string>& ShapeTypeNames();

// A figure in its box, filled with its Brush and framed with its Pen.
class ZORV_API TppShape : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's: a rectangle filled white, framed by a solid black pen one pixel wide.
  explicit TppShape(TComponent* owner) : TppComponent(owner) {}

  // The figure drawn; stRectangle by default.
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType v) { shape_ = v; }
  // Owned; copy into them with Assign or their setters.
  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }

 private:
  TShapeType shape_ = TShapeType::stRectangle;
  TBrush brush_;
  TPen pen_;
};

}  // namespace zorv
