// SPDX-License-Identifier: Apache-2.0

#include "report/image.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
const std::vector<TPropInfo>& ImageProps() {
  static const std::vector<TPropInfo> p{
      props::Sub<TppImage, TPicture>("Picture", &TppImage::Picture),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppImage, TppCustomImage, &CreateComponentOf<TppImage>, &ImageProps)

TppImage::TppImage(TComponent* owner) : TppCustomImage(owner) {
  // Every change to the picture refits the component's size.
  picture_.OnChange = MethodOf<&TppImage::OnPictureChange>(this);
}

void TppImage::FitPicture() {
  // Nothing changes without AutoSize or with no image loaded. Otherwise the stored size becomes
  // the image's natural width and height.
  if (!AutoSize() || picture_.Image() == nullptr) return;
  StoreSize(NaturalWidth(*picture_.Image()), NaturalHeight(*picture_.Image()));
}

}  // namespace zorv
