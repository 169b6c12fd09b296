// SPDX-License-Identifier: Apache-2.0

#include "core/font.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/properties.h"

namespace zorv {

namespace {
// Names in the order of the enumerators, so entry i names value i; the Pitch and Style properties
// point at these lists below.
const std::vector<std::string> kFontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const std::vector<std::string> kFontPitchNames{"fpDefault", "fpVariable", "fpFixed"};

// Reads v as an integer and raises EPropertyError when it lies outside min..max, e.g. Size set to
// 40000 gives "40000 is not a valid font size". Every range passed fits in int, so the cast cannot
// wrap.
int IntOf(const TValue& v, long long min, long long max, const char* what) {
  long long i = ValueAsInteger(v);
  if (i < min || i > max) throw EPropertyError(Format(N_("%lld is not a valid font %s"), i, what));
  return static_cast<int>(i);
}

const std::vector<TPropInfo>& FontProps() {
  // Built once, on the first call, and shared by every TFont afterwards.
  static const std::vector<TPropInfo> props = [] {
    std::vector<TPropInfo> p{
        MakeProp<TFont>(
            "Charset", TTypeKind::tkInteger,
            [](const TFont& f) { return TValue(static_cast<long long>(f.Charset())); },
            [](TFont& f, const TValue& v) {
              // 0..255 is exactly the range of TFontCharset, so the narrowing cast keeps the
              // value.
              f.SetCharset(static_cast<TFontCharset>(IntOf(v, 0, 255, "charset")));
            },
            TValue(static_cast<long long>(DEFAULT_CHARSET))),
        MakeProp<TFont>(
            "Color", TTypeKind::tkInteger,
            [](const TFont& f) { return TValue(static_cast<long long>(f.Color())); },
            [](TFont& f, const TValue& v) { f.SetColor(IntOf(v, INT32_MIN, INT32_MAX, "colour")); },
            TValue(static_cast<long long>(clBlack))),
        MakeProp<TFont>(
            "Name", TTypeKind::tkString, [](const TFont& f) { return TValue(f.Name()); },
            [](TFont& f, const TValue& v) { f.SetName(ValueAsString(v)); },
            TValue(std::string("Arial"))),
        MakeProp<TFont>(
            "Pitch", TTypeKind::tkEnumeration,
            [](const TFont& f) { return TValue(static_cast<long long>(f.Pitch())); },
            [](TFont& f, const TValue& v) {
              // 0..2 covers the three TFontPitch enumerators.
              f.SetPitch(static_cast<TFontPitch>(IntOf(v, 0, 2, "pitch")));
            },
            TValue(0LL)),
        MakeProp<TFont>(
            "Size", TTypeKind::tkInteger,
            [](const TFont& f) { return TValue(static_cast<long long>(f.Size())); },
            [](TFont& f, const TValue& v) { f.SetSize(IntOf(v, -32768, 32767, "size")); },
            TValue(10LL)),
        MakeProp<TFont>(
            "Style", TTypeKind::tkSet,
            [](const TFont& f) { return TValue(static_cast<long long>(f.Style().Bits())); },
            [](TFont& f, const TValue& v) {
              // 15 is the largest value of four bits, one per TFontStyle enumerator.
              f.SetStyle(
                  TFontStyles::FromBits(static_cast<std::uint64_t>(IntOf(v, 0, 15, "style"))));
            },
            TValue(0LL)),
    };
    // Indices follow the list above: 3 is Pitch, 5 is Style. Reordering or inserting an entry
    // means updating them.
    p[3].EnumNames = &kFontPitchNames;
    p[5].EnumNames = &kFontStyleNames;
    return p;
  }();
  return props;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TFont, TPersistent, &CreateObjectOf<TFont>, &FontProps)

void TFont::SetColor(TColor v) {
  // Each setter stores and notifies only on a real change, so setting the current value fires no
  // OnChange.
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

// Assigning itself or an equal font returns without firing. Otherwise the fields are copied
// directly rather than through the setters, so OnChange fires once instead of once per field.
// OnChange itself is not copied.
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
