// SPDX-License-Identifier: Apache-2.0
// What a dropped field makes on the model: totals in a group footer restart with the group and
// in the summary with the report, named uniquely across the layout (a group owns its bands,
// not their components) so that the layout reads back; a heading makes the page header when
// there is none; a sum of text is refused.
#include "report/design/field_edits.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "report/band.h"
#include "report/db_text.h"
#include "report/design/band_edits.h"
#include "report/design/layout_text.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/report.h"
#include "report/variable.h"

namespace zorv {
namespace {

TEST(FieldEdits, TotalsRestartWhereTheyStandAndTheLayoutReadsBack) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  TppBand& detail = AddBandOfKind(report, TBandKind::Detail, 8000);
  TppBand& summary = AddBandOfKind(report, TBandKind::Summary, 8000);
  TGroupSettings settings;
  settings.BreakName = "cust_no";
  TppGroup& group = AddGroup(report, settings, 8000);
  const TFieldRef total{nullptr, "total", "Total", TppDataType::dtDouble};

  EXPECT_EQ(AddFieldText(detail, total, 0, 0).Alignment(), TAlignment::taRightJustify);
  struct TCase {
    TppBand* Band;
    TFieldTotal Kind;
    TppCalcType Calc;
    TppResetType Reset;
    TppGroup* ResetGroup;
  };
  const TCase cases[] = {
      {&group.FooterBand(), TFieldTotal::Sum, TppCalcType::ctSum, TppResetType::rtGroup, &group},
      {&group.FooterBand(), TFieldTotal::Count, TppCalcType::ctCount, TppResetType::rtGroup,
       &group},
      {&summary, TFieldTotal::Sum, TppCalcType::ctSum, TppResetType::rtReport, nullptr},
  };
  for (const TCase& c : cases) {
    TppVariable& v = AddFieldTotal(*c.Band, total, c.Kind, 0, 0);
    SCOPED_TRACE(v.Name());
    EXPECT_EQ(v.CalcType(), c.Calc);
    EXPECT_EQ(v.ResetType(), c.Reset);
    EXPECT_EQ(v.ResetGroup(), c.ResetGroup);
    EXPECT_EQ(v.DataField(), "total");
  }
  TppReport copy(nullptr);
  copy.SetName("rptReport");
  RestoreLayout(copy, LayoutText(report));  // raises on a name used twice
  EXPECT_EQ(copy.Groups(0)->FooterBand().ObjectCount(), 2);

  const TFieldRef name{nullptr, "name", "Name", TppDataType::dtString};
  EXPECT_THROW(AddFieldTotal(summary, name, TFieldTotal::Sum, 0, 0), EInvalidOperation);
  EXPECT_EQ(AddFieldTotal(summary, name, TFieldTotal::Count, 0, 0).CalcType(),
            TppCalcType::ctCount);
}

TEST(FieldEdits, AHeadingMakesThePageHeaderWhenThereIsNone) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  AddBandOfKind(report, TBandKind::Detail, 8000);
  const TFieldRef field{nullptr, "city", "City", TppDataType::dtString};
  TppLabel& first = AddFieldHeading(report, field, 10000);
  TppLabel& second = AddFieldHeading(report, field, 50000);
  ASSERT_NE(FindBandOfKind(report, TBandKind::Header), nullptr);
  EXPECT_EQ(first.Band(), FindBandOfKind(report, TBandKind::Header));
  EXPECT_EQ(second.Band(), first.Band());
  EXPECT_EQ(first.Caption(), "City");
  EXPECT_EQ(second.LeftMicrons(), 50000);
  EXPECT_NE(first.Name(), second.Name());
}

}  // namespace
}  // namespace zorv
