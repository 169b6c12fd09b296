// SPDX-License-Identifier: Apache-2.0
// Subreports nested as a hostile layout would nest them: chains deeper than the engine prints,
// and subreports moved into their own child reports, directly or through others. Each stops with
// a message and leaves a report that still prints and is freed cleanly.
#include <gtest/gtest.h>

#include <functional>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "report/devices/publisher.h"
#include "report/engine/report_printer.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/sub_report.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class SubreportNestingTest : public ::testing::Test {
 protected:
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);

  void SetUp() override {
    report_->SetName("rptNested");
    report_->SetUnits(TppUnitType::utMillimeters);
  }

  template <class TBand>
  TBand& Band(TppReport& report, float height) {
    auto* band = new TBand(&report);
    band->SetReport(&report);
    band->SetHeight(height);
    return *band;
  }

  // A subreport in band, named name, with a detail band of its own that says where it is.
  TppSubReport& Sub(TppBand& band, const std::string& name) {
    auto* sub = new TppSubReport(&owner_);
    sub->SetName(name);
    sub->SetBand(&band);
    sub->SetTop(6);
    sub->SetWidth(150);
    sub->SetHeight(6);
    AddLabel(Band<TppDetailBand>(sub->ChildReport(), 12), "lbl" + name, "In " + name, 0, 0, 60);
    return *sub;
  }

  // The report with `levels` subreports nested one in the next: level n says "Level n".
  void Chain(int levels) {
    TppBand* band = &Band<TppDetailBand>(*report_, 12);
    AddLabel(*band, "lblLevel0", "Level 0", 0, 0, 60);
    for (int n = 1; n <= levels; ++n) {
      auto* sub = new TppSubReport(&owner_);
      sub->SetName("subLevel" + std::to_string(n));
      sub->SetBand(band);
      sub->SetTop(6);
      sub->SetWidth(150);
      sub->SetHeight(6);
      band = &Band<TppDetailBand>(sub->ChildReport(), 12);
      AddLabel(*band, "lblLevel" + std::to_string(n), "Level " + std::to_string(n), 0, 0, 60);
    }
  }

  std::vector<render::TPage> Pages() {
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    PrintToDevices(*report_);
    return device.Pages;
  }

  // Every text of the printed pages, in order.
  std::vector<std::string> PrintedTexts() {
    std::vector<std::string> texts;
    for (const render::TPage& page : Pages()) {
      for (const render::TTextOp* t : Texts(page)) texts.push_back(t->Text);
    }
    return texts;
  }
};

// Sixteen levels below the report print; the seventeenth, or any deeper, stops the print with
// a message naming the report, before anything is printed and without exhausting the stack.
TEST_F(SubreportNestingTest, ChainsPrintSixteenLevelsDeepAndStopBeyond) {
  struct TCase {
    int Levels;
    bool Prints;
  };
  for (const TCase c : {TCase{16, true}, TCase{17, false}, TCase{200, false}}) {
    SCOPED_TRACE(c.Levels);
    delete report_;
    report_ = new TppReport(&owner_);
    report_->SetName("rptNested");
    report_->SetUnits(TppUnitType::utMillimeters);
    Chain(c.Levels);
    if (c.Prints) {
      std::vector<std::string> expected;
      for (int n = 0; n <= c.Levels; ++n) expected.push_back("Level " + std::to_string(n));
      EXPECT_EQ(PrintedTexts(), expected);
      continue;
    }
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    try {
      PrintToDevices(*report_);
      ADD_FAILURE() << "printed " << device.Pages.size() << " page(s)";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), "Report rptNested nests subreports too deeply");
    }
    EXPECT_TRUE(device.Pages.empty());
  }
}

// A subreport cannot come to hold itself: moved into a band of its own child report, into one
// of a report inside it, or carried there with its band or its group. Each move is refused
// with a message, the layout stays as it was and still prints.
TEST_F(SubreportNestingTest, ASubreportIsNeverPlacedInsideItself) {
  TTempDir dir;
  OrdersDb db(dir, 1);
  report_->SetDataPipeline(&OrdersPipeline(owner_, db.Name()));
  auto& detail = Band<TppDetailBand>(*report_, 20);
  AddLabel(detail, "lblMain", "Main", 0, 0, 60);
  TppSubReport& outer = Sub(detail, "subOuter");
  TppBand& outer_band = *outer.ChildReport().Bands(0);
  TppSubReport& inner = Sub(outer_band, "subInner");
  TppReport& inner_report = inner.ChildReport();
  TppBand& inner_band = *inner_report.Bands(0);
  // A summary band of the main report holding a subreport of its own, and a group whose
  // header holds another: kinds of band the reports inside do not have.
  auto& summary = Band<TppSummaryBand>(*report_, 12);
  TppSubReport& summed = Sub(summary, "subSummed");
  auto* group = new TppGroup(&owner_);
  group->SetName("grpMain");
  group->SetBreakName("customer");
  group->SetReport(report_);
  TppSubReport& grouped = Sub(group->HeaderBand(), "subGrouped");
  const std::vector<std::string> before = PrintedTexts();
  ASSERT_EQ(before, (std::vector<std::string>{"In subGrouped", "Main", "In subOuter", "In subInner",
                                              "In subSummed"}));

  struct TCase {
    const char* What;
    std::function<void()> Move;
    const char* Message;
  };
  const TCase cases[] = {
      {"into its own child report", [&] { outer.SetBand(&outer_band); },
       "Subreport subOuter cannot be placed in band"},
      {"into a report inside its child", [&] { outer.SetBand(&inner_band); },
       "Subreport subOuter cannot be placed in band"},
      {"its band into the report inside it", [&] { summary.SetReport(&summed.ChildReport()); },
       "the report lies inside subreport subSummed"},
      {"its band into a report two levels in", [&] { detail.SetReport(&inner_report); },
       "the report lies inside subreport subOuter"},
      {"its group into its child report", [&] { group->SetReport(&grouped.ChildReport()); },
       "the report lies inside subreport subGrouped"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      c.Move();
      ADD_FAILURE() << "moved";
    } catch (const EInvalidOperation& e) {
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(outer.Band(), &detail);
    EXPECT_EQ(inner.Band(), &outer_band);
    EXPECT_EQ(summary.Report(), report_);
    EXPECT_EQ(detail.Report(), report_);
    EXPECT_EQ(group->Report(), report_);
    EXPECT_EQ(group->HeaderBand().Report(), report_);
    EXPECT_EQ(PrintedTexts(), before);
  }
  // Moves that keep the tree a tree still work: the inner subreport into the main report.
  inner.SetBand(&detail);
  EXPECT_EQ(inner.Band(), &detail);
}

}  // namespace
}  // namespace zorv
