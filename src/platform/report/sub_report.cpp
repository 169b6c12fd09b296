// SPDX-License-Identifier: Apache-2.0

#include "report/sub_report.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {
using S = TppSubReport;
const std::vector<TPropInfo>& SubReportProps() {
  static const std::vector<TPropInfo> p{
      props::Enum<S, TppPrintBehavior>("PrintBehavior", PrintBehaviorNames(), &S::PrintBehavior,
                                       &S::SetPrintBehavior, TppPrintBehavior::pbChild),
  };
  return p;
}
}  // namespace

const std::vector<std::string>& PrintBehaviorNames() {
  static const std::vector<std::string> n{"pbChild", "pbSection"};
  return n;
}

// No factory and no properties of its own: a child report is made only by its subreport's
// constructor, and loading fills that one.
ZORV_IMPLEMENT_CLASS(TppChildReport, TppReport, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppSubReport, TppComponent, &CreateComponentOf<TppSubReport>, &SubReportProps)

TppSubReport::TppSubReport(TComponent* owner)
    : TppComponent(owner), child_(new TppChildReport(this)) {}

TppSubReport::~TppSubReport() { delete child_; }

// The base sets this component's units first, then the same units go to the child report, so the
// two agree.
void TppSubReport::SetUnits(TppUnitType units) {
  TppComponent::SetUnits(units);
  child_->SetUnits(units);
}

// The child report is the only thing streamed inside a subreport.
std::vector<TPersistent*> TppSubReport::StreamChildren() const { return {child_}; }

TPersistent& TppSubReport::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  // Returns the existing child rather than making one, so a loaded template fills the report made
  // in the constructor. Only the exact class matches; anything else raises.
  if (&cls == &TppChildReport::StaticClass()) return *child_;
  throw EInvalidOperation(Format(N_("A %s cannot be placed in a subreport"), cls.Name));
}

// Climbs from report towards the root: a child report leads to the subreport owning it, then to
// the report of that subreport's band. For example, with A in the main report and B in A's child,
// B's child leads to B, then to A's child, then to A, which gives true.
bool ReportLiesWithin(const TppReport& report, const TppSubReport& subreport) {
  const TppReport* r = &report;
  // The climb stops at a report that is not a child report, such as the main one, or when the
  // holder has no band and Report() gives null, since a dynamic_cast of null yields null.
  while (const auto* child = dynamic_cast<const TppChildReport*>(r)) {
    const auto* holder = dynamic_cast<const TppSubReport*>(child->Owner());
    if (holder == nullptr) return false;
    if (holder == &subreport) return true;
    r = holder->Report();
  }
  return false;
}

}  // namespace zorv
