// SPDX-License-Identifier: Apache-2.0

#include "report/band.h"

#include <algorithm>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/report.h"
#include "report/report_component.h"
#include "report/sub_report.h"

namespace zorv {

namespace {
using B = TppBand;

// Only HeightMicrons, KeepTogether and Visible are stored. Height is HeightMicrons shown in Units,
// Units follows the report, and Report is left unstored.
const std::vector<TPropInfo>& BandProps() {
  static const std::vector<TPropInfo> p{
      props::Unstored(props::Float<B>("Height", &B::Height, &B::SetHeight, 0)),
      props::Int<B>("HeightMicrons", &B::HeightMicrons, &B::SetHeightMicrons, 0),
      props::Bool<B>("KeepTogether", &B::KeepTogether, &B::SetKeepTogether, true),
      props::Unstored(props::Ref<B, TppReport>("Report", &B::Report, &B::SetReport)),
      props::Unstored(props::Enum<B, TppUnitType>("Units", UnitTypeNames(), &B::Units, &B::SetUnits,
                                                  TppUnitType::utInches)),
      props::Bool<B>("Visible", &B::Visible, &B::SetVisible, true),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppBand, TComponent, nullptr, &BandProps)

TppBand::TppBand(TComponent* owner) : TComponent(owner) {}

// Deleting from the back matches RemoveObject's search from the back, so each component is found
// at once. The components go before SetReport(nullptr) takes the band out of its report's list.
TppBand::~TppBand() {
  while (!objects_.empty()) delete objects_.back();  // each leaves objects_ as it goes
  SetReport(nullptr);
}

// CheckPlacementIn and AddBand can raise, and both run before the old report lets go, so a failed
// move leaves the band where it was. An unlisted band skips AddBand. Joining a report sets the
// band's units, and its components' units, to the report's.
void TppBand::SetReport(TppReport* report) {
  if (report == report_) return;
  if (report != nullptr) CheckPlacementIn(*report);
  if (report != nullptr && Listed()) report->AddBand(this);  // raises before anything changed
  if (report_ != nullptr) report_->RemoveBand(this);
  report_ = report;
  if (report_ != nullptr) SetUnits(report_->Units());
}

// Only subreports placed directly in this band are checked, each against the target report.
void TppBand::CheckPlacementIn(const TppReport& report) const {
  for (const TppComponent* c : objects_) {
    const auto* sub = dynamic_cast<const TppSubReport*>(c);
    if (sub != nullptr && ReportLiesWithin(report, *sub)) {
      throw EInvalidOperation(
          Format(N_("Band %s cannot be placed in report %s: the report lies inside subreport %s, "
                    "which the band holds, so the subreport would hold itself"),
                 Name().c_str(), report.Name().c_str(), sub->Name().c_str()));
    }
  }
}

void TppBand::SetUnits(TppUnitType units) {
  units_ = units;
  for (TppComponent* c : objects_) c->SetUnits(units);
}

void TppBand::SetHeight(float v) { SetHeightMicrons(ToMicrons(v, units_, "Height")); }

// Zero is accepted. A negative height raises before height_ changes.
void TppBand::SetHeightMicrons(TMicrons v) {
  if (v < 0) throw EConvertError(Format(N_("Band height %d is negative"), v));
  height_ = v;
}

TppComponent* TppBand::Objects(int index) const {
  if (index < 0 || index >= ObjectCount()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return objects_[static_cast<size_t>(index)];
}

void TppBand::RemoveObject(TppComponent* c) {
  // From the back: a report frees its components last first, so each is found at once.
  auto it = std::find(objects_.rbegin(), objects_.rend(), c);
  // std::next(it).base() turns the reverse iterator into the forward iterator for the same
  // element. A component that is not in the band is ignored.
  if (it != objects_.rend()) objects_.erase(std::next(it).base());
}

std::vector<TPersistent*> TppBand::StreamChildren() const {
  return {objects_.begin(), objects_.end()};
}

// Refuses a class that is not a component or has no Create. Otherwise the component is created
// with root as its owner and then placed in this band through SetBand.
TPersistent& TppBand::ReadChild(const TClassInfo& cls, TComponent& root) {
  if (!cls.InheritsFrom(TppComponent::StaticClass()) || cls.Create == nullptr) {
    throw EInvalidOperation(Format(N_("A %s cannot be placed in a band"), cls.Name));
  }
  auto* c = static_cast<TppComponent*>(cls.Create(&root));
  c->SetBand(this);
  return *c;
}

// A source of this band's class or a class derived from it has its properties copied. Any other
// source goes to TComponent::Assign.
void TppBand::Assign(const TPersistent& source) {
  if (source.InheritsFrom(ClassType())) {
    AssignProperties(*this, source);
    return;
  }
  TComponent::Assign(source);
}

}  // namespace zorv
