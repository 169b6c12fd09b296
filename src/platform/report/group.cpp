// SPDX-License-Identifier: Apache-2.0

#include "report/group.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/group_band.h"
#include "report/report.h"

namespace zorv {

namespace {
using G = TppGroup;
// The property table shared by every TppGroup, built once on first use. Each entry pairs a
// streamed name with its getter, setter and default. Report is wrapped in props::Unstored.
const std::vector<TPropInfo>& GroupProps() {
  static const std::vector<TPropInfo> p{
      props::String<G>("BreakName", &G::BreakName, &G::SetBreakName),
      props::Enum<G, TppGroupBreakType>("BreakType", GroupBreakTypeNames(), &G::BreakType,
                                        &G::SetBreakType, TppGroupBreakType::btDataField),
      props::Bool<G>("KeepTogether", &G::KeepTogether, &G::SetKeepTogether, false),
      props::Bool<G>("NewPage", &G::NewPage, &G::SetNewPage, false),
      props::Unstored(props::Ref<G, TppReport>("Report", &G::Report, &G::SetReport)),
      props::Bool<G>("ReprintOnSubsequentPage", &G::ReprintOnSubsequentPage,
                     &G::SetReprintOnSubsequentPage, false),
      props::Bool<G>("ResetPageNo", &G::ResetPageNo, &G::SetResetPageNo, false),
      props::String<G>("UserName", &G::UserName, &G::SetUserName),
  };
  return p;
}
}  // namespace

// Indexed by the ordinal of TppGroupBreakType, so the order must follow the enum: index 0 is
// btDataField and index 1 is btCustomField.
const std::vector<std::string>& GroupBreakTypeNames() {
  static const std::vector<std::string> n{"btDataField", "btCustomField"};
  return n;
}

// The three band classes get no factory and no properties, so only a group's constructor makes
// them. TppGroup gets a factory and GroupProps.
ZORV_IMPLEMENT_CLASS(TppGroupBand, TppBand, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppGroupHeaderBand, TppGroupBand, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppGroupFooterBand, TppGroupBand, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppGroup, TComponent, &CreateComponentOf<TppGroup>, &GroupProps)

TppGroup::TppGroup(TComponent* owner)
    : TComponent(owner),
      header_(new TppGroupHeaderBand(this, this)),
      footer_(new TppGroupFooterBand(this, this)) {}

TppGroup::~TppGroup() {
  // Leaving the report first means its group list never keeps a pointer to this freed group.
  if (report_ != nullptr) report_->RemoveGroup(this);
  // The bands go while the report they name is still whole.
  delete footer_;
  delete header_;
}

void TppGroup::SetReport(TppReport* report) {
  if (report == report_) return;
  if (report != nullptr) {  // before anything changes
    // Both bands are checked before any state changes, so a throw from CheckPlacementIn leaves the
    // group in its old report with its old bands' report.
    header_->CheckPlacementIn(*report);
    footer_->CheckPlacementIn(*report);
  }
  // Removing and then adding moves the group to the end of the new report's groups. Setting report
  // B on a group in report A takes it out of A and appends it to B.
  if (report_ != nullptr) report_->RemoveGroup(this);
  report_ = report;
  if (report_ != nullptr) report_->AddGroup(this);
  // The bands always follow the group's report, null included.
  header_->SetReport(report);
  footer_->SetReport(report);
}

// The header always streams first, then the footer.
std::vector<TPersistent*> TppGroup::StreamChildren() const { return {header_, footer_}; }

// Reading never creates bands: it returns the group's existing ones, matched by exact class
// identity. A class derived from either band class falls through to the throw.
TPersistent& TppGroup::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  if (&cls == &TppGroupHeaderBand::StaticClass()) return *header_;
  if (&cls == &TppGroupFooterBand::StaticClass()) return *footer_;
  throw EInvalidOperation(Format(N_("A %s cannot be placed in a group"), cls.Name));
}

void TppGroup::Assign(const TPersistent& source) {
  // Any source of this object's dynamic class or one derived from it copies stored properties.
  // Every other source goes to TComponent::Assign.
  if (source.InheritsFrom(ClassType())) {
    AssignProperties(*this, source);
    return;
  }
  TComponent::Assign(source);
}

}  // namespace zorv
