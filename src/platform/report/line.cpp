// SPDX-License-Identifier: Apache-2.0

#include "report/line.h"

#include <cmath>

#include "core/message_catalog.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {
using L = TppLine;
// The Weight default here, 0.75, matches the field initializer, so a new line and a reset line
// agree.
const std::vector<TPropInfo>& LineProps() {
  static const std::vector<TPropInfo> p{
      props::Sub<L, TPen>("Pen", &L::Pen),
      props::Enum<L, TppLinePosition>("Position", LinePositionNames(), &L::Position,
                                      &L::SetPosition, TppLinePosition::lpTop),
      props::Float<L>("Weight", &L::Weight, &L::SetWeight, 0.75f),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppLine, TppComponent, &CreateComponentOf<TppLine>, &LineProps)

void TppLine::SetWeight(float v) {
  // Accepts 0 to 1000 inclusive. NaN and infinities fail isfinite, and 1000.5 throws
  // EConvertError; in each rejected case weight_ keeps its old value.
  if (!std::isfinite(v) || v < 0 || v > 1000) {
    throw EConvertError(Format(N_("Line weight %g is out of range"), static_cast<double>(v)));
  }
  weight_ = v;
}

}  // namespace zorv
