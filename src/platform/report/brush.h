// SPDX-License-Identifier: Apache-2.0
// TBrush: how a shape is filled. A value-like persistent: owners embed it and copy with Assign.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/font.h"

namespace zorv {

// bsClear leaves the inside unpainted.
enum class TBrushStyle { bsSolid, bsClear };
ZORV_API const std::vector<std::string>& BrushStyleNames();

class ZORV_API TBrush : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TBrush() = default;

  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle v) { style_ = v; }

  void Assign(const TPersistent& source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

}  // namespace zorv
