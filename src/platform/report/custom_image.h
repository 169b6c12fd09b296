// TppCustomImage: what the picture components share: how the picture sits in the box.
// - Stretch off: the picture at its own size (its pixels at the density the file gives, else
//   96 per inch), at the box's top-left corner or, with Center, in its middle; cut at the box.
// - Stretch on: the picture fills the box; with MaintainAspectRatio it keeps its proportions,
//   as large as fits, at the top-left or, with Center, in the middle.
#pragma once

#include "render/page.h"
#include "report/report_component.h"

namespace zorv {

class TppCustomImage : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppCustomImage(TComponent* owner) : TppComponent(owner) {}

  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  bool MaintainAspectRatio() const { return maintain_aspect_ratio_; }
  void SetMaintainAspectRatio(bool v) { maintain_aspect_ratio_ = v; }
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; }

  // Where a picture goes for a component box (micrometres), by the rules above.
  render::TBox PictureBox(const render::TBox& box, const render::TImageData& image) const;

 private:
  bool stretch_ = false;
  bool maintain_aspect_ratio_ = true;
  bool center_ = false;
};

}  // namespace zorv
