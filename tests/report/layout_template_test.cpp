// SPDX-License-Identifier: Apache-2.0
// Groups, subreports, memos, regions and calculated variables in both template forms: the
// round trip is exact and the loaded report holds the same objects, linked the same way.
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "report/band_kinds.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/memo.h"
#include "report/region.h"
#include "report/report.h"
#include "report/sub_report.h"
#include "report/variable.h"

namespace zorv {
namespace {

// Creates a T owned by owner rather than by the band, so owner's destruction frees it. It places
// the object on band at the given top with a fixed width of 40 and returns a reference, so callers
// can chain the setters of the concrete type.
template <class T>
T& Place(TppBand& band, TComponent& owner, const std::string& name, float top) {
  auto* c = new T(&owner);
  c->SetName(name);
  c->SetBand(&band);
  c->SetTop(top);
  c->SetWidth(40);
  return *c;
}

// The order of the Place calls on the detail band sets the order of its objects: memNotes,
// rgnBelow, lblInRegion, dbmRemark, srLines. The round-trip test reads them back by index 0 to 4,
// so reordering these calls breaks that test.
void BuildLayout(TppReport& r, TComponent& owner) {
  r.SetUnits(TppUnitType::utMillimeters);
  auto* detail = new TppDetailBand(&owner);
  detail->SetName("bndDetail");
  detail->SetReport(&r);
  detail->SetHeight(30);
  // Set explicitly so that the loaded band's false value is checked as a stored property.
  detail->SetKeepTogether(false);
  auto* group = new TppGroup(&owner);
  group->SetName("grpCustomer");
  group->SetBreakName("customer");
  group->SetNewPage(true);
  group->SetKeepTogether(true);
  group->SetReprintOnSubsequentPage(true);
  group->SetResetPageNo(true);
  // The flags are set before the group is attached to r. The header and footer bands are then
  // reached through the group to name them.
  group->SetReport(&r);
  group->HeaderBand().SetName("ghCustomer");
  group->FooterBand().SetName("gfCustomer");
  group->HeaderBand().SetHeight(8);
  Place<TppDBText>(group->HeaderBand(), owner, "txtCustomer", 1).SetDataField("customer");
  auto& sum = Place<TppVariable>(group->FooterBand(), owner, "varSubtotal", 1);
  sum.SetCalcType(TppCalcType::ctSum);
  sum.SetDataField("amount");
  sum.SetResetType(TppResetType::rtGroup);
  // The reset group is a link to the group object, and after loading it must point at the loaded
  // group.
  sum.SetResetGroup(group);
  auto& memo = Place<TppMemo>(*detail, owner, "memNotes", 0);
  memo.SetStretch(true);
  // The first line is stored as GBK bytes. The check after loading converts the same literal, so
  // both sides compare GBK.
  memo.Lines().Add(Utf8ToGbk("第一行 first"));
  memo.Lines().Add("second");
  auto& region = Place<TppRegion>(*detail, owner, "rgnBelow", 10);
  // The loaded region must point at the loaded memo, so this tests a cross-object reference as
  // well as a value.
  region.SetShiftRelativeTo(&memo);
  // The label stays one of the detail band's objects and only refers to the region. That is why
  // the band holds five objects and not four.
  Place<TppLabel>(*detail, owner, "lblInRegion", 11).SetRegion(&region);
  Place<TppDBMemo>(*detail, owner, "dbmRemark", 20).SetDataField("remark");
  auto& sub = Place<TppSubReport>(*detail, owner, "srLines", 24);
  sub.SetPrintBehavior(TppPrintBehavior::pbSection);
  auto* child_detail = new TppDetailBand(&owner);
  child_detail->SetName("bndLines");
  // This band belongs to the subreport's child report, not to r. The loaded detail band therefore
  // counts the subreport as one object, and the child report holds exactly one band.
  child_detail->SetReport(&sub.ChildReport());
  child_detail->SetHeight(6);
  Place<TppDBText>(*child_detail, owner, "txtProduct", 0).SetDataField("product");
}

TEST(LayoutTemplate, GroupsSubreportsMemosAndRegionsRoundTripInBothForms) {
  TComponent source_owner(nullptr), loaded_owner(nullptr);
  auto* source = new TppReport(&source_owner);
  source->SetName("rptLayout");
  BuildLayout(*source, source_owner);
  const std::string text = source->Template().LayoutBytes(TppFormatType::ftASCII);
  const std::string binary = source->Template().LayoutBytes(TppFormatType::ftBinary);
  // The loop iterates over pointers so that the trace can tell the text form from the binary form
  // by address.
  for (const std::string* bytes : {&text, &binary}) {
    SCOPED_TRACE(bytes == &text ? "text" : "binary");
    // This owner is declared inside the loop, so each iteration's loaded report and its components
    // are freed before the other form is loaded.
    TComponent owner(nullptr);
    auto* loaded = new TppReport(&owner);
    loaded->SetName("rptLayout");
    loaded->Template().LoadFromBytes(*bytes);
    // Both forms are checked after each load, so loading text must reproduce the binary bytes
    // exactly and vice versa.
    EXPECT_EQ(loaded->Template().LayoutBytes(TppFormatType::ftASCII), text);
    EXPECT_EQ(loaded->Template().LayoutBytes(TppFormatType::ftBinary), binary);

    ASSERT_EQ(loaded->GroupCount(), 1);
    TppGroup& group = *loaded->Groups(0);
    EXPECT_EQ(group.BreakName(), "customer");
    EXPECT_TRUE(group.NewPage() && group.KeepTogether() && group.ReprintOnSubsequentPage() &&
                group.ResetPageNo());
    ASSERT_EQ(group.HeaderBand().ObjectCount(), 1);
    EXPECT_EQ(group.HeaderBand().Report(), loaded);
    EXPECT_FLOAT_EQ(group.HeaderBand().Height(), 8);
    auto* sum = ObjectAs<TppVariable>(group.FooterBand().Objects(0));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->CalcType(), TppCalcType::ctSum);
    EXPECT_EQ(sum->ResetGroup(), &group);

    TppBand* detail = loaded->FindBand(TppDetailBand::StaticClass());
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->KeepTogether());
    ASSERT_EQ(detail->ObjectCount(), 5);
    auto* memo = ObjectAs<TppMemo>(detail->Objects(0));
    ASSERT_NE(memo, nullptr);
    // Text ends every line with a newline, so two lines give two trailing newline characters.
    EXPECT_EQ(memo->Lines().Text(), Utf8ToGbk("第一行 first\nsecond\n"));
    auto* region = ObjectAs<TppRegion>(detail->Objects(1));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->ShiftRelativeTo(), memo);
    EXPECT_EQ(detail->Objects(2)->Region(), region);
    EXPECT_EQ(ObjectAs<TppDBMemo>(detail->Objects(3))->DataField(), "remark");
    auto* sub = ObjectAs<TppSubReport>(detail->Objects(4));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->PrintBehavior(), TppPrintBehavior::pbSection);
    ASSERT_EQ(sub->ChildReport().BandCount(), 1);
    EXPECT_EQ(ObjectAs<TppDBText>(sub->ChildReport().Bands(0)->Objects(0))->DataField(), "product");
  }
}

TEST(LayoutTemplate, AGroupBandCannotStandInAReportOrBandsInAGroupTwice) {
  TComponent owner(nullptr);
  auto* report = new TppReport(&owner);
  report->SetName("rptBad");
  const std::string bad =
      "object rptBad: TppReport\n"
      "  object ghLoose: TppGroupHeaderBand\n"
      "  end\n"
      "end\n";
  // A group header band directly under the report is rejected; it may only appear through a group.
  EXPECT_THROW(report->Template().LoadFromBytes(bad), Exception);
  auto* group = new TppGroup(&owner);
  // A group does not accept a detail band as a child, and it throws before anything is added.
  EXPECT_THROW(group->ReadChild(TppDetailBand::StaticClass(), owner), EInvalidOperation);
  // Freed in either order: the group with the report, or first on its own.
  group->SetReport(report);
  // Deleting an attached group must also remove it from its report's group list; the count check
  // shows it did.
  delete group;
  EXPECT_EQ(report->GroupCount(), 0);
  (new TppGroup(&owner))->SetReport(report);
  delete report;
}

}  // namespace
}  // namespace zorv
