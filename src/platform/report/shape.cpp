// SPDX-License-Identifier: Apache-2.0

#include "report/shape.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
using S = TppShape;
// Brush and Pen are published as sub-objects with no setter, since the shape holds them by value;
// Shape defaults to stRectangle.
const std::vector<TPropInfo>& ShapeProps() {
  static const std::vector<TPropInfo> p{
      props::Sub<S, TBrush>("Brush", &S::Brush),
      props::Sub<S, TPen>("Pen", &S::Pen),
      props::Enum<S, TShapeType>("Shape", ShapeTypeNames(), &S::Shape, &S::SetShape,
                                 TShapeType::stRectangle),
  };
  return p;
}
}  // namespace

// CreateComponentOf lets the registry create a shape by class name when a template is loaded.
ZORV_IMPLEMENT_CLASS(TppShape, TppComponent, &CreateComponentOf<TppShape>, &ShapeProps)

const std::vector<std::string>& ShapeTypeNames() {
  // Kept in TShapeType's declaration order, since templates store the name for each ordinal.
  static const std::vector<std::string> n{"stRectangle",   "stSquare",  "stRoundRect",
                                          "stRoundSquare", "stEllipse", "stCircle"};
  return n;
}

}  // namespace zorv
