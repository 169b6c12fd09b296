// SPDX-License-Identifier: Apache-2.0
// Outline: preparing (a section per report and child report: its bands' items, groups and
// variable calculations, once per print); placing a band (each component's final box after
// stretching and shifting, then poured onto the page, continuing on further pages when it does
// not fit); pages (opened and closed, groups kept together, headers reprinted); the walk over a
// section's records (groups started and ended, details, summary); the bands of the main report
// and its child reports as printed, handed to the devices that keep data; Generate, which takes the
// counting pass when needed and brackets the publishing pass in a job.
#include "report/engine/page_engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "render/page.h"
#include "render/text_metrics.h"
#include "report/band.h"
#include "report/band_kinds.h"
#include "report/code_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/display_format.h"
#include "report/engine/detail_link.h"
#include "report/engine/file_format.h"
#include "report/engine/graphic_ops.h"
#include "report/engine/print_progress.h"
#include "report/engine/printed_band.h"
#include "report/engine/publisher.h"
#include "report/engine/report_name_resolver.h"
#include "report/engine/variable_calculation.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/memo.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_types.h"
#include "report/sub_report.h"
#include "report/system_variable.h"
#include "report/variable.h"
#include "script/script_program.h"

namespace zorv {

namespace {

using render::TMicrons;

// Platform text to UTF-8 for the page; bytes that are not GBK print as '?' rather than stop
// the print.
void ToUtf8(std::string_view gbk, std::string& out) {
  if (IsAscii(gbk)) {
    out.assign(gbk);
    return;
  }
  try {
    out = GbkToUtf8(gbk);
  } catch (const EConvertError&) {
    out.assign(gbk);
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
  }
}

std::string VariableText(const TppVariable& v) {
  const TValue& value = v.Value();
  const std::string& format = v.DisplayFormat();
  switch (v.DataType()) {
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime:
      if (const auto* d = std::get_if<long double>(&value)) {
        const char* plain = v.DataType() == TppDataType::dtDate   ? "yyyy-mm-dd"
                            : v.DataType() == TppDataType::dtTime ? "hh:nn:ss"
                                                                  : "yyyy-mm-dd hh:nn:ss";
        return FormatDateTimeValue(format.empty() ? plain : format, static_cast<double>(*d));
      }
      break;
    default:
      break;
  }
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<long long>(&value)) {
    return format.empty() ? std::to_string(*i) : FormatFloat(format, static_cast<long double>(*i));
  }
  if (const auto* d = std::get_if<long double>(&value)) return FormatFloat(format, *d);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  return {};
}

// Moves a drawing operation down the page: every kind has a Box or end points.
void MoveOpDown(render::TDrawOp& op, TMicrons dy) {
  std::visit(
      [dy](auto& o) {
        if constexpr (requires { o.Box.Top; }) o.Box.Top += dy;
        if constexpr (requires { o.Y1; }) {
          o.Y1 += dy;
          o.Y2 += dy;
        }
      },
      op);
}

enum class TKind {
  Label,
  DBText,
  Variable,
  SystemVariable,
  Memo,
  DBMemo,
  Line,
  Region,
  SubReport,
  Graphic
};

bool IsText(TKind k) {
  return k != TKind::Line && k != TKind::Region && k != TKind::SubReport && k != TKind::Graphic;
}

// What ComputeTexts fills in.
inline constexpr int kDataTexts = 1;  // data-bound texts and memos
inline constexpr int kVariableTexts = 2;
inline constexpr int kPageTexts = 4;  // system variables
inline constexpr int kAllTexts = kDataTexts | kVariableTexts | kPageTexts;

struct TSection;

// A component as the print uses it: everything that does not change from record to record.
struct TItem {
  TKind Kind = TKind::Label;
  TppComponent* Component = nullptr;
  TMicrons Left = 0, Top = 0, Width = 0, Height = 0;  // within the band
  int ShiftTo = -1;                                   // index of the item it shifts relative to
  int Region = -1;                                    // index of its region
  bool Below = false;  // in a band with a subreport: prints after what the subreport prints
  // Texts
  render::TFontSpec Font;
  render::THAlign Align = render::THAlign::Left;
  bool WordWrap = false;
  bool Stretch = false;
  TColor Background = clNone;
  bool AutoWidth = false;  // no width: as wide as its text
  TppDataPipeline* Pipeline = nullptr;
  std::string Text;  // UTF-8: a label's caption, else this record's text
  // This record's value beside its text, kept only while printed bands are gathered.
  TppCellKind CellKind = TppCellKind::ckText;
  double Number = 0;
  std::string DisplayFormat;  // platform text
  std::string Source;         // the data field, else the component's name (platform text)
  std::string Field;          // the data field it prints or totals, else empty (platform text)
  // Lines
  TppLinePosition Position = TppLinePosition::lpTop;
  TMicrons Weight = 0;
  TColor Color = clBlack;
  render::TLineStyle Style = render::TLineStyle::Solid;
  bool ReachesBottom = false;  // grows (or moves) with a stretching band
  // Shapes, pictures and barcodes
  std::shared_ptr<TppGraphicOps> Graphic;
  // Subreports
  TSection* Child = nullptr;
  TppPrintBehavior Behavior = TppPrintBehavior::pbChild;
};

struct TBandPlan {
  TppBand* Band = nullptr;
  TMicrons Height = 0;
  bool KeepTogether = true;
  std::vector<TItem> Items;
  bool HasStretch = false;
  bool HasShift = false;          // shifting components or regions
  bool HasPageVariables = false;  // texts that change with the page
  bool HasDataTexts = false;
  int SubReport = -1;             // the (first) subreport's item
  std::vector<size_t> TextOrder;  // the text items, left to right, then top to bottom
};

TppCellKind CellKindOf(TppDataType type) {
  switch (type) {
    case TppDataType::dtDate:
      return TppCellKind::ckDate;
    case TppDataType::dtTime:
      return TppCellKind::ckTime;
    case TppDataType::dtDateTime:
      return TppCellKind::ckDateTime;
    default:
      return TppCellKind::ckNumber;
  }
}

// The value a data-bound text printed: numbers and dates as such, anything else as its text.
void NoteFieldValue(const TppFieldValue& value, TItem& item) {
  item.CellKind = TppCellKind::ckText;
  if (const auto* i = std::get_if<long long>(&value.Value)) {
    item.CellKind = CellKindOf(value.DataType);
    item.Number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<double>(&value.Value)) {
    if (std::isfinite(*d)) {
      item.CellKind = CellKindOf(value.DataType);
      item.Number = *d;
    }
  }
}

void NoteVariableValue(const TppVariable& v, TItem& item) {
  item.CellKind = TppCellKind::ckText;
  if (const auto* i = std::get_if<long long>(&v.Value())) {
    item.CellKind = CellKindOf(v.DataType());
    item.Number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<long double>(&v.Value())) {
    if (std::isfinite(*d)) {
      item.CellKind = CellKindOf(v.DataType());
      item.Number = static_cast<double>(*d);
    }
  }
}

std::optional<TppPrintedBandKind> PrintedKindOf(int rank) {
  switch (rank) {
    case kTitleBandRank:
      return TppPrintedBandKind::bkTitle;
    case kHeaderBandRank:
      return TppPrintedBandKind::bkHeader;
    case kDetailBandRank:
      return TppPrintedBandKind::bkDetail;
    case kSummaryBandRank:
      return TppPrintedBandKind::bkSummary;
    case kGroupHeaderBandRank:
      return TppPrintedBandKind::bkGroupHeader;
    case kGroupFooterBandRank:
      return TppPrintedBandKind::bkGroupFooter;
    default:
      return std::nullopt;
  }
}

// A component's final place in its band, and for a text continuing over pages the part of its
// text still to print.
struct TPiece {
  int Index = 0;
  TMicrons Top = 0, Height = 0;
  std::size_t Line = 0;  // first wrapped line still to print
};

struct TGroupPlan {
  TppGroup* Group = nullptr;
  TBandPlan Header, Footer;
  std::unique_ptr<TppVariable> BreakValue;  // holds a custom break expression's value
  std::optional<TScriptProgram> BreakProgram;
  TppFieldValue Key;
  bool Open = false;
  bool Ending = false;  // its footer prints
  // Where the run started, for KeepTogether.
  int StartSheet = 0;
  std::size_t StartOp = 0;
  TMicrons StartY = 0;
  bool Moved = false;
};

// A report or child report as it prints.
struct TSection {
  TppReport* Report = nullptr;
  std::optional<TBandPlan> Title, Header, Detail, Footer, Summary, PageStyle;
  std::vector<std::unique_ptr<TGroupPlan>> Groups;
  TppDataPipeline* Pipeline = nullptr;
  std::optional<TppDetailLink> Link;  // child sections
  std::vector<TppVariableCalculation> Calcs;
  std::unique_ptr<TppReportNameResolver> Resolver;
  TMicrons XOffset = 0;
  // The band as last printed, for the devices that keep data, and the plan it is from: what
  // stays the same from record to record is filled in once per run of the same band.
  TppPrintedBand Printed;
  const TBandPlan* PrintedFrom = nullptr;
  bool CalcsRan = false;  // this record's scripts ran
  bool Taken = false;     // this record went into the built-in calculations
  long long Records = 0;
};

}  // namespace

struct TppPageEngine::TImpl {
  TppReport& Report;
  std::time_t PrintTime = std::time(nullptr);
  std::vector<std::unique_ptr<TSection>> Sections;  // the main report's first
  std::vector<TSection*> Active;                    // the sections printing now, outermost first
  std::vector<TppDataPipeline*> Opened;             // pipelines the print opened
  bool NeedsCount = false;

  TMicrons PageWidth = 0, PageHeight = 0;
  TMicrons MarginLeft = 0, MarginTop = 0, MarginBottom = 0;

  // Pass state.
  bool Emit = false;
  bool DrawPages = true;     // some device wants the pages' drawing
  bool GatherBands = false;  // some device wants the printed bands
  bool CountingPass = false;
  int PageNo = 1;       // the sheet
  int ShownPageNo = 1;  // what the page prints (restarts with a group's ResetPageNo)
  bool RestartPageNo = false;
  bool BreakPending = false;  // a section ended: what follows starts a new page
  int PageCountKnown = 0;
  render::TPage Page;
  TMicrons Y = 0, BodyTop = 0, BodyBottom = 0;
  std::vector<std::pair<render::TFontSpec, TMicrons>> LineHeights;

  int Pages = 0;
  long long RecordsDone = 0;

  explicit TImpl(TppReport& report) : Report(report) {}

  TSection& Main() { return *Sections.front(); }

  // --- Preparing --------------------------------------------------------------------------

  void Prepare() {
    const TppPrinterSetup& setup = Report.PrinterSetup();
    PageWidth = setup.PageWidthMicrons();
    PageHeight = setup.PageHeightMicrons();
    MarginLeft = setup.MarginLeftMicrons();
    MarginTop = setup.MarginTopMicrons();
    MarginBottom = setup.MarginBottomMicrons();
    if (MarginLeft + setup.MarginRightMicrons() >= PageWidth ||
        MarginTop + MarginBottom >= PageHeight) {
      throw EInvalidOperation(
          Format(N_("The margins of report %s leave no room to print on its %s paper"),
                 Report.Name().c_str(), setup.PaperName().c_str()));
    }
    Sections.clear();
    PrepareSection(Report, 0);
  }

  TSection& PrepareSection(TppReport& report, int depth) {
    if (depth > 16) {
      throw EInvalidOperation(
          Format(N_("Report %s nests subreports too deeply"), Report.Name().c_str()));
    }
    auto owned = std::make_unique<TSection>();
    TSection& s = *owned;
    s.Printed.ReportNo = static_cast<int>(Sections.size());
    s.Printed.Level = depth;
    Sections.push_back(std::move(owned));
    s.Report = &report;
    s.Resolver = std::make_unique<TppReportNameResolver>(report);
    TppDetailBand* detail = nullptr;
    for (int b = 0; b < report.BandCount(); ++b) {
      if (auto* d = dynamic_cast<TppDetailBand*>(report.Bands(b))) detail = d;
    }
    s.Pipeline = detail != nullptr ? detail->EffectiveDataPipeline() : report.DataPipeline();
    if (depth > 0 && s.Pipeline != nullptr) s.Link.emplace(*s.Pipeline);
    for (int b = 0; b < report.BandCount(); ++b) {
      TppBand* band = report.Bands(b);
      if (!band->Visible()) continue;
      TBandPlan plan = PlanBand(s, *band, depth);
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
      if (!group->HeaderBand().Visible()) plan->Header.Items.clear(), plan->Header.Height = 0;
      if (!group->FooterBand().Visible()) plan->Footer.Items.clear(), plan->Footer.Height = 0;
      if (group->BreakName().empty()) {
        throw EInvalidOperation(Format(N_("Group %s has no BreakName"), group->Name().c_str()));
      }
      if (group->BreakType() == TppGroupBreakType::btCustomField) {
        plan->BreakValue = std::make_unique<TppVariable>(nullptr);
        try {
          plan->BreakProgram.emplace("Value := " + group->BreakName() + ";");
        } catch (const Exception& e) {
          throw EInvalidOperation(Format(N_("The break expression of group %s: %s"),
                                         group->Name().c_str(), e.Message().c_str()));
        }
      } else if (s.Pipeline == nullptr) {
        throw EInvalidOperation(
            Format(N_("Group %s breaks on field %s but the report has no pipeline"),
                   group->Name().c_str(), group->BreakName().c_str()));
      }
      s.Groups.push_back(std::move(plan));
    }
    return s;
  }

  TBandPlan PlanBand(TSection& s, TppBand& band, int depth) {
    TBandPlan plan;
    plan.Band = &band;
    plan.Height = band.HeightMicrons();
    plan.KeepTogether = band.KeepTogether();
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
        item.Weight =
            static_cast<TMicrons>(std::lround(static_cast<double>(line->Weight()) * 25400 / 72));
        item.Color = line->Pen().Color();
        item.Style = LineStyleOf(line->Pen().Style());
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
        item.Child = &PrepareSection(sub->ChildReport(), depth + 1);
        if (plan.SubReport < 0) plan.SubReport = static_cast<int>(plan.Items.size());
        plan.Items.push_back(std::move(item));
        continue;
      }
      if (IsGraphicComponent(*c)) {
        item.Kind = TKind::Graphic;
        item.Graphic = std::make_shared<TppGraphicOps>(*c, band_pipeline);
        item.Pipeline = item.Graphic->Pipeline();
        item.ReachesBottom = item.Graphic->GrowsWithBand() && item.Top + item.Height >= plan.Height;
        plan.Items.push_back(std::move(item));
        continue;
      }
      auto* text = dynamic_cast<TppCustomText*>(c);
      if (text == nullptr) continue;  // nothing else draws yet
      item.Font = render::TFontSpec::From(text->Font());
      item.Align = AlignOf(text->Alignment());
      item.WordWrap = text->WordWrap();
      item.Stretch = text->Stretch() && text->WordWrap();
      item.Background = text->Transparent() ? clNone : text->Color();
      item.AutoWidth = item.Width == 0;
      if (item.Height == 0) item.Height = LineHeight(item.Font);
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
        if (sv->VarType() == TppVarType::vtPageCount || sv->VarType() == TppVarType::vtPageNoDesc) {
          NeedsCount = true;
        }
      } else {
        continue;
      }
      plan.HasStretch = plan.HasStretch || item.Stretch;
      plan.Items.push_back(std::move(item));
    }
    LinkItems(plan);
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

  // Resolves shift and region references to item indexes, and with a subreport which items
  // print after it: those below its box and those that shift with it.
  static void LinkItems(TBandPlan& plan) {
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
      bool below = item.Top >= sub_bottom;
      for (int j = item.ShiftTo, hops = 0; j >= 0 && hops < 64; ++hops) {
        if (j == plan.SubReport) below = true;
        j = plan.Items[static_cast<size_t>(j)].ShiftTo;
      }
      item.Below = below;
    }
  }

  void AddCalc(TSection& s, TppVariable& v) {
    if (const TraProgram* program = v.CalcProgram()) {
      std::string lower = program->Source().Text();
      for (char& ch : lower) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      }
      if (lower.find("pagecount") != std::string::npos) NeedsCount = true;
    }
    s.Calcs.emplace_back(v, s.Pipeline);
  }

  TMicrons LineHeight(const render::TFontSpec& font) {
    for (const auto& [spec, height] : LineHeights) {
      if (spec == font) return height;
    }
    TMicrons h = render::MeasureText(font, "").Height;
    LineHeights.emplace_back(font, h);
    return h;
  }

  // --- Variables --------------------------------------------------------------------------

  void RunScripts(TSection& s) {
    for (TppVariableCalculation& calc : s.Calcs) calc.RunScript(*s.Resolver);
    s.CalcsRan = true;
  }

  // Takes the current record into the built-in calculations, once.
  void TakeRecord(TSection& s) {
    if (s.Taken) return;
    for (TppVariableCalculation& calc : s.Calcs) calc.Take();
    s.Taken = true;
  }

  // Restarts the variables a reset reaches; a script that already ran for the current record
  // runs again, so the record counts in the new run.
  void ResetCalcs(TSection& s, TppResetType type, const TppGroup* group = nullptr) {
    for (TppVariableCalculation& calc : s.Calcs) {
      if (!calc.ResetsOn(type, group)) continue;
      calc.Reset();
      if (s.CalcsRan) calc.RunScript(*s.Resolver);
    }
  }

  void ResetAllCalcs(TSection& s) {
    for (TppVariableCalculation& calc : s.Calcs) calc.Reset();
  }

  // --- Texts ------------------------------------------------------------------------------

  // Puts a band's texts of the kinds in `what` for the current record into its items.
  void ComputeTexts(TSection& s, TBandPlan& plan, int what) {
    if (!Emit && !plan.HasStretch) return;  // counting pages: only heights matter
    for (TItem& item : plan.Items) {
      switch (item.Kind) {
        case TKind::DBText:
        case TKind::DBMemo: {
          if ((what & kDataTexts) == 0) break;
          // Past the end of the report's own data (the summary band), a text shows the last
          // record, as a total printed under the rows expects.
          const bool past_end = item.Pipeline != nullptr && item.Pipeline->Eof() &&
                                !(item.Pipeline == s.Pipeline && s.Records > 0);
          const std::string& field = item.Kind == TKind::DBText
                                         ? static_cast<TppDBText*>(item.Component)->DataField()
                                         : static_cast<TppDBMemo*>(item.Component)->DataField();
          if (item.Pipeline == nullptr || past_end || field.empty()) {
            item.Text.clear();
            item.CellKind = TppCellKind::ckText;
            break;
          }
          const std::string& format = item.Kind == TKind::DBText
                                          ? static_cast<TppDBText*>(item.Component)->DisplayFormat()
                                          : std::string();
          const TppFieldValue value = item.Pipeline->FieldValue(field);
          const auto* text = std::get_if<std::string>(&value.Value);
          if (text != nullptr && IsCharacterType(value.DataType)) {
            ToUtf8(*text, item.Text);  // text prints as it is, whatever the format
          } else {
            ToUtf8(FormatFieldValue(value, format), item.Text);
          }
          if (GatherBands && item.Kind == TKind::DBText) NoteFieldValue(value, item);
          break;
        }
        case TKind::Variable:
          if ((what & kVariableTexts) != 0) {
            const auto& variable = *static_cast<TppVariable*>(item.Component);
            ToUtf8(VariableText(variable), item.Text);
            if (GatherBands) NoteVariableValue(variable, item);
          }
          break;
        case TKind::SystemVariable:
          if ((what & kPageTexts) != 0) {
            ToUtf8(static_cast<TppSystemVariable*>(item.Component)
                       ->Text(ShownPageNo, PageCountKnown, PrintTime),
                   item.Text);
          }
          break;
        default:
          break;
      }
    }
  }

  // --- Placing a band ---------------------------------------------------------------------

  // Each component's final box for the texts the band now holds: a stretching text grows to
  // hold its lines, a region to hold what it holds; a component moves down by the growth and
  // move of the one it shifts relative to, or with its region. Returns the band's height: it
  // grows by the largest move and growth, so what moved keeps its gap to the band's bottom.
  TMicrons LayOutBand(const TBandPlan& plan, std::vector<TPiece>& pieces) {
    const size_t n = plan.Items.size();
    pieces.clear();
    pieces.reserve(n);
    if (!plan.HasStretch && !plan.HasShift) {  // nothing grows or moves
      for (size_t i = 0; i < n; ++i) {
        pieces.push_back({static_cast<int>(i), plan.Items[i].Top, plan.Items[i].Height});
      }
      return plan.Height;
    }
    std::vector<TMicrons> grow(n, 0), shift(n, 0);
    if (plan.HasStretch || plan.HasShift) {
      for (size_t i = 0; i < n; ++i) {
        const TItem& item = plan.Items[i];
        if (item.Stretch) {
          TMicrons need = render::MeasureWrappedText(item.Font, item.Text, item.Width).Height;
          grow[i] = std::max(0, need - item.Height);
        }
      }
    }
    if (plan.HasShift) {
      // Shifts follow references; a cycle counts as no shift.
      std::vector<char> state(n, 0);
      auto shift_of = [&](auto& self, size_t i) -> TMicrons {
        if (state[i] == 2) return shift[i];
        if (state[i] == 1) return 0;
        state[i] = 1;
        const TItem& item = plan.Items[i];
        TMicrons s = 0;
        if (item.ShiftTo >= 0) {
          const auto j = static_cast<size_t>(item.ShiftTo);
          s = self(self, j) + grow[j];
        } else if (item.Region >= 0) {
          s = self(self, static_cast<size_t>(item.Region));
        }
        shift[i] = s;
        state[i] = 2;
        return s;
      };
      for (size_t i = 0; i < n; ++i) shift_of(shift_of, i);
      // A region grows to hold its members as they now stand; what shifts relative to a
      // region moves by that growth, so shifts are worked out again after.
      bool regions_grew = false;
      for (size_t r = 0; r < n; ++r) {
        if (plan.Items[r].Kind != TKind::Region) continue;
        const TMicrons bottom = plan.Items[r].Top + shift[r] + plan.Items[r].Height;
        for (size_t m = 0; m < n; ++m) {
          if (plan.Items[m].Region != static_cast<int>(r)) continue;
          const TMicrons member_bottom =
              plan.Items[m].Top + shift[m] + plan.Items[m].Height + grow[m];
          grow[r] = std::max(grow[r], member_bottom - bottom);
        }
        regions_grew = regions_grew || grow[r] > 0;
      }
      if (regions_grew) {
        std::fill(state.begin(), state.end(), 0);
        for (size_t i = 0; i < n; ++i) shift_of(shift_of, i);
      }
    }
    TMicrons extra = 0;
    for (size_t i = 0; i < n; ++i) {
      if (plan.Items[i].Kind != TKind::Line) extra = std::max(extra, shift[i] + grow[i]);
    }
    const TMicrons height = plan.Height + extra;
    for (size_t i = 0; i < n; ++i) {
      const TItem& item = plan.Items[i];
      TPiece p{static_cast<int>(i), item.Top + shift[i], item.Height + grow[i]};
      if (item.Kind == TKind::Graphic && item.ReachesBottom) p.Height += extra;
      if (item.Kind == TKind::Line && item.ReachesBottom && extra > 0) {
        if (item.Position == TppLinePosition::lpBottom) {
          p.Top += extra;
        } else if (item.Position != TppLinePosition::lpTop) {
          p.Height += extra;
        }
      }
      pieces.push_back(p);
    }
    return height;
  }

  void EmitText(const TSection& s, const TItem& item, TMicrons top, TMicrons height,
                std::string_view text) {
    render::TTextOp& op = std::get<render::TTextOp>(Page.Ops.emplace_back(render::TTextOp{}));
    op.Box.Left = MarginLeft + s.XOffset + item.Left;
    op.Box.Top = top;
    op.Box.Width = item.AutoWidth ? render::MeasureText(item.Font, text).Width : item.Width;
    op.Box.Height = height;
    op.Text = text;
    op.Font = item.Font;
    op.Align = item.Align;
    op.WordWrap = item.WordWrap;
    op.Background = item.Background;
  }

  void EmitLine(const TSection& s, const TItem& item, TMicrons y, TMicrons h) {
    const TMicrons left = MarginLeft + s.XOffset + item.Left;
    const TMicrons w = item.Width;
    render::TLineOp& op = std::get<render::TLineOp>(Page.Ops.emplace_back(render::TLineOp{}));
    op.Weight = item.Weight;
    op.Color = item.Color;
    op.Style = item.Style;
    switch (item.Position) {
      case TppLinePosition::lpTop:
        op.X1 = left, op.Y1 = y, op.X2 = left + w, op.Y2 = y;
        break;
      case TppLinePosition::lpBottom:
        op.X1 = left, op.Y1 = y + h, op.X2 = left + w, op.Y2 = y + h;
        break;
      case TppLinePosition::lpLeft:
        op.X1 = left, op.Y1 = y, op.X2 = left, op.Y2 = y + h;
        break;
      case TppLinePosition::lpRight:
        op.X1 = left + w, op.Y1 = y, op.X2 = left + w, op.Y2 = y + h;
        break;
    }
  }

  // A piece drawn whole with its top at page position y.
  void EmitPiece(const TSection& s, const TBandPlan& plan, const TPiece& p, TMicrons y) {
    if (!Emit || !DrawPages) return;
    const TItem& item = plan.Items[static_cast<size_t>(p.Index)];
    if (item.Kind == TKind::Line) {
      EmitLine(s, item, y, p.Height);
    } else if (item.Kind == TKind::Graphic) {
      // Past the end of the report's own data a data-bound one shows the last record, as
      // data-bound texts do.
      const bool has_record =
          item.Pipeline != nullptr &&
          (!item.Pipeline->Eof() || (item.Pipeline == s.Pipeline && s.Records > 0));
      item.Graphic->Append({MarginLeft + s.XOffset + item.Left, y, item.Width, p.Height},
                           has_record, Page.Ops);
    } else if (IsText(item.Kind)) {
      EmitText(s, item, y, p.Height, item.Text);
    }
  }

  bool IsVertical(const TItem& item) {
    return item.Kind == TKind::Line &&
           (item.Position == TppLinePosition::lpLeft || item.Position == TppLinePosition::lpRight);
  }

  // Makes room for a band of this height: a new page when it does not fit below what is
  // printed, keeps together and fits on a page. Returns whether a page began.
  bool MakeRoom(bool keep_together, TMicrons height) {
    bool began = false;
    if (BreakPending) {
      BreakPending = false;
      if (Y > BodyTop) {
        NewPage();
        began = true;
      }
    }
    for (int tries = 0; tries < 2 && keep_together && Y + height > BodyBottom && Y > BodyTop &&
                        height <= BodyBottom - BodyTop;
         ++tries) {
      NewPage();  // the first may move a group kept together, leaving less room
      began = true;
    }
    return began;
  }

  // Draws the pieces of a band whose top is at Y, going on to further pages for what does not
  // fit: a stretching text continues line by line, a vertical line in segments, anything else
  // whole on the next page (moving what is below it by as much). Leaves Y below the band.
  void Pour(const TSection& s, const TBandPlan& plan, std::vector<TPiece> pending,
            TMicrons height) {
    if (Y + height <= BodyBottom) {
      for (const TPiece& p : pending) EmitPiece(s, plan, p, Y + p.Top);
      Y += height;
      return;
    }
    std::sort(pending.begin(), pending.end(),
              [](const TPiece& a, const TPiece& b) { return a.Top < b.Top; });
    std::vector<std::optional<render::TWrappedLines>> wraps(plan.Items.size());
    TMicrons offset = 0;  // the band's position at Y
    TMicrons end = height;
    for (;;) {
      if (Y >= BodyBottom) {  // no room left below a group moved whole
        if (Y <= BodyTop) {
          throw EInvalidOperation(
              Format(N_("Report %s: the page has no room for its body"), Report.Name().c_str()));
        }
        NewPage();
      }
      const TMicrons cut = offset + (BodyBottom - Y);
      std::vector<TPiece> later;
      // Moves everything from `from` down by dy: a piece pushed on or a text's last lines.
      auto push_below = [&](size_t after, TMicrons from, TMicrons dy) {
        for (size_t j = after + 1; j < pending.size(); ++j) {
          if (pending[j].Top >= from) pending[j].Top += dy;
        }
        for (TPiece& l : later) {
          if (l.Top >= from) l.Top += dy;
        }
        end += dy;
      };
      for (size_t i = 0; i < pending.size(); ++i) {
        TPiece p = pending[i];
        const TItem& item = plan.Items[static_cast<size_t>(p.Index)];
        const TMicrons bottom = p.Top + p.Height;
        if (bottom <= cut) {
          EmitTextRest(s, plan, p, wraps, Y + p.Top - offset);
          continue;
        }
        if (p.Top >= cut) {
          later.push_back(p);
          continue;
        }
        if (IsText(item.Kind) && item.Stretch) {
          auto& wrap = wraps[static_cast<size_t>(p.Index)];
          if (!wrap) wrap = render::WrapText(item.Font, item.Text, item.Width);
          const TMicrons lh = std::max<TMicrons>(wrap->LineHeight, 1);
          const std::size_t left_lines =
              wrap->Starts.size() - std::min(p.Line, wrap->Starts.size());
          std::size_t fit = static_cast<std::size_t>(std::max<TMicrons>(cut - p.Top, 0) / lh);
          fit = std::min(fit, left_lines);
          if (fit == 0 && p.Top <= offset) fit = 1;  // a page holds at least a line
          if (fit > 0) {
            EmitLines(s, item, *wrap, p.Line, p.Line + fit, Y + p.Top - offset,
                      static_cast<TMicrons>(fit) * lh);
          }
          TPiece rest = p;
          rest.Line += fit;
          const TMicrons printed = static_cast<TMicrons>(fit) * lh;
          if (rest.Line >= wrap->Starts.size()) continue;
          rest.Height = std::max<TMicrons>(p.Height - printed, 0);
          const TMicrons gap = cut - (p.Top + printed);
          rest.Top = cut;
          if (gap > 0) push_below(i, bottom, gap);
          later.push_back(rest);
          continue;
        }
        if (IsVertical(item) && p.Top < cut) {
          if (Emit && DrawPages) EmitLine(s, item, Y + p.Top - offset, cut - p.Top);
          TPiece rest = p;
          rest.Top = cut;
          rest.Height = bottom - cut;
          later.push_back(rest);
          continue;
        }
        if (p.Top <= offset) {  // taller than a page: printed as it is, cut by the page
          EmitPiece(s, plan, p, Y + p.Top - offset);
          continue;
        }
        const TMicrons dy = cut - p.Top;
        p.Top = cut;
        push_below(i, bottom, dy);
        later.push_back(p);
      }
      if (later.empty()) break;
      Y += cut - offset;
      NewPage();
      offset = cut;
      pending = std::move(later);
      std::sort(pending.begin(), pending.end(),
                [](const TPiece& a, const TPiece& b) { return a.Top < b.Top; });
    }
    Y += end - offset;
  }

  // A piece that fits: whole, or a continued text's remaining lines.
  void EmitTextRest(const TSection& s, const TBandPlan& plan, const TPiece& p,
                    const std::vector<std::optional<render::TWrappedLines>>& wraps, TMicrons y) {
    const auto& wrap = wraps[static_cast<size_t>(p.Index)];
    if (p.Line == 0 || !wrap) {
      EmitPiece(s, plan, p, y);
      return;
    }
    EmitLines(s, plan.Items[static_cast<size_t>(p.Index)], *wrap, p.Line, wrap->Starts.size(), y,
              p.Height);
  }

  void EmitLines(const TSection& s, const TItem& item, const render::TWrappedLines& wrap,
                 std::size_t first, std::size_t last, TMicrons y, TMicrons height) {
    if (!Emit || !DrawPages) return;
    const std::size_t from = wrap.Starts[first];
    const std::size_t to = last < wrap.Starts.size() ? wrap.Starts[last] : item.Text.size();
    std::string_view part = std::string_view(item.Text).substr(from, to - from);
    while (!part.empty() && (part.back() == '\n' || part.back() == '\r')) part.remove_suffix(1);
    EmitText(s, item, y, height, part);
  }

  // Prints a body band: its texts of `what` are computed here; a detail band takes its record
  // into the calculations once its page is known.
  void PrintBand(TSection& s, TBandPlan& plan, int what, bool is_detail = false) {
    ComputeTexts(s, plan, what & ~kVariableTexts);
    std::vector<TPiece> pieces;
    TMicrons height = LayOutBand(plan, pieces);
    const TItem* sub =
        plan.SubReport >= 0 ? &plan.Items[static_cast<size_t>(plan.SubReport)] : nullptr;
    const TMicrons room = sub != nullptr ? sub->Top : height;
    const bool began = MakeRoom(plan.KeepTogether, room);
    if (is_detail) TakeRecord(s);
    if ((what & kVariableTexts) != 0) ComputeTexts(s, plan, kVariableTexts);
    if (began && plan.HasPageVariables) ComputeTexts(s, plan, kPageTexts);
    PublishPrinted(s, plan);
    if (sub == nullptr) {
      Pour(s, plan, std::move(pieces), height);
      return;
    }
    // Above the subreport, the subreport, then what prints after it.
    std::vector<TPiece> above, below;
    const TMicrons sub_bottom = sub->Top + sub->Height;
    for (const TPiece& p : pieces) {
      const TItem& item = plan.Items[static_cast<size_t>(p.Index)];
      if (p.Index == plan.SubReport) continue;
      if (item.Below) {
        TPiece moved = p;
        moved.Top -= sub_bottom;
        below.push_back(moved);
      } else {
        above.push_back(p);
      }
    }
    Pour(s, plan, std::move(above), sub->Top);
    PrintSubReport(s, *sub);
    const TMicrons rest = std::max<TMicrons>(height - sub_bottom, 0);
    MakeRoom(plan.KeepTogether, rest);
    Pour(s, plan, std::move(below), rest);
  }

  // The title, header, group, detail and summary bands of the main report and of its child
  // reports as printed, in print order, to the devices that keep data. The texts are lent to the
  // band for the call, not copied; what stays the same from record to record is filled in only
  // when the section's band was last another's.
  void PublishPrinted(TSection& s, TBandPlan& plan) {
    if (!Emit || !GatherBands) return;
    const std::optional<TppPrintedBandKind> kind = PrintedKindOf(plan.Band->Rank());
    if (!kind) return;
    TppPrintedBand& printed = s.Printed;
    printed.Kind = *kind;
    printed.PageNo = PageNo;
    const bool same_plan = s.PrintedFrom == &plan;
    s.PrintedFrom = &plan;
    printed.Cells.resize(plan.TextOrder.size());
    for (size_t i = 0; i < plan.TextOrder.size(); ++i) {
      TItem& item = plan.Items[plan.TextOrder[i]];
      TppPrintedCell& cell = printed.Cells[i];
      cell.Text.swap(item.Text);
      cell.Kind = item.Kind == TKind::DBText || item.Kind == TKind::Variable ? item.CellKind
                                                                             : TppCellKind::ckText;
      cell.Number = item.Number;
      if (same_plan) continue;
      cell.Bold = item.Font.Style.Contains(TFontStyle::fsBold);
      cell.Left = item.Left;
      cell.Top = item.Top;
      cell.Width = item.AutoWidth ? 0 : item.Width;
      cell.DisplayFormat = item.DisplayFormat;
      cell.Source = item.Source;
      cell.Field = item.Field;
    }
    // The texts go back to their items whatever the devices do.
    struct TGiveBack {
      TppPrintedBand& Band;
      TBandPlan& Plan;
      ~TGiveBack() {
        for (size_t i = 0; i < Plan.TextOrder.size(); ++i) {
          Band.Cells[i].Text.swap(Plan.Items[Plan.TextOrder[i]].Text);
        }
      }
    } give_back{printed, plan};
    Report.Publisher().PublishBand(printed);
  }

  // A band at a fixed place (page style, title, header, footer, a reprinted group header).
  void PlaceFixed(TSection& s, TBandPlan& plan, TMicrons top, int what = kAllTexts) {
    ComputeTexts(s, plan, what);
    // A group header placed here is reprinted on a following page: its data was printed.
    if (plan.Band->Rank() != kGroupHeaderBandRank) PublishPrinted(s, plan);
    if (!Emit || !DrawPages) return;
    std::vector<TPiece> pieces;
    LayOutBand(plan, pieces);
    for (const TPiece& p : pieces) EmitPiece(s, plan, p, top + p.Top);
  }

  // The title's height. A title prints on the first page and does not go on to the next, so
  // one that a page cannot hold stops the report here, with what to do, rather than leaving
  // the body no room: at once where its texts' line ends alone take more than the page (a
  // long text is slow to measure), else once measured.
  TMicrons TitleHeight(TSection& s, TBandPlan& plan) {
    if (!plan.HasStretch) return plan.Height;
    ComputeTexts(s, plan, kAllTexts);
    const TSection& m = Main();
    const double room = static_cast<double>(PageHeight) - MarginTop - MarginBottom -
                        (m.Footer ? m.Footer->Height : 0) - (m.Header ? m.Header->Height : 0);
    for (const TItem& item : plan.Items) {
      if (!IsText(item.Kind) || !item.Stretch) continue;
      const auto lines = 1 + std::count(item.Text.begin(), item.Text.end(), '\n');
      const double least =
          item.Top + static_cast<double>(lines) * static_cast<double>(LineHeight(item.Font));
      if (least > room) {
        throw EInvalidOperation(Format(
            N_("Report %s: the title band needs %.0f mm for the %ld lines of %s, more than a page "
               "holds (%.0f mm), and a title does not go on to the next page; move %s into the "
               "summary or a detail band, or shorten it"),
            ReportTitle(Report).c_str(), least / 1000, static_cast<long>(lines),
            item.Component->Name().c_str(), room / 1000, item.Component->Name().c_str()));
      }
    }
    std::vector<TPiece> pieces;
    const TMicrons height = LayOutBand(plan, pieces);
    if (height > room) {
      throw EInvalidOperation(
          Format(N_("Report %s: the title band is %.0f mm tall with its texts, more than a page "
                    "holds (%.0f mm), and a title does not go on to the next page; move its long "
                    "texts into the summary or a detail band, or shorten them"),
                 ReportTitle(Report).c_str(), height / 1000.0, room / 1000));
    }
    return height;
  }

  // --- Pages ------------------------------------------------------------------------------

  void CheckProgress() {
    const TppPrintProgressHandler& handler = PrintProgressHandler();
    if (!handler) return;
    TppPrintProgress progress{PageNo - 1, Main().Records, CountingPass};
    if (!handler(progress)) {
      throw EAbort(Format(N_("The print of report %s was cancelled"), Report.Name().c_str()));
    }
  }

  // The title, on the first page only, stands above the header: a report opens with its
  // title, then the column headings every page repeats. Groups that reprint their headers
  // print them below (up to, not including, `stop`: a group moving whole brings its own).
  void StartPage(bool with_title = false, const TGroupPlan* stop = nullptr) {
    TSection& m = Main();
    Page.Width = PageWidth;
    Page.Height = PageHeight;
    Page.PageNo = PageNo;
    Page.Ops.clear();
    if (RestartPageNo) {
      ShownPageNo = 1;
      RestartPageNo = false;
    }
    for (TSection* s : Active) {
      s->Resolver->SetPage(ShownPageNo, PageCountKnown);
      ResetCalcs(*s, TppResetType::rtPage);
    }
    if (m.PageStyle) PlaceFixed(m, *m.PageStyle, MarginTop);
    Y = MarginTop;
    if (with_title && m.Title) {
      const TMicrons h = TitleHeight(m, *m.Title);
      PlaceFixed(m, *m.Title, Y);
      Y += h;
    }
    if (m.Header) {
      PlaceFixed(m, *m.Header, Y);
      Y += m.Header->Height;
    }
    BodyBottom = PageHeight - MarginBottom - (m.Footer ? m.Footer->Height : 0);
    for (TSection* s : Active) {
      for (auto& g : s->Groups) {
        if (g.get() == stop) {
          BodyTop = Y;
          return;
        }
        if (g->Open && !g->Ending && g->Group->ReprintOnSubsequentPage()) {
          PlaceFixed(*s, g->Header, Y);
          Y += g->Header.Height;
        }
      }
    }
    BodyTop = Y;
  }

  void FinishPage() {
    TSection& m = Main();
    if (m.Footer) PlaceFixed(m, *m.Footer, BodyBottom);
    if (Emit) Report.Publisher().PublishPage(Page);
    ++PageNo;
    ++ShownPageNo;
    CheckProgress();
  }

  // Ends the page and leaves Y where the body goes on. A group kept together that started
  // below the top of this page moves to the next page whole (once), and the body goes on
  // below it there.
  void NewPage() {
    TGroupPlan* moving = nullptr;
    for (TSection* s : Active) {
      for (auto& g : s->Groups) {
        if (moving == nullptr && g->Open && g->Group->KeepTogether() && !g->Moved &&
            g->StartSheet == PageNo && g->StartY > BodyTop) {
          moving = g.get();
        }
      }
    }
    if (moving == nullptr) {
      FinishPage();
      StartPage();
      return;
    }
    const auto from_op = static_cast<std::ptrdiff_t>(std::min(moving->StartOp, Page.Ops.size()));
    std::vector<render::TDrawOp> moved(std::make_move_iterator(Page.Ops.begin() + from_op),
                                       std::make_move_iterator(Page.Ops.end()));
    Page.Ops.erase(Page.Ops.begin() + from_op, Page.Ops.end());
    const TMicrons old_y = Y, start_y = moving->StartY;
    const int old_sheet = PageNo;
    FinishPage();
    StartPage(false, moving);
    const TMicrons dy = Y - start_y;
    const std::size_t base = Page.Ops.size();
    for (render::TDrawOp& op : moved) {
      MoveOpDown(op, dy);
      Page.Ops.push_back(std::move(op));
    }
    for (TSection* s : Active) {
      for (auto& g : s->Groups) {
        if (g->Open && g->StartSheet == old_sheet && g->StartOp >= moving->StartOp) {
          g->StartOp = base + (g->StartOp - moving->StartOp);
          g->StartY += dy;
          g->StartSheet = PageNo;
          g->Moved = true;
        }
      }
    }
    Y = old_y + dy;
  }

  // --- Records ----------------------------------------------------------------------------

  TppFieldValue BreakKey(TSection& s, TGroupPlan& g) {
    if (!g.BreakProgram) return s.Pipeline->FieldValue(g.Group->BreakName());
    s.Resolver->SetCurrentVariable(g.BreakValue.get());
    try {
      g.BreakProgram->Run(s.Resolver.get());
    } catch (const Exception& e) {
      s.Resolver->SetCurrentVariable(nullptr);
      throw EInvalidOperation(Format(N_("The break expression of group %s: %s"),
                                     g.Group->Name().c_str(), e.Message().c_str()));
    }
    s.Resolver->SetCurrentVariable(nullptr);
    TppFieldValue key;
    key.DataType = TppDataType::dtString;
    key.Value = ValueAsString(g.BreakValue->Value());
    return key;
  }

  // The first group the current record breaks, or -1; keys of every group are brought up to
  // date.
  int BreakLevel(TSection& s) {
    int level = -1;
    for (size_t i = 0; i < s.Groups.size(); ++i) {
      TGroupPlan& g = *s.Groups[i];
      TppFieldValue key = BreakKey(s, g);
      if (level < 0 && !(key.Value == g.Key.Value)) level = static_cast<int>(i);
      g.Key = std::move(key);
    }
    return level;
  }

  void StartGroups(TSection& s, size_t from) {
    for (size_t i = from; i < s.Groups.size(); ++i) {
      TGroupPlan& g = *s.Groups[i];
      const TppGroup& group = *g.Group;
      if (group.ResetPageNo()) RestartPageNo = true;
      if ((group.NewPage() || group.ResetPageNo()) && Y > BodyTop) NewPage();
      if (RestartPageNo) {  // the page is still empty: it becomes page 1
        RestartPageNo = false;
        ShownPageNo = 1;
        s.Resolver->SetPage(ShownPageNo, PageCountKnown);
      }
      g.Open = true;
      g.Moved = false;
      g.StartSheet = PageNo;
      g.StartOp = Page.Ops.size();
      g.StartY = Y;
      ResetCalcs(s, TppResetType::rtGroup, g.Group);
      if (g.Header.Band->Visible()) PrintBand(s, g.Header, kAllTexts);
    }
  }

  void EndGroups(TSection& s, size_t down_to) {
    for (size_t i = s.Groups.size(); i-- > down_to;) {
      TGroupPlan& g = *s.Groups[i];
      // Data texts were taken from the group's last record before the walk moved on.
      g.Ending = true;
      if (g.Footer.Band->Visible()) PrintBand(s, g.Footer, kVariableTexts | kPageTexts);
      g.Open = false;
      g.Ending = false;
    }
  }

  void KeepFooterTexts(TSection& s) {
    for (auto& g : s.Groups) {
      if (g->Footer.HasDataTexts) ComputeTexts(s, g->Footer, kDataTexts);
    }
  }

  void PrintRecord(TSection& s) {
    if (s.Detail) {
      PrintBand(s, *s.Detail, kAllTexts, /*is_detail=*/true);
    } else {
      TakeRecord(s);
    }
  }

  bool FirstRecord(TSection& s) {
    if (s.Pipeline == nullptr) return false;
    if (!s.Pipeline->Active()) {
      s.Pipeline->Open();  // a data view's query opens here
      Opened.push_back(s.Pipeline);
    }
    if (s.Link) return s.Link->First();
    s.Pipeline->First();
    return !s.Pipeline->Eof();
  }

  bool NextRecord(TSection& s) {
    if (s.Link) return s.Link->Next();
    s.Pipeline->Next();
    return !s.Pipeline->Eof();
  }

  // The groups, details and summary of a section whose first record (if any) is current and
  // whose scripts ran for it.
  void WalkBody(TSection& s, bool have_record) {
    const bool main = &s == &Main();
    if (s.Pipeline != nullptr) {
      if (have_record) {
        BreakLevel(s);
        StartGroups(s, 0);
      }
      while (have_record) {
        PrintRecord(s);
        KeepFooterTexts(s);
        ++s.Records;
        if (main && s.Records % kProgressRecordStep == 0) CheckProgress();
        have_record = NextRecord(s);
        s.CalcsRan = false;
        s.Taken = false;
        if (!have_record) {
          EndGroups(s, 0);
          break;
        }
        const int level = BreakLevel(s);
        if (level >= 0) {
          EndGroups(s, static_cast<size_t>(level));
          StartGroups(s, static_cast<size_t>(level));
        }
        RunScripts(s);
      }
    } else if (s.Detail) {
      PrintRecord(s);  // no data: the detail band prints once
      ++s.Records;
    }
    if (s.Summary) PrintBand(s, *s.Summary, kAllTexts);
  }

  void PrintSubReport(TSection& parent, const TItem& item) {
    TSection& c = *item.Child;
    for (const TSection* outer : Active) {
      if (c.Pipeline != nullptr && outer->Pipeline == c.Pipeline) {
        throw EInvalidOperation(
            Format(N_("Subreport %s walks pipeline %s, which its report already walks"),
                   item.Component->Name().c_str(), c.Pipeline->Name().c_str()));
      }
    }
    if (item.Behavior == TppPrintBehavior::pbSection) {
      BreakPending = false;
      if (Y > BodyTop) NewPage();
      c.XOffset = 0;
    } else {
      c.XOffset = parent.XOffset + item.Left;
    }
    Active.push_back(&c);
    c.Records = 0;
    c.CalcsRan = false;
    c.Taken = false;
    for (auto& g : c.Groups) g->Open = false;
    ResetAllCalcs(c);
    c.Resolver->SetPage(ShownPageNo, PageCountKnown);
    const bool have = FirstRecord(c);
    if (have || c.Pipeline == nullptr) RunScripts(c);
    if (c.Title) PrintBand(c, *c.Title, kAllTexts);
    WalkBody(c, have);
    Active.pop_back();
    if (item.Behavior == TppPrintBehavior::pbSection) BreakPending = true;
  }

  void Pass() {
    TSection& m = Main();
    PageNo = 1;
    ShownPageNo = 1;
    RestartPageNo = false;
    BreakPending = false;
    for (auto& s : Sections) {
      s->Records = 0;
      s->CalcsRan = false;
      s->Taken = false;
      if (s->Link) s->Link->Restart();
      for (auto& g : s->Groups) g->Open = false;
      ResetAllCalcs(*s);
    }
    Active.assign(1, &m);
    m.Resolver->SetPage(ShownPageNo, PageCountKnown);
    const bool have = FirstRecord(m);
    if (have || m.Pipeline == nullptr) RunScripts(m);
    StartPage(/*with_title=*/true);
    WalkBody(m, have);
    FinishPage();
    Pages = PageNo - 1;
    RecordsDone = m.Records;
  }

  void CloseOpened() {
    for (TppDataPipeline* p : Opened) {
      try {
        p->Close();
      } catch (...) {  // the first failure is the one to report
      }
    }
    Opened.clear();
  }
};

TppPageEngine::TppPageEngine(TppReport& report) : impl_(std::make_unique<TImpl>(report)) {}

TppPageEngine::~TppPageEngine() = default;

void TppPageEngine::SetPrintTime(std::time_t when) { impl_->PrintTime = when; }

void TppPageEngine::Generate() {
  TImpl& d = *impl_;
  d.Prepare();
  TppPublisher& publisher = d.Report.Publisher();
  bool started = false;
  try {
    d.PageCountKnown = 0;
    if (d.NeedsCount) {
      d.Emit = false;
      d.CountingPass = true;
      d.Pass();
      d.PageCountKnown = d.Pages;
    }
    d.Emit = true;
    d.CountingPass = false;
    d.DrawPages = publisher.WantsPages();
    d.GatherBands = publisher.WantsBands();
    for (auto& s : d.Sections) s->PrintedFrom = nullptr;
    publisher.StartJob();
    started = true;
    d.Pass();
    publisher.EndJob();
  } catch (...) {
    if (started) publisher.CancelJob();
    d.CloseOpened();
    throw;
  }
  d.CloseOpened();
}

int TppPageEngine::PageCount() const { return impl_->Pages; }
long long TppPageEngine::RecordCount() const { return impl_->RecordsDone; }
bool TppPageEngine::NeedsPageCount() const { return impl_->NeedsCount; }

}  // namespace zorv
