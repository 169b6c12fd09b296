// SPDX-License-Identifier: Apache-2.0

#include "render/page.h"

#include "core/gbk.h"

namespace zorv::render {

TFontSpec TFontSpec::From(const TFont& font) {
  TFontSpec spec;
  spec.Name = GbkToUtf8(font.Name());
  spec.Size = font.Size();
  spec.Style = font.Style();
  spec.Color = font.Color();
  return spec;
}

TImageOp::TImageOp() = default;
TImageOp::TImageOp(TBox box, TBox clip, std::shared_ptr<const TImageData> image)
    : Box(box), Clip(clip), Image(std::move(image)) {}
TImageOp::TImageOp(const TImageOp&) = default;
TImageOp::TImageOp(TImageOp&&) noexcept = default;
TImageOp& TImageOp::operator=(const TImageOp&) = default;
TImageOp& TImageOp::operator=(TImageOp&&) noexcept = default;
TImageOp::~TImageOp() = default;

}  // namespace zorv::render
