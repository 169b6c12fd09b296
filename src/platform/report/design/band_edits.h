// SPDX-License-Identifier: Apache-2.0
// The design page's edits of a report's bands, on the report model: add a band of a kind the
// report lacks, remove a band (a group's band takes its group and the group's other band with
// it), and add a group with its header and footer. Names given to new bands and groups are
// unique among the components of the layout's root, as the template's names must be.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "report/group.h"
#include "report/units.h"

namespace zorv {

class TComponent;
class TppBand;
class TppReport;

// The kinds of listed bands, in the order they print.
enum class TBandKind { Title, Header, Detail, Footer, Summary, PageStyle };
// Every kind, in that order.
ZORV_API const std::vector<TBandKind>& AllBandKinds();
// The band of that kind in report, or null.
ZORV_API TppBand* FindBandOfKind(const TppReport& report, TBandKind kind);

// A new band of kind in report, height_microns high. Raises EInvalidOperation when the report
// has one already.
ZORV_API TppBand& AddBandOfKind(TppReport& report, TBandKind kind, TMicrons height_microns);
// Frees band with its components; a group's band frees its group.
ZORV_API void RemoveBand(TppBand& band);

// What AddGroup sets on the new group, as the group dialog asks it.
struct ZORV_API TGroupSettings {
  // What breaks the group: a field of the report's pipeline (btDataField), or an expression
  // (btCustomField).
  TppGroupBreakType BreakType = TppGroupBreakType::btDataField;
  std::string BreakName;  // the field, or the expression
  // The group's own settings of the same names (ReprintHeader is its
  // ReprintOnSubsequentPage): each run starts a page, keeps to one page where it fits, prints
  // its header again on the pages it continues on, numbers its pages from 1. All off by default.
  bool NewPage = false;
  bool KeepTogether = false;
  bool ReprintHeader = false;
  bool ResetPageNo = false;
};
// A new innermost group of report with its header and footer, each height_microns high.
// Raises EInvalidOperation when BreakName is empty.
ZORV_API TppGroup& AddGroup(TppReport& report, const TGroupSettings& settings,
                            TMicrons height_microns);

// The component that owns the layout's components and whose template names them all: the
// designed report, also for a child report of it.
ZORV_API TComponent& LayoutRoot(const TppReport& report);
// A name for a new component of class_name ("TppTitleBand" gives TitleBand1, ...) that no
// component of the layout holds yet (its root's components and theirs: a group owns its
// bands).
ZORV_API std::string UniqueNameIn(const TppReport& report, const std::string& class_name);

}  // namespace zorv
