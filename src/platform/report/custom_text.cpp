// SPDX-License-Identifier: Apache-2.0

#include "report/custom_text.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
using T = TppCustomText;
// Template property table. Font is a sub-object with no setter, so its own properties nest beneath
// it.
const std::vector<TPropInfo>& CustomTextProps() {
  static const std::vector<TPropInfo> p{
      props::Enum<T, TAlignment>("Alignment", AlignmentNames(), &T::Alignment, &T::SetAlignment,
                                 TAlignment::taLeftJustify),
      props::Int<T>("Color", &T::Color, &T::SetColor, clWhite),
      props::Sub<T, TFont>("Font", &T::Font),
      props::Bool<T>("Stretch", &T::Stretch, &T::SetStretch, false),
      props::Bool<T>("Transparent", &T::Transparent, &T::SetTransparent, false),
      props::Bool<T>("WordWrap", &T::WordWrap, &T::SetWordWrap, false),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppCustomText, TppComponent, nullptr, &CustomTextProps)

TppCustomText::TppCustomText(TComponent* owner) : TppComponent(owner) {
  // Edits to the owned font reach the virtual FontChanged through OnFontChange, so subclasses can
  // react to any later change.
  font_.OnChange = MethodOf<&TppCustomText::OnFontChange>(this);
}

}  // namespace zorv
