// SPDX-License-Identifier: Apache-2.0

#include "report/report_component.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "report/band.h"
#include "report/region.h"
#include "report/sub_report.h"

namespace zorv {

namespace {
using C = TppComponent;

// Left, Top, Width, Height, Units and Band are readable by name but unstored, so templates keep
// only the micrometre integers, and a saved box does not depend on the units in force when it is
// read back; for example a Left of 1 inch is written as LeftMicrons 25400.
const std::vector<TPropInfo>& ComponentProps() {
  // Function-local static: the table is built once, on first use, and the same vector is returned
  // to every caller.
  static const std::vector<TPropInfo> p{
      props::Unstored(props::Ref<C, TppBand>("Band", &C::Band, &C::SetBand)),
      props::Unstored(props::Float<C>("Height", &C::Height, &C::SetHeight, 0)),
      props::Int<C>("HeightMicrons", &C::HeightMicrons, &C::SetHeightMicrons, 0),
      props::Unstored(props::Float<C>("Left", &C::Left, &C::SetLeft, 0)),
      props::Int<C>("LeftMicrons", &C::LeftMicrons, &C::SetLeftMicrons, 0),
      props::Ref<C, TppRegion>("Region", &C::Region, &C::SetRegion),
      props::Ref<C, TppComponent>("ShiftRelativeTo", &C::ShiftRelativeTo, &C::SetShiftRelativeTo),
      props::Unstored(props::Float<C>("Top", &C::Top, &C::SetTop, 0)),
      props::Int<C>("TopMicrons", &C::TopMicrons, &C::SetTopMicrons, 0),
      props::Unstored(props::Enum<C, TppUnitType>("Units", UnitTypeNames(), &C::Units, &C::SetUnits,
                                                  TppUnitType::utInches)),
      props::String<C>("UserName", &C::UserName, &C::SetUserName),
      props::Bool<C>("Visible", &C::Visible, &C::SetVisible, true),
      props::Unstored(props::Float<C>("Width", &C::Width, &C::SetWidth, 0)),
      props::Int<C>("WidthMicrons", &C::WidthMicrons, &C::SetWidthMicrons, 0),
  };
  return p;
}

// Zero passes; only a value below zero raises, naming the property in the message.
void RequireNotNegative(TMicrons v, const char* what) {
  if (v < 0) throw EConvertError(Format(N_("%s %d is negative"), what, v));
}
}  // namespace

// Registered with no factory, unlike concrete components such as TppShape, which pass
// CreateComponentOf.
ZORV_IMPLEMENT_CLASS(TppComponent, TComponent, nullptr, &ComponentProps)

TppComponent::TppComponent(TComponent* owner) : TComponent(owner) {}

// Leaving the band before the object goes keeps the band's object list from holding a pointer to a
// freed component.
TppComponent::~TppComponent() { SetBand(nullptr); }

void TppComponent::SetBand(TppBand* band) {
  // Setting the current band again does nothing: no remove and re-add, and no reset of Units.
  if (band == band_) return;
  // The cycle check runs before any state changes, so a refused move leaves the subreport in its
  // old band, still listed there.
  const auto* sub = dynamic_cast<const TppSubReport*>(this);
  if (sub != nullptr && band != nullptr && band->Report() != nullptr &&
      ReportLiesWithin(*band->Report(), *sub)) {
    throw EInvalidOperation(
        Format(N_("Subreport %s cannot be placed in band %s: the band lies inside the subreport's "
                  "own child report, so the subreport would hold itself"),
               Name().c_str(), band->Name().c_str()));
  }
  // Leave the old band's object list first, so the component is never listed in two bands.
  if (band_ != nullptr) band_->RemoveObject(this);
  band_ = band;
  if (band_ != nullptr) {
    band_->AddObject(this);
    // Only the reading unit changes; the stored micrometres stay. For a subreport, the virtual
    // SetUnits also passes the units on to its child report.
    SetUnits(band_->Units());
  }
}

// Derived through the band, not the owner, so an unplaced component has no report.
TppReport* TppComponent::Report() const { return band_ != nullptr ? band_->Report() : nullptr; }

// Converted with the current Units, so the same number means a different position before and after
// SetBand changes the units. Left and Top are stored directly and may be negative; Width and
// Height go through the micrometre setters for the sign check and SizeChanged.
void TppComponent::SetLeft(float v) { left_ = ToMicrons(v, units_, "Left"); }
void TppComponent::SetTop(float v) { top_ = ToMicrons(v, units_, "Top"); }
void TppComponent::SetWidth(float v) { SetWidthMicrons(ToMicrons(v, units_, "Width")); }
void TppComponent::SetHeight(float v) { SetHeightMicrons(ToMicrons(v, units_, "Height")); }

// The check comes before the store, so a negative value leaves the old width in place. SizeChanged
// runs after the store, so a subclass can overwrite the size through StoreSize.
void TppComponent::SetWidthMicrons(TMicrons v) {
  RequireNotNegative(v, "Width");
  width_ = v;
  SizeChanged();
}

void TppComponent::SetHeightMicrons(TMicrons v) {
  RequireNotNegative(v, "Height");
  height_ = v;
  SizeChanged();
}

// Only a direct self-reference is refused. FreeNotification makes Notification clear the pointer
// when the target is freed.
void TppComponent::SetShiftRelativeTo(TppComponent* c) {
  if (c == this) {
    throw EInvalidOperation(Format(N_("%s cannot shift relative to itself"), Name().c_str()));
  }
  shift_relative_to_ = c;
  if (c != nullptr) FreeNotification(c);
}

void TppComponent::SetRegion(TppRegion* region) {
  // The cast compiles only because TppRegion derives from TppComponent; it refuses a region being
  // set as its own region.
  if (static_cast<TppComponent*>(region) == this) {
    throw EInvalidOperation(Format(N_("%s cannot be in itself"), Name().c_str()));
  }
  region_ = region;
  if (region != nullptr) FreeNotification(region);
}

void TppComponent::Notification(TComponent* component, TOperation operation) {
  // The base handling runs first. Then, on removal, any reference to the freed component is
  // cleared so it cannot dangle.
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == shift_relative_to_) shift_relative_to_ = nullptr;
  if (component == region_) region_ = nullptr;
}

void TppComponent::Assign(const TPersistent& source) {
  // A source of this class or a subclass has its published properties copied; any other source
  // goes to TComponent::Assign.
  if (source.InheritsFrom(ClassType())) {
    AssignProperties(*this, source);
    return;
  }
  TComponent::Assign(source);
}

}  // namespace zorv
