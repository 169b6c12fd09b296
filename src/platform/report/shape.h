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

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
ZORV_API const std::vector<std::string>& ShapeTypeNames();

class ZORV_API TppShape : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppShape(TComponent* owner) : TppComponent(owner) {}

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
