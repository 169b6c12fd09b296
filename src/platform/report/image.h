// SPDX-License-Identifier: Apache-2.0
// TppImage: a picture stored in the template (PNG or JPEG), placed as TppCustomImage says.
#pragma once

#include "core/export.h"
#include "report/custom_image.h"
#include "report/picture.h"

namespace zorv {

// A picture stored in the template (PNG or JPEG), placed as TppCustomImage says.
class ZORV_API TppImage : public TppCustomImage {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomImage's, with no picture.
  explicit TppImage(TComponent* owner);

  // Owned; copy into it with Assign or its setters.
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }

 protected:
  void AutoSizeChanged() override { FitPicture(); }

 private:
  void OnPictureChange(TObject* /*sender*/) { FitPicture(); }
  // With AutoSize, the component's size becomes the picture's.
  void FitPicture();

  TPicture picture_;
};

}  // namespace zorv
