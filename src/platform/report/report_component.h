// SPDX-License-Identifier: Apache-2.0
// TppComponent: the base of everything placed in a band (labels, data-bound texts, lines,
// variables). An owned component: freed by its owner, or with its band, whichever comes first.
//
// Geometry is stored in micrometres and read and written in the component's Units as single
// precision values. A new component is in inches; setting its Band gives it the band's units
// (the band follows the report's), so a position set before the component is placed is in
// inches and one set after it in the report's units.
#pragma once

#include <string>

#include "core/component.h"
#include "core/export.h"
#include "report/units.h"

namespace zorv {

class TppBand;
class TppReport;
class TppRegion;

// A component placed in a band: its box in the band, its name for scripts and the components
// that move it. Freed by its owner unless freed first, and with its band.
class ZORV_API TppComponent : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // A new component is in no band, in inches, visible, with an empty box at the band's
  // top-left corner. Freeing it takes it out of its band.
  explicit TppComponent(TComponent* owner);
  ~TppComponent() override;

  // The band the component is placed in (not its owner), or null. Setting it moves the
  // component to that band and gives it the band's units.
  TppBand* Band() const { return band_; }
  void SetBand(TppBand* band);
  // The report of its band, or null.
  TppReport* Report() const;

  // The unit Left, Top, Width and Height read and write in: inches for a new component, then
  // its band's (SetBand, and the band's SetUnits, set it). Setting it converts nothing: the
  // stored micrometres stay, only their reading changes.
  TppUnitType Units() const { return units_; }
  virtual void SetUnits(TppUnitType units) { units_ = units; }

  // In Units. Setters raise EConvertError for a value out of range, and for a negative width
  // or height.
  float Left() const { return FromMicrons(left_, units_); }
  float Top() const { return FromMicrons(top_, units_); }
  float Width() const { return FromMicrons(width_, units_); }
  float Height() const { return FromMicrons(height_, units_); }
  void SetLeft(float v);
  void SetTop(float v);
  void SetWidth(float v);
  void SetHeight(float v);

  // The box as stored, in micrometres whatever Units. Width and height raise EConvertError
  // when negative (left and top may be); an auto-sizing label puts its measured size back.
  TMicrons LeftMicrons() const { return left_; }
  TMicrons TopMicrons() const { return top_; }
  TMicrons WidthMicrons() const { return width_; }
  TMicrons HeightMicrons() const { return height_; }
  void SetLeftMicrons(TMicrons v) { left_ = v; }
  void SetTopMicrons(TMicrons v) { top_ = v; }
  void SetWidthMicrons(TMicrons v);
  void SetHeightMicrons(TMicrons v);

  // A hidden component is left out of the print: it draws nothing, does not stretch its band
  // and moves nothing placed relative to it. True for a new component.
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  // The name report scripts and designers use.
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string v) { user_name_ = std::move(v); }

  // The component (in the same band) whose growth moves this one down: when it stretches or
  // moves, this one moves by as much. Not owned; cleared when it is freed.
  TppComponent* ShiftRelativeTo() const { return shift_relative_to_; }
  void SetShiftRelativeTo(TppComponent* c);
  // The region holding this component: it moves with the region. Not owned; cleared when freed.
  TppRegion* Region() const { return region_; }
  void SetRegion(TppRegion* region);

  // Copies the published properties of a component of the same class (not Band or Name).
  void Assign(const TPersistent& source) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // Called after the size was set; an auto-sizing component puts its measured size back.
  virtual void SizeChanged() {}
  void StoreSize(TMicrons width, TMicrons height) {
    width_ = width;
    height_ = height;
  }

 private:
  friend class TppBand;

  TppBand* band_ = nullptr;
  TppUnitType units_ = TppUnitType::utInches;
  TMicrons left_ = 0;
  TMicrons top_ = 0;
  TMicrons width_ = 0;
  TMicrons height_ = 0;
  bool visible_ = true;
  std::string user_name_;
  TppComponent* shift_relative_to_ = nullptr;
  TppRegion* region_ = nullptr;
};

}  // namespace zorv
