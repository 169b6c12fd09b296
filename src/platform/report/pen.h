// SPDX-License-Identifier: Apache-2.0
// TPen: how a line is drawn. A value-like persistent: owners embed it and copy with Assign.
#pragma once

#include "core/component.h"
#include "core/export.h"
#include "core/font.h"
#include "core/method.h"
#include "report/report_types.h"

namespace zorv {

// How a line or a shape's frame is drawn. A value-like persistent embedded in its owner; copy
// with Assign.
class ZORV_API TPen : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TPen() = default;

  // The colour (clBlack by default) and the dash pattern (psSolid by default; psClear draws
  // nothing).
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle v);
  // In screen pixels (1/96 inch), 0 for the thinnest line the output shows; raises
  // EConvertError outside 0..1000. A shape's frame is this wide; a line has its own Weight.
  int Width() const { return width_; }
  void SetWidth(int v);

  void Assign(const TPersistent& source) override;
  // Called with the pen as sender after Color, Style or Width changes to another value (Assign
  // included).
  TNotifyEvent OnChange;

 private:
  TColor color_ = clBlack;
  TPenStyle style_ = TPenStyle::psSolid;
  int width_ = 1;
};

}  // namespace zorv
