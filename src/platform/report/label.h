// SPDX-License-Identifier: Apache-2.0
// TppLabel: a fixed text. With AutoSize its Width and Height are those of its caption in its
// font, measured with the renderer's real metrics, and follow every change of either.
#pragma once

#include <string>

#include "core/export.h"
#include "report/custom_text.h"

namespace zorv {

class ZORV_API TppLabel : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppLabel(TComponent* owner) : TppCustomText(owner) {}

  const std::string& Caption() const { return caption_; }  // platform text (GBK)
  void SetCaption(std::string v);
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
