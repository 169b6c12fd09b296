// SPDX-License-Identifier: Apache-2.0
// The designer's band and group edits on a report model: bands of every kind added in any
// order stand in print order and survive the layout's text form; a second band of a kind is
// refused; removing a group's band takes the group; a group takes its settings.
#include "report/design/band_edits.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "report/band.h"
#include "report/design/layout_text.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/report.h"

namespace zorv {
namespace {

// Tests the designer's band and group edits on TppReport. BandClasses lists the report's bands by
// class name, and print order is compared through that list. Bands added in a scrambled order must
// stand as title, header, detail, footer, summary and page style, and come back the same after
// LayoutText and RestoreLayout. A group's settings must survive the same round trip. Removing a
// band frees the components placed in it, and removing a group's footer band takes the group with
// it.
std::vector<std::string> BandClasses(const TppReport& report) {
  std::vector<std::string> out;
  for (int i = 0; i < report.BandCount(); ++i) out.push_back(report.Bands(i)->ClassName());
  return out;
}

TEST(BandEdits, BandsOfEveryKindStandInPrintOrderAndSurviveTheLayoutText) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  for (TBandKind kind : {TBandKind::Summary, TBandKind::Detail, TBandKind::PageStyle,
                         TBandKind::Title, TBandKind::Footer, TBandKind::Header}) {
    AddBandOfKind(report, kind, 8000);
  }
  const std::vector<std::string> expected{"TppTitleBand",  "TppHeaderBand",  "TppDetailBand",
                                          "TppFooterBand", "TppSummaryBand", "TppPageStyle"};
  EXPECT_EQ(BandClasses(report), expected);
  for (TBandKind kind : AllBandKinds()) {
    ASSERT_NE(FindBandOfKind(report, kind), nullptr);
    EXPECT_EQ(FindBandOfKind(report, kind)->HeightMicrons(), 8000);
  }
  EXPECT_EQ(report.Bands(0)->Name(), "TitleBand1");

  TppReport copy(nullptr);
  copy.SetName("rptReport");
  // The layout is rebuilt into a fresh report from its text form, and the band order must come out
  // the same.
  RestoreLayout(copy, LayoutText(report));
  EXPECT_EQ(BandClasses(copy), expected);

  try {
    // A second band of a kind already present throws EInvalidOperation naming the band class, and
    // the band count stays at 6.
    AddBandOfKind(report, TBandKind::Detail, 8000);
    FAIL() << "a second detail band was added";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("TppDetailBand"), std::string::npos) << e.what();
  }
  EXPECT_EQ(report.BandCount(), 6);
}

TEST(BandEdits, RemovingABandFreesItsComponentsAndAGroupBandItsGroup) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  TppBand& detail = AddBandOfKind(report, TBandKind::Detail, 8000);
  auto* label = new TppLabel(&report);
  label->SetName("lblName");
  label->SetBand(&detail);
  TGroupSettings settings;
  settings.BreakName = "name";
  // Each AddGroup appends, so outer is at index 0 and inner at index 1.
  TppGroup& outer = AddGroup(report, settings, 6000);
  settings.BreakName = "city";
  TppGroup& inner = AddGroup(report, settings, 6000);
  ASSERT_EQ(report.GroupCount(), 2);
  EXPECT_EQ(report.Groups(1), &inner);

  const std::string outer_name = outer.Name();  // the group goes with its band
  // Removing only outer's footer band is enough to drop the whole group, which leaves inner at
  // index 0.
  RemoveBand(outer.FooterBand());
  ASSERT_EQ(report.GroupCount(), 1);
  EXPECT_EQ(report.Groups(0)->BreakName(), "city");
  EXPECT_EQ(report.FindComponent(outer_name), nullptr);

  // The label placed in the detail band is freed along with it.
  RemoveBand(detail);
  EXPECT_EQ(report.BandCount(), 0);
  EXPECT_EQ(report.FindComponent("lblName"), nullptr);
}

TEST(BandEdits, AGroupTakesItsSettingsAndNeedsABreak) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  AddBandOfKind(report, TBandKind::Detail, 8000);
  TGroupSettings settings;
  settings.BreakType = TppGroupBreakType::btCustomField;
  settings.BreakName = "Copy(name, 1, 1)";
  settings.NewPage = true;
  settings.KeepTogether = true;
  settings.ReprintHeader = true;
  settings.ResetPageNo = true;
  // ReprintHeader is read back below as ReprintOnSubsequentPage, and the height 7000 goes to both
  // the header and the footer band.
  AddGroup(report, settings, 7000);

  TppReport copy(nullptr);
  copy.SetName("rptReport");
  RestoreLayout(copy, LayoutText(report));
  ASSERT_EQ(copy.GroupCount(), 1);
  const TppGroup& group = *copy.Groups(0);
  EXPECT_EQ(group.BreakType(), TppGroupBreakType::btCustomField);
  EXPECT_EQ(group.BreakName(), "Copy(name, 1, 1)");
  EXPECT_TRUE(group.NewPage());
  EXPECT_TRUE(group.KeepTogether());
  EXPECT_TRUE(group.ReprintOnSubsequentPage());
  EXPECT_TRUE(group.ResetPageNo());
  EXPECT_EQ(group.HeaderBand().HeightMicrons(), 7000);
  EXPECT_EQ(group.FooterBand().HeightMicrons(), 7000);
  EXPECT_EQ(group.HeaderBand().Group(), &group);

  settings.BreakName.clear();
  // An empty break name is refused and no group is added.
  EXPECT_THROW(AddGroup(report, settings, 7000), EInvalidOperation);
  EXPECT_EQ(report.GroupCount(), 1);
}

}  // namespace
}  // namespace zorv
