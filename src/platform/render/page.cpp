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

}  // namespace zorv::render
