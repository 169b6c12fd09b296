// SPDX-License-Identifier: Apache-2.0
// TppCustomText: what the text components share: font, alignment, background, wrapping.
#pragma once

#include "core/export.h"
#include "core/font.h"
#include "report/report_component.h"

namespace zorv {

// What the text components share: font, alignment, background, wrapping and stretching.
class ZORV_API TppCustomText : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's: the default font, left-aligned, on opaque white, neither wrapping nor
  // stretching.
  explicit TppCustomText(TComponent* owner);

  // Owned; copy into it with Assign or its setters.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  // taLeftJustify by default.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { alignment_ = v; }
  // A transparent text leaves what is behind it; otherwise its box is filled with Color.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  // Wrap the text inside the box's width.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { word_wrap_ = v; }
  // With WordWrap: a text with more lines than its box holds makes its detail band taller.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }

 protected:
  // The font has changed.
  virtual void FontChanged() {}

 private:
  void OnFontChange(TObject* /*sender*/) { FontChanged(); }

  TFont font_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool transparent_ = false;
  TColor color_ = clWhite;
  bool word_wrap_ = false;
  bool stretch_ = false;
};

}  // namespace zorv
