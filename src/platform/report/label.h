// SPDX-License-Identifier: Apache-2.0
// TppLabel: a fixed text. With AutoSize its Width and Height are those of its caption in its
// font, measured with the renderer's real metrics, and follow every change of either.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_text.h"

namespace zorv {

// A fixed text (Caption); with AutoSize its box is the caption's size.
class ZORV_API TppLabel : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomText's, with an empty caption, not auto-sized.
  explicit TppLabel(TComponent* owner) : TppCustomText(owner) {}

  // The text printed (platform text, GBK).
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v);
  // Width and Height are the caption's in the font, measured again when the caption, the font
  // or the size changes (a size set by hand does not hold). Off by default.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);

 protected:
  void SizeChanged() override;
  void FontChanged() override;

 private:
  void Measure();

  std::string caption_;
  bool auto_size_ = false;
};

}  // namespace zorv
