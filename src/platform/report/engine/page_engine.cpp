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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "render/page.h"
#include "render/text_metrics.h"
#include "report/band.h"
#include "report/band_kinds.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_grid.h"
#include "report/crosstab/cross_tab_pages.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/devices/file_format.h"
#include "report/devices/printed_band.h"
#include "report/devices/publisher.h"
#include "report/display_format.h"
#include "report/engine/band_layout_p.h"
#include "report/engine/band_planner_p.h"
#include "report/engine/band_texts_p.h"
#include "report/engine/page_plan_p.h"
#include "report/engine/print_progress.h"
#include "report/engine/printed_grid_p.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/report.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv {

using namespace engine;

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
  TLineHeights LineHeights;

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
    TBandPlanner planner(Report, Sections, LineHeights);
    planner.PrepareSection(Report, 0);
    NeedsCount = planner.NeedsCount();
  }

  // --- Variables --------------------------------------------------------------------------

  void RunScripts(TSection& s) {
    for (TppVariableCalculation& calc : s.Calcs) calc.RunScript(*s.Resolver);
    s.CalcsRan = true;
  }

  // Takes the current record into the built-in calculations, and the charts and crosstabs
  // over the section's pipeline, once.
  void TakeRecord(TSection& s) {
    if (s.Taken) return;
    for (TppVariableCalculation& calc : s.Calcs) calc.Take();
    for (const auto& a : s.Aggregates) {
      if (a->Pipeline() == s.Pipeline) a->Take();
    }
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
    engine::ComputeTexts(s, plan, what,
                         {Emit, GatherBands, ShownPageNo, PageCountKnown, PrintTime});
  }

  // --- Placing a band ---------------------------------------------------------------------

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
    } else if (item.Kind == TKind::Chart) {
      if (!IsWalked(item.Aggregate->Pipeline())) item.Aggregate->ReadWhole();
      item.Aggregate->AppendChart({MarginLeft + s.XOffset + item.Left, y, item.Width, p.Height},
                                  Page.Ops);
    } else if (IsText(item.Kind)) {
      EmitText(s, item, y, p.Height, item.Text);
    }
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
    TMicrons height = TBandLayout::LayOut(plan, pieces);
    const TItem* sub =
        plan.SubReport >= 0 ? &plan.Items[static_cast<size_t>(plan.SubReport)] : nullptr;
    const TMicrons room = sub != nullptr ? sub->Top : height;
    const bool began = MakeRoom(plan.KeepTogether, room);
    if (is_detail) TakeRecord(s);
    if ((what & kVariableTexts) != 0) ComputeTexts(s, plan, kVariableTexts);
    if (began && plan.HasPageVariables) ComputeTexts(s, plan, kPageTexts);
    PublishPrinted(s, plan);
    PublishCharts(s, plan);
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
    if (sub->Kind == TKind::CrossTab) {
      PrintCrossTab(s, *sub);
    } else {
      PrintSubReport(s, *sub);
    }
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
    if (plan.Band->Rank() == kTitleBandRank) PublishCharts(s, plan);
    if (!Emit || !DrawPages) return;
    std::vector<TPiece> pieces;
    TBandLayout::LayOut(plan, pieces);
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
          item.Top + static_cast<double>(lines) * static_cast<double>(LineHeights.Of(item.Font));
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
    const TMicrons height = TBandLayout::LayOut(plan, pieces);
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
      for (const auto& a : s.Aggregates) {
        if (a->ResetGroup() == g.Group) a->Clear();
      }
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

  // Whether a section printing now walks the pipeline (so its records reach the charts and
  // crosstabs over it as they print).
  bool IsWalked(const TppDataPipeline* pipeline) const {
    if (pipeline == nullptr) return true;
    for (const TSection* s : Active) {
      if (s->Pipeline == pipeline) return true;
    }
    return false;
  }

  // The engine's page state as a crosstab pours its table over pages.
  class TFlow final : public TppPageFlow {
   public:
    explicit TFlow(TImpl& engine) : e_(engine) {}
    TMicrons Y() const override { return e_.Y; }
    TMicrons Bottom() const override { return e_.BodyBottom; }
    TMicrons Top() const override { return e_.BodyTop; }
    void NewPage() override { e_.NewPage(); }
    void Advance(TMicrons dy) override { e_.Y += dy; }
    std::vector<render::TDrawOp>* Ops() override {
      return e_.Emit && e_.DrawPages ? &e_.Page.Ops : nullptr;
    }

   private:
    TImpl& e_;
  };

  void PrintCrossTab(TSection& s, const TItem& item) {
    TppAggregateItem& a = *item.Aggregate;
    if (!IsWalked(a.Pipeline())) a.ReadWhole();
    const auto& crosstab = static_cast<const TppCrossTab&>(a.Component());
    const TppCrossTabGrid grid = a.DataGrid();
    TppCrossTabLook look;
    look.Font = item.Font;
    look.CellWidth = crosstab.CellWidthMicrons();
    look.CellHeight = crosstab.CellHeightMicrons();
    look.Left = MarginLeft + s.XOffset + item.Left;
    look.Right = PageWidth - Report.PrinterSetup().MarginRightMicrons();
    TFlow flow(*this);
    PourCrossTab(grid, look, flow);
    if (Emit && GatherBands) PublishTable(s, grid);
  }

  // A crosstab's or chart's table to the devices that keep data: a band per row of it, a cell
  // per column, numbers as numbers.
  // picture, when given, goes with the table's first row.
  void PublishTable(const TSection& s, const TppCrossTabGrid& grid,
                    std::shared_ptr<const render::TPage> picture = nullptr) {
    std::vector<TppPrintedBand> bands =
        GridBands(s.Printed.ReportNo, s.Printed.Level, PageNo, grid);
    if (!bands.empty()) bands.front().Picture = std::move(picture);
    for (const TppPrintedBand& band : bands) Report.Publisher().PublishBand(band);
  }

  // The data of a band's charts, for the devices that keep data (they draw no pages), with a
  // drawing of each chart to put beside its data.
  void PublishCharts(TSection& s, const TBandPlan& plan) {
    if (!Emit || !GatherBands) return;
    for (const TItem& item : plan.Items) {
      if (item.Kind != TKind::Chart) continue;
      if (!IsWalked(item.Aggregate->Pipeline())) item.Aggregate->ReadWhole();
      auto drawing = std::make_shared<render::TPage>();
      drawing->Width = item.Width;
      drawing->Height = std::max<render::TMicrons>(item.Height, 1);
      item.Aggregate->AppendChart({0, 0, drawing->Width, drawing->Height}, drawing->Ops);
      PublishTable(s, item.Aggregate->DataGrid(), std::move(drawing));
    }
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
      for (const auto& a : s->Aggregates) a->Clear();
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
