// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <cmath>
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/band.h"
#include "report/band_kinds.h"
#include "report/code_module.h"
#include "report/crosstab/cross_tab.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/engine/band_layout_p.h"
#include "report/engine/band_planner_p.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/memo.h"
#include "report/region.h"
#include "report/report.h"
#include "report/sub_report.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv::engine {

TSection& TBandPlanner::PrepareSection(TppReport& report, int depth) {
  // Each subreport level adds one to depth, so sixteen levels below the main report are allowed
  // and a seventeenth throws, naming the printed report (report_) rather than the nested one.
  if (depth > 16) {
    throw EInvalidOperation(
        Format(N_("Report %s nests subreports too deeply"), report_.Name().c_str()));
  }
  auto owned = std::make_unique<TSection>();
  TSection& s = *owned;
  // ReportNo is the section's index in sections_: 0 for the main report, then in the order
  // subreports are met, a parent before its children, because children are planned while the
  // parent's bands are.
  s.Printed.ReportNo = static_cast<int>(sections_.size());
  s.Printed.Level = depth;
  sections_.push_back(std::move(owned));
  s.Report = &report;
  s.Resolver = std::make_unique<TppReportNameResolver>(report);
  TppDetailBand* detail = nullptr;
  for (int b = 0; b < report.BandCount(); ++b) {
    if (auto* d = dynamic_cast<TppDetailBand*>(report.Bands(b))) detail = d;
  }
  // With several detail bands, the last one found decides the section's pipeline; without any, the
  // report's own pipeline is used.
  s.Pipeline = detail != nullptr ? detail->EffectiveDataPipeline() : report.DataPipeline();
  // Only child sections that have a pipeline get a detail link, which ties their rows to the
  // master's current record.
  if (depth > 0 && s.Pipeline != nullptr) s.Link.emplace(*s.Pipeline);
  for (int b = 0; b < report.BandCount(); ++b) {
    TppBand* band = report.Bands(b);
    if (!band->Visible()) continue;
    TBandPlan plan = PlanBand(s, *band, depth);
    // Bands are filed by rank; a later visible band of the same rank replaces the earlier one, and
    // other ranks get no slot here.
    switch (band->Rank()) {
      case kTitleBandRank:
        s.Title = std::move(plan);
        break;
      case kHeaderBandRank:
        s.Header = std::move(plan);
        break;
      case kDetailBandRank:
        s.Detail = std::move(plan);
        break;
      case kFooterBandRank:
        s.Footer = std::move(plan);
        break;
      case kSummaryBandRank:
        s.Summary = std::move(plan);
        break;
      case kPageStyleRank:
        s.PageStyle = std::move(plan);
        break;
      default:
        break;
    }
  }
  for (int g = 0; g < report.GroupCount(); ++g) {
    TppGroup* group = report.Groups(g);
    auto plan = std::make_unique<TGroupPlan>();
    plan->Group = group;
    plan->Header = PlanBand(s, group->HeaderBand(), depth);
    plan->Footer = PlanBand(s, group->FooterBand(), depth);
    // A chart or crosstab in a group's bands shows that group's rows.
    for (const TBandPlan* band : {&plan->Header, &plan->Footer}) {
      for (const TItem& item : band->Items) {
        if (item.Aggregate) item.Aggregate->SetResetGroup(group);
      }
    }
    // A hidden group band is still planned, so its subreports, aggregates and variables are
    // registered, but it then prints no items and takes no height.
    if (!group->HeaderBand().Visible()) plan->Header.Items.clear(), plan->Header.Height = 0;
    if (!group->FooterBand().Visible()) plan->Footer.Items.clear(), plan->Footer.Height = 0;
    // Every group needs a break name; this is checked only after its bands are planned.
    if (group->BreakName().empty()) {
      throw EInvalidOperation(Format(N_("Group %s has no BreakName"), group->Name().c_str()));
    }
    // A custom-field break compiles its break name as an expression, e.g. Year(OrderDate) becomes
    // the program "Value := Year(OrderDate);", and BreakValue gets a fresh variable; a compile
    // error is rethrown naming the group.
    if (group->BreakType() == TppGroupBreakType::btCustomField) {
      plan->BreakValue = std::make_unique<TppVariable>(nullptr);
      try {
        plan->BreakProgram.emplace("Value := " + group->BreakName() + ";");
      } catch (const Exception& e) {
        throw EInvalidOperation(Format(N_("The break expression of group %s: %s"),
                                       group->Name().c_str(), e.Message().c_str()));
      }
    } else if (s.Pipeline == nullptr) {
      // A field break reads from the section's pipeline, so a section without one cannot break on
      // a field.
      throw EInvalidOperation(
          Format(N_("Group %s breaks on field %s but the report has no pipeline"),
                 group->Name().c_str(), group->BreakName().c_str()));
    }
    s.Groups.push_back(std::move(plan));
  }
  return s;
}

TBandPlan TBandPlanner::PlanBand(TSection& s, TppBand& band, int depth) {
  TBandPlan plan;
  plan.Band = &band;
  plan.Height = band.HeightMicrons();
  plan.KeepTogether = band.KeepTogether();
  // A detail band reads its own effective pipeline; other bands use the section's, else the
  // report's.
  TppDataPipeline* band_pipeline = nullptr;
  if (auto* detail = dynamic_cast<TppDetailBand*>(&band)) {
    band_pipeline = detail->EffectiveDataPipeline();
  } else {
    band_pipeline = s.Pipeline != nullptr ? s.Pipeline : s.Report->DataPipeline();
  }
  for (int i = 0; i < band.ObjectCount(); ++i) {
    TppComponent* c = band.Objects(i);
    if (!c->Visible()) continue;
    TItem item;
    item.Component = c;
    item.Left = c->LeftMicrons();
    item.Top = c->TopMicrons();
    item.Width = c->WidthMicrons();
    item.Height = c->HeightMicrons();
    if (auto* line = dynamic_cast<TppLine*>(c)) {
      if (line->Pen().Style() == TPenStyle::psClear) continue;
      item.Kind = TKind::Line;
      item.Position = line->Position();
      // The weight is taken as points at 72 per inch and converted at 25400 micrometres per inch:
      // a weight of 1 gives 352.8, rounded to 353.
      item.Weight =
          static_cast<TMicrons>(std::lround(static_cast<double>(line->Weight()) * 25400 / 72));
      item.Color = line->Pen().Color();
      item.Style = LineStyleOf(line->Pen().Style());
      // ReachesBottom holds when the line's bottom edge meets the band's: Top 9500 and Height 500
      // in a band of height 10000 gives 10000 >= 10000.
      item.ReachesBottom = item.Top + item.Height >= plan.Height;
      plan.Items.push_back(std::move(item));
      continue;
    }
    if (dynamic_cast<TppRegion*>(c) != nullptr) {
      item.Kind = TKind::Region;
      plan.HasShift = true;
      plan.Items.push_back(std::move(item));
      continue;
    }
    if (auto* sub = dynamic_cast<TppSubReport*>(c)) {
      item.Kind = TKind::SubReport;
      item.Behavior = sub->PrintBehavior();
      // The child report is planned now, at depth + 1, so its sections join sections_ before this
      // band's later items are planned.
      item.Child = &PrepareSection(sub->ChildReport(), depth + 1);
      // SubReport keeps the index of the band's first subreport or crosstab item (the item count
      // before the push); later ones leave it unchanged, and LinkItems measures Below from it.
      if (plan.SubReport < 0) plan.SubReport = static_cast<int>(plan.Items.size());
      plan.Items.push_back(std::move(item));
      continue;
    }
    if (TppAggregateItem::Handles(*c)) {
      // Shared with the section's list of aggregates; PrepareSection later sets the reset group on
      // those that sit in group bands.
      item.Aggregate = std::make_shared<TppAggregateItem>(*c, band_pipeline);
      s.Aggregates.push_back(item.Aggregate);
      if (item.Aggregate->IsCrossTab()) {
        item.Kind = TKind::CrossTab;
        item.Font = render::TFontSpec::From(static_cast<TppCrossTab*>(c)->Font());
        if (plan.SubReport < 0) plan.SubReport = static_cast<int>(plan.Items.size());
      } else {
        item.Kind = TKind::Chart;
      }
      plan.Items.push_back(std::move(item));
      continue;
    }
    if (IsGraphicComponent(*c)) {
      item.Kind = TKind::Graphic;
      item.Graphic = std::make_shared<TppGraphicOps>(*c, band_pipeline);
      item.Pipeline = item.Graphic->Pipeline();
      // Only shapes grow with the band, and only when their bottom edge meets the band's.
      item.ReachesBottom = item.Graphic->GrowsWithBand() && item.Top + item.Height >= plan.Height;
      plan.Items.push_back(std::move(item));
      continue;
    }
    auto* text = dynamic_cast<TppCustomText*>(c);
    if (text == nullptr || !PlanText(s, *text, band_pipeline, plan, item)) {
      continue;  // nothing else draws yet
    }
    plan.HasStretch = plan.HasStretch || item.Stretch;
    plan.Items.push_back(std::move(item));
  }
  LinkItems(plan);
  // TextOrder lists text items left to right, then top to bottom at equal Left; the stable sort
  // keeps component order for ties. Items at (Left, Top) (500, 0), (100, 300) and (100, 100) give
  // the order 2, 1, 0.
  for (size_t i = 0; i < plan.Items.size(); ++i) {
    if (IsText(plan.Items[i].Kind)) plan.TextOrder.push_back(i);
  }
  std::stable_sort(plan.TextOrder.begin(), plan.TextOrder.end(), [&plan](size_t a, size_t b) {
    const TItem& x = plan.Items[a];
    const TItem& y = plan.Items[b];
    return x.Left != y.Left ? x.Left < y.Left : x.Top < y.Top;
  });
  return plan;
}

// A text component's item: its font and layout, and what it prints (a caption, a field, a
// variable, a page number). False for a kind the engine does not print.
bool TBandPlanner::PlanText(TSection& s, TppCustomText& text, TppDataPipeline* band_pipeline,
                            TBandPlan& plan, TItem& item) {
  TppComponent* c = &text;
  item.Font = render::TFontSpec::From(text.Font());
  item.Align = AlignOf(text.Alignment());
  item.WordWrap = text.WordWrap();
  item.Stretch = text.Stretch() && text.WordWrap();
  item.Background = text.Transparent() ? clNone : text.Color();
  // A zero width marks the text as sized to its content; a zero height takes the font's line
  // height.
  item.AutoWidth = item.Width == 0;
  if (item.Height == 0) item.Height = line_heights_.Of(item.Font);
  item.Source = c->Name();
  if (auto* label = dynamic_cast<TppLabel*>(c)) {
    item.Kind = TKind::Label;
    ToUtf8(label->Caption(), item.Text);
  } else if (auto* memo = dynamic_cast<TppMemo*>(c)) {
    item.Kind = TKind::Memo;
    std::string lines = memo->Lines().Text();
    if (!lines.empty()) lines.pop_back();  // the last line's "\n"
    ToUtf8(lines, item.Text);
  } else if (auto* db = dynamic_cast<TppDBText*>(c)) {
    item.Kind = TKind::DBText;
    // Data texts use their own pipeline if set, else the band's, and take the field name as their
    // Source.
    item.Pipeline = db->DataPipeline() != nullptr ? db->DataPipeline() : band_pipeline;
    item.DisplayFormat = db->DisplayFormat();
    item.Source = db->DataField();
    item.Field = db->DataField();
    plan.HasDataTexts = true;
  } else if (auto* dbm = dynamic_cast<TppDBMemo*>(c)) {
    item.Kind = TKind::DBMemo;
    item.Pipeline = dbm->DataPipeline() != nullptr ? dbm->DataPipeline() : band_pipeline;
    item.Source = dbm->DataField();
    item.Field = dbm->DataField();
    plan.HasDataTexts = true;
  } else if (auto* var = dynamic_cast<TppVariable*>(c)) {
    item.Kind = TKind::Variable;
    item.DisplayFormat = var->DisplayFormat();
    item.Field = var->DataField();
    AddCalc(s, *var);
  } else if (auto* sv = dynamic_cast<TppSystemVariable*>(c)) {
    item.Kind = TKind::SystemVariable;
    plan.HasPageVariables = true;
    // Page count and descending page numbers need the total page count, which asks for a counting
    // pass.
    if (sv->VarType() == TppVarType::vtPageCount || sv->VarType() == TppVarType::vtPageNoDesc) {
      needs_count_ = true;
    }
  } else {
    return false;
  }
  return true;
}

// Resolves shift and region references to item indexes, and with a subreport which items
// print after it: those below its box and those that shift with it.
void TBandPlanner::LinkItems(TBandPlan& plan) {
  // Linear search by component; returns -1 when the component has no item in this plan (hidden,
  // dropped, or in another band).
  auto index_of = [&](const TppComponent* c) {
    for (size_t i = 0; i < plan.Items.size(); ++i) {
      if (plan.Items[i].Component == c) return static_cast<int>(i);
    }
    return -1;
  };
  for (TItem& item : plan.Items) {
    if (TppComponent* to = item.Component->ShiftRelativeTo()) item.ShiftTo = index_of(to);
    if (TppRegion* r = item.Component->Region()) item.Region = index_of(r);
    plan.HasShift = plan.HasShift || item.ShiftTo >= 0 || item.Region >= 0;
  }
  if (plan.SubReport < 0) return;
  const TItem& sub = plan.Items[static_cast<size_t>(plan.SubReport)];
  const TMicrons sub_bottom = sub.Top + sub.Height;
  for (size_t i = 0; i < plan.Items.size(); ++i) {
    TItem& item = plan.Items[i];
    if (static_cast<int>(i) == plan.SubReport) continue;
    // An item starting at or below the subreport's bottom prints after it: with the subreport at
    // Top 2000 and Height 3000, an item at Top 5000 is below, while one at 4999 is not unless its
    // shift chain leads there.
    bool below = item.Top >= sub_bottom;
    // Following ShiftTo links, an item that shifts relative to the subreport, directly or through
    // other items, is also below; hops caps the walk at 64 so that a loop of references ends.
    for (int j = item.ShiftTo, hops = 0; j >= 0 && hops < 64; ++hops) {
      if (j == plan.SubReport) below = true;
      j = plan.Items[static_cast<size_t>(j)].ShiftTo;
    }
    item.Below = below;
  }
}

void TBandPlanner::AddCalc(TSection& s, TppVariable& v) {
  if (const TraProgram* program = v.CalcProgram()) {
    // The program text is lowered in ASCII and searched for "pagecount" anywhere in it, so a
    // mention in any case asks for a counting pass.
    std::string lower = program->Source().Text();
    for (char& ch : lower) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    if (lower.find("pagecount") != std::string::npos) needs_count_ = true;
  }
  // Every variable gets a calculation on the section's pipeline, whether or not it has a program.
  s.Calcs.emplace_back(v, s.Pipeline);
}

}  // namespace zorv::engine
