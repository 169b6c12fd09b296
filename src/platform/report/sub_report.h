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

// How a subreport's child report prints: in line in its band, or on pages of its own.
enum class TppPrintBehavior { pbChild, pbSection };
// The names templates write for TppPrintBehavior, by ordinal.
ZORV_API const std::vector<std::string>& PrintBehaviorNames();

// The report a TppSubReport holds. Owned by its subreport.
class ZORV_API TppChildReport : public TppReport {
  ZORV_DECLARE_CLASS()
 public:
  // Made by its subreport, its owner.
  explicit TppChildReport(TComponent* owner) : TppReport(owner) {}
};

// A report inside a band: its child report prints every time the band prints.
class ZORV_API TppSubReport : public TppComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // Makes its child report, in the units of a new component.
  explicit TppSubReport(TComponent* owner);
  ~TppSubReport() override;

  // The report it holds, made with it and freed with it: give it its bands, groups and pipeline.
  TppChildReport& ChildReport() const { return *child_; }
  // pbChild (the default) prints in line from the subreport's place, stretching its band;
  // pbSection prints from a new page, and what follows starts another.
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
