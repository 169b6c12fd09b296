// SPDX-License-Identifier: Apache-2.0

#include "report/pen.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {
const std::vector<TPropInfo>& PenProps() {
  static const std::vector<TPropInfo> p{
      props::Int<TPen>("Color", &TPen::Color, &TPen::SetColor, clBlack),
      props::Enum<TPen, TPenStyle>("Style", PenStyleNames(), &TPen::Style, &TPen::SetStyle,
                                   TPenStyle::psSolid),
      props::Int<TPen>("Width", &TPen::Width, &TPen::SetWidth, 1),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TPen, TPersistent, &CreateObjectOf<TPen>, &PenProps)

void TPen::SetColor(TColor v) {
  // Each setter returns early on an unchanged value, so OnChange fires only for a real change.
  if (v == color_) return;
  color_ = v;
  CallNotify(OnChange, this);
}

void TPen::SetStyle(TPenStyle v) {
  if (v == style_) return;
  style_ = v;
  CallNotify(OnChange, this);
}

void TPen::SetWidth(int v) {
  // The range check comes before the equality check, so -1 or 1001 always throws and leaves width_
  // unchanged.
  if (v < 0 || v > 1000) throw EConvertError(Format(N_("Pen width %d is outside 0..1000"), v));
  if (v == width_) return;
  width_ = v;
  CallNotify(OnChange, this);
}

void TPen::Assign(const TPersistent& source) {
  // Any TPen source, including a subclass, is copied through the setters. Each property that
  // differs fires OnChange once.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
