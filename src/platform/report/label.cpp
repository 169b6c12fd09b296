// SPDX-License-Identifier: Apache-2.0

#include "report/label.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "core/prop_helpers.h"
#include "render/text_metrics.h"

namespace zorv {

namespace {
using L = TppLabel;
const std::vector<TPropInfo>& LabelProps() {
  static const std::vector<TPropInfo> p{
      props::Bool<L>("AutoSize", &L::AutoSize, &L::SetAutoSize, false),
      props::String<L>("Caption", &L::Caption, &L::SetCaption),
  };
  return p;
}

// Measuring must not fail on a caption that is not valid GBK: such bytes measure as '?'.
std::string MeasurableUtf8(std::string_view gbk) {
  try {
    return GbkToUtf8(gbk);
  } catch (const EConvertError&) {
    std::string out(gbk);
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
  }
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppLabel, TppCustomText, &CreateComponentOf<TppLabel>, &LabelProps)

void TppLabel::SetCaption(std::string v) {
  caption_ = std::move(v);
  // Each setter and change hook measures again only under AutoSize, so without it the size is left
  // as set.
  if (auto_size_) Measure();
}

void TppLabel::SetAutoSize(bool v) {
  auto_size_ = v;
  if (auto_size_) Measure();
}

// Under AutoSize a size change triggers measuring, so a hand-set size is replaced by the caption's
// extent.
void TppLabel::SizeChanged() {
  if (auto_size_) Measure();
}

void TppLabel::FontChanged() {
  if (auto_size_) Measure();
}

void TppLabel::Measure() {
  // The font name goes through the same fallback as the caption. Size, style and colour are copied
  // as they are, and the measured width and height become the label's size.
  const TFont& f = Font();
  render::TFontSpec spec;
  spec.Name = MeasurableUtf8(f.Name());
  spec.Size = f.Size();
  spec.Style = f.Style();
  spec.Color = f.Color();
  render::TTextExtent e = render::MeasureText(spec, MeasurableUtf8(caption_));
  StoreSize(e.Width, e.Height);
}

}  // namespace zorv
