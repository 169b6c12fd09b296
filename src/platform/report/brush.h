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
// The names templates write for TBrushStyle, by ordinal.
ZORV_API const std::vector<std::string>& BrushStyleNames();

// How a shape's inside is painted. A value-like persistent embedded in its shape; copy with
// Assign.
class ZORV_API TBrush : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TBrush() = default;

  // A bsSolid brush (the default) fills with Color, clWhite by default; a bsClear one paints
  // nothing.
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
