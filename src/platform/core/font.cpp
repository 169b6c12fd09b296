#include "core/font.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TFont, TPersistent, &CreateObjectOf<TFont>, &NoProperties)

void TFont::SetColor(TColor v) {
  if (v != color_) {
    color_ = v;
    Changed();
  }
}
void TFont::SetName(std::string v) {
  if (v != name_) {
    name_ = std::move(v);
    Changed();
  }
}
void TFont::SetSize(int v) {
  if (v != size_) {
    size_ = v;
    Changed();
  }
}
void TFont::SetStyle(TFontStyles v) {
  if (v != style_) {
    style_ = v;
    Changed();
  }
}
void TFont::SetCharset(TFontCharset v) {
  if (v != charset_) {
    charset_ = v;
    Changed();
  }
}
void TFont::SetPitch(TFontPitch v) {
  if (v != pitch_) {
    pitch_ = v;
    Changed();
  }
}

void TFont::Assign(const TPersistent& source) {
  if (const auto* f = dynamic_cast<const TFont*>(&source)) {
    if (f == this || *f == *this) return;
    color_ = f->color_;
    name_ = f->name_;
    size_ = f->size_;
    style_ = f->style_;
    charset_ = f->charset_;
    pitch_ = f->pitch_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
