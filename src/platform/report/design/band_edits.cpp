// SPDX-License-Identifier: Apache-2.0

#include "report/design/band_edits.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/band_kinds.h"
#include "report/detail_band.h"
#include "report/group_band.h"
#include "report/report.h"

namespace zorv {

namespace {

// The search recurses into every owned component, so names held deeper down, such as a group's
// bands owned by their group, count as taken.
bool NameTaken(const TComponent& owner, std::string_view name) {
  if (owner.FindComponent(name) != nullptr) return true;
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (NameTaken(*owner.Components(i), name)) return true;
  }
  return false;
}

}  // namespace

// Walks the whole owner chain and keeps the outermost TppReport, so a child report's root is the
// report above it; with none above, the report itself. The const_cast lets callers make components
// owned by it.
TComponent& LayoutRoot(const TppReport& report) {
  TComponent* root = const_cast<TppReport*>(&report);
  for (TComponent* c = root->Owner(); c != nullptr; c = c->Owner()) {
    if (dynamic_cast<TppReport*>(c) != nullptr) root = c;
  }
  return *root;
}

namespace {

const TClassInfo& ClassOf(TBandKind kind) {
  switch (kind) {
    case TBandKind::Title:
      return TppTitleBand::StaticClass();
    case TBandKind::Header:
      return TppHeaderBand::StaticClass();
    case TBandKind::Detail:
      return TppDetailBand::StaticClass();
    case TBandKind::Footer:
      return TppFooterBand::StaticClass();
    case TBandKind::Summary:
      return TppSummaryBand::StaticClass();
    case TBandKind::PageStyle:
      return TppPageStyle::StaticClass();
  }
  // Reached only for a value outside the enumerators; it gives the detail band's class.
  return TppDetailBand::StaticClass();
}

}  // namespace

const std::vector<TBandKind>& AllBandKinds() {
  static const std::vector<TBandKind> kinds = {TBandKind::Title,   TBandKind::Header,
                                               TBandKind::Detail,  TBandKind::Footer,
                                               TBandKind::Summary, TBandKind::PageStyle};
  return kinds;
}

TppBand* FindBandOfKind(const TppReport& report, TBandKind kind) {
  return report.FindBand(ClassOf(kind));
}

std::string UniqueNameIn(const TppReport& report, const std::string& class_name) {
  const TComponent& root = LayoutRoot(report);
  // A leading "Tpp" is dropped, then numbers are tried from 1: "TppGroupHeaderBand" gives
  // GroupHeaderBand1, or GroupHeaderBand2 when GroupHeaderBand1 is taken anywhere under the root.
  std::string base = class_name.rfind("Tpp", 0) == 0 ? class_name.substr(3) : class_name;
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!NameTaken(root, name)) return name;
  }
}

TppBand& AddBandOfKind(TppReport& report, TBandKind kind, TMicrons height_microns) {
  const TClassInfo& cls = ClassOf(kind);
  // The check comes before anything is created, so raising leaves the report untouched.
  if (TppBand* there = report.FindBand(cls)) {
    throw EInvalidOperation(Format(N_("Report %s already has a %s"), report.Name().c_str(),
                                   there->ClassName().c_str()));
  }
  // The band is owned by the layout root, not by the report; if naming, attaching or sizing
  // raises, it is freed so no half-made band stays owned there.
  auto* band = static_cast<TppBand*>(cls.Create(&LayoutRoot(report)));
  try {
    band->SetName(UniqueNameIn(report, cls.Name));
    band->SetReport(&report);
    band->SetHeightMicrons(height_microns);
  } catch (...) {
    delete band;
    throw;
  }
  return *band;
}

void RemoveBand(TppBand& band) {
  // Freeing the group frees its header and footer too, so returning here keeps band from being
  // freed twice; a group band with no group falls through and is freed alone.
  if (auto* group_band = dynamic_cast<TppGroupBand*>(&band)) {
    if (TppGroup* group = group_band->Group()) {
      delete group;
      return;
    }
  }
  delete &band;
}

TppGroup& AddGroup(TppReport& report, const TGroupSettings& settings, TMicrons height_microns) {
  // Raises before the group exists, so an empty BreakName creates nothing.
  if (settings.BreakName.empty()) {
    throw EInvalidOperation(
        Format(N_("A group of report %s needs a field or an expression"), report.Name().c_str()));
  }
  // Owned, like bands, by the layout root; its header and footer come with it and are named
  // uniquely next.
  auto* group = new TppGroup(&LayoutRoot(report));
  try {
    group->SetName(UniqueNameIn(report, "TppGroup"));
    group->HeaderBand().SetName(UniqueNameIn(report, "TppGroupHeaderBand"));
    group->FooterBand().SetName(UniqueNameIn(report, "TppGroupFooterBand"));
    group->SetBreakType(settings.BreakType);
    group->SetBreakName(settings.BreakName);
    group->SetNewPage(settings.NewPage);
    group->SetKeepTogether(settings.KeepTogether);
    group->SetReprintOnSubsequentPage(settings.ReprintHeader);
    group->SetResetPageNo(settings.ResetPageNo);
    group->SetReport(&report);
    group->HeaderBand().SetHeightMicrons(height_microns);
    group->FooterBand().SetHeightMicrons(height_microns);
  } catch (...) {
    // Freeing the group on any failure takes its two bands with it.
    delete group;
    throw;
  }
  return *group;
}

}  // namespace zorv
