// SPDX-License-Identifier: Apache-2.0
// TppCustomImage: what the picture components share: how the picture sits in the box.
// - Stretch off: the picture at its own size (its pixels at the density the file gives, else
//   96 per inch), at the box's top-left corner or, with Center, in its middle; cut at the box.
// - Stretch on: the picture fills the box; with MaintainAspectRatio it keeps its proportions,
//   as large as fits, at the top-left or, with Center, in the middle.
// - AutoSize on: the box takes the picture's own size (a stored picture sets the component's
//   width and height; a field's picture is drawn at its own size from the box's top-left).
#pragma once

#include "core/export.h"
#include "render/page.h"
#include "report/report_component.h"

namespace zorv {

// What the picture components share: how the picture sits in the box (see PictureBox).
class ZORV_API TppCustomImage : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's: not stretched, keeping its proportions, at the top-left, not auto-sized.
  explicit TppCustomImage(TComponent* owner) : TppComponent(owner) {}

  // The picture fills the box; off (the default), it keeps its own size, cut at the box.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  // With Stretch, the picture keeps its proportions, as large as fits. On by default.
  bool MaintainAspectRatio() const { return maintain_aspect_ratio_; }
  void SetMaintainAspectRatio(bool v) { maintain_aspect_ratio_ = v; }
  // The picture sits in the middle of the box rather than at its top-left corner (not with
  // AutoSize, nor when stretched out of its proportions). Off by default.
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; }
  // The box takes the picture's own size: a stored picture sets Width and Height when this is
  // switched on and when the picture changes; a field's picture is drawn at its own size from
  // the box's top-left, whatever the box. Off by default.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);

  // Where a picture goes for a component box (micrometres), by the rules above.
  render::TBox PictureBox(const render::TBox& box, const render::TImageData& image) const;
  // The box a picture is cut at: the component's box, or with AutoSize the picture's own.
  render::TBox ClipBox(const render::TBox& box, const render::TImageData& image) const;

 protected:
  // The picture's own size (its pixels at the density the file gives, else 96 per inch).
  static render::TMicrons NaturalWidth(const render::TImageData& image);
  static render::TMicrons NaturalHeight(const render::TImageData& image);
  // Told when AutoSize is switched on: a stored picture sets the size here.
  virtual void AutoSizeChanged() {}

 private:
  bool stretch_ = false;
  bool maintain_aspect_ratio_ = true;
  bool center_ = false;
  bool auto_size_ = false;
};

}  // namespace zorv
