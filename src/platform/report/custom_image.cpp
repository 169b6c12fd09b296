// SPDX-License-Identifier: Apache-2.0

#include "report/custom_image.h"

#include <algorithm>
#include <cmath>

#include "core/prop_helpers.h"

namespace zorv {

namespace {
using I = TppCustomImage;
// Template property table, built once on first call, with defaults matching the field
// initialisers.
const std::vector<TPropInfo>& CustomImageProps() {
  static const std::vector<TPropInfo> p{
      props::Bool<I>("AutoSize", &I::AutoSize, &I::SetAutoSize, false),
      props::Bool<I>("Center", &I::Center, &I::SetCenter, false),
      props::Bool<I>("MaintainAspectRatio", &I::MaintainAspectRatio, &I::SetMaintainAspectRatio,
                     true),
      props::Bool<I>("Stretch", &I::Stretch, &I::SetStretch, false),
  };
  return p;
}

// Rounds to whole micrometres, clamped to ±2e9 so very large sizes don't overflow the integer
// cast.
render::TMicrons Round(double v) {
  return static_cast<render::TMicrons>(std::clamp(std::round(v), -2.0e9, 2.0e9));
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppCustomImage, TppComponent, nullptr, &CustomImageProps)

void TppCustomImage::SetAutoSize(bool v) {
  auto_size_ = v;
  // Runs on each switch to true, even when AutoSize is already on; it never runs on switching off.
  if (auto_size_) AutoSizeChanged();
}

render::TMicrons TppCustomImage::NaturalWidth(const render::TImageData& image) {
  // Pixels times 25400 over the density; for example, 960 pixels at 96 per inch gives 254000.
  return Round(image.PixelWidth * 25400.0 / image.DpiX);
}

render::TMicrons TppCustomImage::NaturalHeight(const render::TImageData& image) {
  return Round(image.PixelHeight * 25400.0 / image.DpiY);
}

render::TBox TppCustomImage::PictureBox(const render::TBox& box,
                                        const render::TImageData& image) const {
  double width = image.PixelWidth * 25400.0 / image.DpiX;
  double height = image.PixelHeight * 25400.0 / image.DpiY;
  // AutoSize overrides both Stretch and Center.
  if (auto_size_) return {box.Left, box.Top, Round(width), Round(height)};
  if (stretch_) {
    if (!maintain_aspect_ratio_) return box;
    // The smaller ratio keeps the whole picture inside the box. For example, a 100000 × 50000 box
    // with a 200000 × 200000 picture gives a scale of 0.25, so the picture is 50000 × 50000.
    const double scale = std::min(box.Width / width, box.Height / height);
    width *= scale;
    height *= scale;
  }
  render::TBox out{box.Left, box.Top, Round(width), Round(height)};
  if (center_) {
    // Uses the unrounded size; when the picture is larger than the box, the offset is negative and
    // the picture is cut evenly on both sides.
    out.Left = Round(box.Left + (box.Width - width) / 2);
    out.Top = Round(box.Top + (box.Height - height) / 2);
  }
  return out;
}

render::TBox TppCustomImage::ClipBox(const render::TBox& box,
                                     const render::TImageData& image) const {
  return auto_size_ ? PictureBox(box, image) : box;
}

}  // namespace zorv
