// SPDX-License-Identifier: Apache-2.0

#include "report/brush.h"

#include "core/persistence.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {
const std::vector<TPropInfo>& BrushProps() {
  static const std::vector<TPropInfo> p{
      props::Int<TBrush>("Color", &TBrush::Color, &TBrush::SetColor, clWhite),
      props::Enum<TBrush, TBrushStyle>("Style", BrushStyleNames(), &TBrush::Style,
                                       &TBrush::SetStyle, TBrushStyle::bsSolid),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TBrush, TPersistent, &CreateObjectOf<TBrush>, &BrushProps)

const std::vector<std::string>& BrushStyleNames() {
  // Names go by ordinal: index 0 is bsSolid and 1 is bsClear, matching TBrushStyle's order.
  static const std::vector<std::string> n{"bsSolid", "bsClear"};
  return n;
}

void TBrush::Assign(const TPersistent& source) {
  // Only a TBrush source, or one derived from it, is copied property by property. Any other source
  // goes to TPersistent::Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
