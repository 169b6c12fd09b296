// SPDX-License-Identifier: Apache-2.0
// TppLine: a straight line along one edge of its box (Position), Weight points wide.
#pragma once

#include "core/export.h"
#include "report/pen.h"
#include "report/report_component.h"

namespace zorv {

// A straight line along one edge of its box, Weight points wide, in its Pen's colour and dash
// pattern (psClear: no line).
class ZORV_API TppLine : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's: along the top edge, 0.75 points wide, solid black.
  explicit TppLine(TComponent* owner) : TppComponent(owner) {}

  // The edge of the box the line is drawn along; lpTop by default.
  TppLinePosition Position() const { return position_; }
  void SetPosition(TppLinePosition v) { position_ = v; }
  // Pen width in points; raises EConvertError when negative or not finite.
  float Weight() const { return weight_; }
  void SetWeight(float v);
  // Owned; its Color is the line's colour.
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }

 private:
  TppLinePosition position_ = TppLinePosition::lpTop;
  float weight_ = 0.75f;
  TPen pen_;
};

}  // namespace zorv
