// SPDX-License-Identifier: Apache-2.0
// TppSubReport: a report inside a band. It owns a TppChildReport (its own bands, groups and
// pipeline) that prints every time the band prints: as a child (pbChild, the default) in line,
// starting at the subreport's place and stretching its band to hold what it prints, or as a
// section (pbSection) on pages of its own, after what is already on the page.
//
// A child report whose pipeline has a MasterDataPipeline prints only the records that belong
// to the master's current record (see TppDataPipeline's MasterFieldLinks). An owned component.
//
// Subreports nest as a tree: a subreport is never placed in a band of its own child report, nor
// of one inside it (the move raises EInvalidOperation), so that it can neither print nor be
// freed inside itself.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "core/persistence.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv {

enum class TppPrintBehavior { pbChild, pbSection };
ZORV_API const std::vector<std::string>& PrintBehaviorNames();

// The report a TppSubReport holds. Owned by its subreport.
class ZORV_API TppChildReport : public TppReport {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppChildReport(TComponent* owner) : TppReport(owner) {}
};

class ZORV_API TppSubReport : public TppComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // Makes its child report, in the units of a new component.
  explicit TppSubReport(TComponent* owner);
  ~TppSubReport() override;

  TppChildReport& ChildReport() const { return *child_; }
  TppPrintBehavior PrintBehavior() const { return print_behavior_; }
  void SetPrintBehavior(TppPrintBehavior v) { print_behavior_ = v; }
  // Also gives the child report these units.
  void SetUnits(TppUnitType units) override;

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;

 private:
  TppChildReport* child_;
  TppPrintBehavior print_behavior_ = TppPrintBehavior::pbChild;
};

// Whether report is subreport's child report, or lies in a band of one inside it, however deep.
// A subreport placed where this holds would print inside itself without end: SetBand and
// SetReport refuse such a move.
ZORV_API bool ReportLiesWithin(const TppReport& report, const TppSubReport& subreport);

}  // namespace zorv
