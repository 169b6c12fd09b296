// TPen: how a line is drawn. A value-like persistent: owners embed it and copy with Assign.
#pragma once

#include "core/component.h"
#include "core/font.h"
#include "core/method.h"
#include "report/report_types.h"

namespace zorv {

class TPen : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TPen() = default;

  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle v);

  void Assign(const TPersistent& source) override;
  TNotifyEvent OnChange;

 private:
  TColor color_ = clBlack;
  TPenStyle style_ = TPenStyle::psSolid;
};

}  // namespace zorv
