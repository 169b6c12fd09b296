// Outline: preparing the bands (each component's box, font and text source, once per print);
// one pass over the data (pages opened and closed, bands placed, records walked, printed bands
// handed to the devices that keep data); Generate, which takes the counting pass when needed
// and brackets the publishing pass in a job.
#include "report/engine/page_engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/gbk.h"
#include "render/page.h"
#include "render/text_metrics.h"
#include "report/band.h"
#include "report/band_kinds.h"
#include "report/code_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/display_format.h"
#include "report/engine/print_progress.h"
#include "report/engine/printed_band.h"
#include "report/engine/publisher.h"
#include "report/engine/report_name_resolver.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"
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

render::THAlign AlignOf(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify:
      return render::THAlign::Right;
    case TAlignment::taCenter:
      return render::THAlign::Center;
    case TAlignment::taLeftJustify:
      break;
  }
  return render::THAlign::Left;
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

enum class TKind { Label, DBText, Variable, SystemVariable, Line };

// A component as the pass uses it: everything that does not change from record to record.
struct TItem {
  TKind Kind = TKind::Label;
  TppComponent* Component = nullptr;
  TMicrons Left = 0, Top = 0, Width = 0, Height = 0;  // within the band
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
  // Lines
  TppLinePosition Position = TppLinePosition::lpTop;
  TMicrons Weight = 0;
  TColor Color = clBlack;
  bool ReachesBottom = false;  // grows (or moves) with a stretching band
};

struct TBandPlan {
  TppBand* Band = nullptr;
  TMicrons Height = 0;
  std::vector<TItem> Items;
  bool HasStretch = false;
  bool HasPageVariables = false;  // texts that change with the page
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
    default:
      return std::nullopt;
  }
}

}  // namespace

struct TppPageEngine::TImpl {
  TppReport& Report;
  std::time_t PrintTime = std::time(nullptr);
  TppReportNameResolver Resolver;
  std::optional<TBandPlan> Title, Header, Detail, Footer, Summary, PageStyle;
  TppDataPipeline* Pipeline = nullptr;
  struct TCalc {
    TppVariable* Variable;
    TScriptProgram Program;
  };
  std::vector<TCalc> Calcs;
  bool NeedsCount = false;

  TMicrons PageWidth = 0, PageHeight = 0;
  TMicrons MarginLeft = 0, MarginTop = 0, MarginBottom = 0;

  // Pass state.
  bool Emit = false;
  bool DrawPages = true;     // some device wants the pages' drawing
  bool GatherBands = false;  // some device wants the printed bands
  TppPrintedBand Printed;
  bool CountingPass = false;
  int PageNo = 1;
  int PageCountKnown = 0;
  long long Records = 0;
  render::TPage Page;
  TMicrons Y = 0, BodyTop = 0, BodyBottom = 0;
  bool PageOpen = false;
  std::string Scratch;
  std::vector<std::pair<render::TFontSpec, TMicrons>> LineHeights;

  int Pages = 0;
  long long RecordsDone = 0;

  explicit TImpl(TppReport& report) : Report(report), Resolver(report) {}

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
          Format("The margins of report %s leave no room to print on its %s paper",
                 Report.Name().c_str(), setup.PaperName().c_str()));
    }
    for (int b = 0; b < Report.BandCount(); ++b) {
      TppBand* band = Report.Bands(b);
      if (!band->Visible()) continue;
      TBandPlan plan = PlanBand(*band);
      switch (band->Rank()) {
        case kTitleBandRank:
          Title = std::move(plan);
          break;
        case kHeaderBandRank:
          Header = std::move(plan);
          break;
        case kDetailBandRank:
          Detail = std::move(plan);
          break;
        case kFooterBandRank:
          Footer = std::move(plan);
          break;
        case kSummaryBandRank:
          Summary = std::move(plan);
          break;
        case kPageStyleRank:
          PageStyle = std::move(plan);
          break;
        default:
          break;
      }
    }
    if (TppDetailBand* detail = FindDetailBand()) {
      Pipeline = detail->EffectiveDataPipeline();
    } else {
      Pipeline = Report.DataPipeline();
    }
  }

  TppDetailBand* FindDetailBand() const {
    for (int b = 0; b < Report.BandCount(); ++b) {
      if (auto* d = dynamic_cast<TppDetailBand*>(Report.Bands(b))) return d;
    }
    return nullptr;
  }

  TBandPlan PlanBand(TppBand& band) {
    TBandPlan plan;
    plan.Band = &band;
    plan.Height = band.HeightMicrons();
    TppDataPipeline* band_pipeline = nullptr;
    if (auto* detail = dynamic_cast<TppDetailBand*>(&band)) {
      band_pipeline = detail->EffectiveDataPipeline();
    } else {
      band_pipeline = Report.DataPipeline();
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
        item.ReachesBottom = item.Top + item.Height >= plan.Height;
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
      } else if (auto* db = dynamic_cast<TppDBText*>(c)) {
        item.Kind = TKind::DBText;
        item.Pipeline = db->DataPipeline() != nullptr ? db->DataPipeline() : band_pipeline;
        item.DisplayFormat = db->DisplayFormat();
        item.Source = db->DataField();
      } else if (auto* variable = dynamic_cast<TppVariable*>(c)) {
        item.Kind = TKind::Variable;
        item.DisplayFormat = variable->DisplayFormat();
        AddCalc(*variable);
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
      plan.TextOrder.push_back(plan.Items.size());
      plan.Items.push_back(std::move(item));
    }
    std::stable_sort(plan.TextOrder.begin(), plan.TextOrder.end(), [&plan](size_t a, size_t b) {
      const TItem& x = plan.Items[a];
      const TItem& y = plan.Items[b];
      return x.Left != y.Left ? x.Left < y.Left : x.Top < y.Top;
    });
    return plan;
  }

  void AddCalc(TppVariable& v) {
    const TraProgram* program = v.CalcProgram();
    if (program == nullptr) return;
    const std::string source = program->Source().Text();
    std::string lower = source;
    for (char& ch : lower) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    if (lower.find("pagecount") != std::string::npos) NeedsCount = true;
    try {
      Calcs.push_back({&v, TScriptProgram(source)});
    } catch (const Exception& e) {
      throw EInvalidOperation(
          Format("The OnCalc script of %s: %s", v.Name().c_str(), e.Message().c_str()));
    }
  }

  TMicrons LineHeight(const render::TFontSpec& font) {
    for (const auto& [spec, height] : LineHeights) {
      if (spec == font) return height;
    }
    TMicrons h = render::MeasureText(font, "").Height;
    LineHeights.emplace_back(font, h);
    return h;
  }

  // --- One pass ---------------------------------------------------------------------------

  void CheckProgress() {
    const TppPrintProgressHandler& handler = PrintProgressHandler();
    if (!handler) return;
    TppPrintProgress progress{PageNo - 1, Records, CountingPass};
    if (!handler(progress)) {
      throw EAbort(Format("The print of report %s was cancelled", Report.Name().c_str()));
    }
  }

  void RunCalcs() {
    for (TCalc& calc : Calcs) {
      Resolver.SetCurrentVariable(calc.Variable);
      try {
        calc.Program.Run(&Resolver);
      } catch (...) {
        Resolver.SetCurrentVariable(nullptr);
        throw;
      }
    }
    Resolver.SetCurrentVariable(nullptr);
  }

  // The title, on the first page only, stands above the header: a report opens with its
  // title, then the column headings every page repeats.
  void StartPage(bool with_title = false) {
    Page.Width = PageWidth;
    Page.Height = PageHeight;
    Page.PageNo = PageNo;
    Page.Ops.clear();
    PageOpen = true;
    Resolver.SetPage(PageNo, PageCountKnown);
    if (PageStyle) PlaceBand(*PageStyle, MarginTop, PageStyle->Height);
    Y = MarginTop;
    if (with_title && Title) {
      PlaceBand(*Title, Y, Title->Height);
      Y += Title->Height;
    }
    if (Header) {
      PlaceBand(*Header, Y, Header->Height);
      Y += Header->Height;
    }
    BodyTop = Y;
    BodyBottom = PageHeight - MarginBottom - (Footer ? Footer->Height : 0);
  }

  void FinishPage() {
    if (Footer) PlaceBand(*Footer, BodyBottom, Footer->Height);
    PageOpen = false;
    if (Emit) Report.Publisher().PublishPage(Page);
    ++PageNo;
    CheckProgress();
  }

  void NewPage() {
    FinishPage();
    StartPage();
  }

  // Puts a band's texts for the current record into its items.
  void ComputeTexts(TBandPlan& plan, bool page_texts_only) {
    for (TItem& item : plan.Items) {
      switch (item.Kind) {
        case TKind::DBText: {
          if (page_texts_only) break;
          auto* db = static_cast<TppDBText*>(item.Component);
          // Past the end of the report's own data (the summary band), a text shows the last
          // record, as a total printed under the rows expects.
          const bool past_end = item.Pipeline != nullptr && item.Pipeline->Eof() &&
                                !(item.Pipeline == Pipeline && Records > 0);
          if (item.Pipeline == nullptr || past_end || db->DataField().empty()) {
            item.Text.clear();
            item.CellKind = TppCellKind::ckText;
            break;
          }
          const TppFieldValue value = item.Pipeline->FieldValue(db->DataField());
          ToUtf8(FormatFieldValue(value, db->DisplayFormat()), item.Text);
          if (GatherBands) NoteFieldValue(value, item);
          break;
        }
        case TKind::Variable:
          if (!page_texts_only) {
            const auto& variable = *static_cast<TppVariable*>(item.Component);
            ToUtf8(VariableText(variable), item.Text);
            if (GatherBands) NoteVariableValue(variable, item);
          }
          break;
        case TKind::SystemVariable:
          ToUtf8(static_cast<TppSystemVariable*>(item.Component)
                     ->Text(PageNo, PageCountKnown, PrintTime),
                 item.Text);
          break;
        default:
          break;
      }
    }
  }

  // The band's height for the texts it now holds: stretching texts that need more lines than
  // their box holds make it taller.
  TMicrons StretchedHeight(TBandPlan& plan) {
    TMicrons height = plan.Height;
    if (!plan.HasStretch) return height;
    for (TItem& item : plan.Items) {
      if (!item.Stretch) continue;
      TMicrons need = render::MeasureWrappedText(item.Font, item.Text, item.Width).Height;
      if (need > item.Height) height = std::max(height, plan.Height + (need - item.Height));
    }
    return height;
  }

  // The band's texts as printed, to the devices that keep data.
  void PublishPrinted(const TBandPlan& plan) {
    const std::optional<TppPrintedBandKind> kind = PrintedKindOf(plan.Band->Rank());
    if (!kind) return;
    Printed.Kind = *kind;
    Printed.PageNo = PageNo;
    Printed.Cells.resize(plan.TextOrder.size());
    for (size_t i = 0; i < plan.TextOrder.size(); ++i) {
      const TItem& item = plan.Items[plan.TextOrder[i]];
      TppPrintedCell& cell = Printed.Cells[i];
      cell.Text = item.Text;
      cell.Kind = item.Kind == TKind::DBText || item.Kind == TKind::Variable ? item.CellKind
                                                                             : TppCellKind::ckText;
      cell.Number = item.Number;
      cell.Bold = item.Font.Style.Contains(TFontStyle::fsBold);
      cell.Left = item.Left;
      cell.Top = item.Top;
      cell.Width = item.AutoWidth ? 0 : item.Width;
      cell.DisplayFormat = item.DisplayFormat;
      cell.Source = item.Source;
    }
    Report.Publisher().PublishBand(Printed);
  }

  void PlaceBand(TBandPlan& plan, TMicrons top, TMicrons height) {
    ComputeTexts(plan, Detail && &plan == &*Detail);
    if (!Emit) return;
    if (GatherBands) PublishPrinted(plan);
    if (!DrawPages) return;
    const TMicrons grow = height - plan.Height;
    for (const TItem& item : plan.Items) {
      const TMicrons left = MarginLeft + item.Left;
      const TMicrons y = top + item.Top;
      if (item.Kind == TKind::Line) {
        TMicrons h = item.Height, w = item.Width, shift = 0;
        if (item.ReachesBottom && grow > 0) {
          if (item.Position == TppLinePosition::lpBottom) {
            shift = grow;
          } else if (item.Position != TppLinePosition::lpTop) {
            h += grow;
          }
        }
        render::TLineOp& op = std::get<render::TLineOp>(Page.Ops.emplace_back(render::TLineOp{}));
        op.Weight = item.Weight;
        op.Color = item.Color;
        switch (item.Position) {
          case TppLinePosition::lpTop:
            op.X1 = left, op.Y1 = y, op.X2 = left + w, op.Y2 = y;
            break;
          case TppLinePosition::lpBottom:
            op.X1 = left, op.Y1 = y + h + shift, op.X2 = left + w, op.Y2 = y + h + shift;
            break;
          case TppLinePosition::lpLeft:
            op.X1 = left, op.Y1 = y, op.X2 = left, op.Y2 = y + h;
            break;
          case TppLinePosition::lpRight:
            op.X1 = left + w, op.Y1 = y, op.X2 = left + w, op.Y2 = y + h;
            break;
        }
        continue;
      }
      render::TTextOp& op = std::get<render::TTextOp>(Page.Ops.emplace_back(render::TTextOp{}));
      op.Box.Left = left;
      op.Box.Top = y;
      op.Box.Width = item.AutoWidth ? render::MeasureText(item.Font, item.Text).Width : item.Width;
      op.Box.Height = item.Height;
      if (item.Stretch && grow > 0) {
        op.Box.Height = std::max(
            item.Height, render::MeasureWrappedText(item.Font, item.Text, item.Width).Height);
      }
      op.Text = item.Text;
      op.Font = item.Font;
      op.Align = item.Align;
      op.WordWrap = item.WordWrap;
      op.Background = item.Background;
    }
  }

  void PrintDetail() {
    TBandPlan& plan = *Detail;
    if (Emit || plan.HasStretch) ComputeTexts(plan, false);
    TMicrons height = StretchedHeight(plan);
    if (Y + height > BodyBottom && Y > BodyTop) {
      NewPage();
      if (plan.HasPageVariables) ComputeTexts(plan, true);
    }
    PlaceBand(plan, Y, height);
    Y += height;
  }

  void ResetVariables() {
    for (TCalc& calc : Calcs) {
      calc.Variable->SetValue(InitialVariableValue(calc.Variable->DataType()));
    }
  }

  void Pass() {
    PageNo = 1;
    Records = 0;
    ResetVariables();
    bool have_record = false;
    if (Pipeline != nullptr) {
      if (!Pipeline->Active()) Pipeline->Open();  // a data view's query opens here
      Pipeline->First();
      have_record = !Pipeline->Eof();
    }
    if (have_record || Pipeline == nullptr) RunCalcs();
    StartPage(/*with_title=*/true);
    if (Pipeline != nullptr) {
      while (!Pipeline->Eof()) {
        if (Detail) PrintDetail();
        ++Records;
        if (Records % kProgressRecordStep == 0) CheckProgress();
        Pipeline->Next();
        if (!Pipeline->Eof()) RunCalcs();
      }
    } else if (Detail) {
      PrintDetail();  // no data: the detail band prints once
      ++Records;
    }
    if (Summary) {
      if (Y + Summary->Height > BodyBottom && Y > BodyTop) NewPage();
      PlaceBand(*Summary, Y, Summary->Height);
      Y += Summary->Height;
    }
    FinishPage();
    Pages = PageNo - 1;
    RecordsDone = Records;
  }
};

TppPageEngine::TppPageEngine(TppReport& report) : impl_(std::make_unique<TImpl>(report)) {}

TppPageEngine::~TppPageEngine() = default;

void TppPageEngine::SetPrintTime(std::time_t when) { impl_->PrintTime = when; }

void TppPageEngine::Generate() {
  TImpl& d = *impl_;
  d.Prepare();
  TppDataPipeline* pipeline = d.Pipeline;
  const bool was_active = pipeline != nullptr && pipeline->Active();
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
    publisher.StartJob();
    started = true;
    d.Pass();
    publisher.EndJob();
  } catch (...) {
    if (started) publisher.CancelJob();
    if (pipeline != nullptr && !was_active) {
      try {
        pipeline->Close();
      } catch (...) {  // the first failure is the one to report
      }
    }
    throw;
  }
  if (pipeline != nullptr && !was_active) pipeline->Close();
}

int TppPageEngine::PageCount() const { return impl_->Pages; }
long long TppPageEngine::RecordCount() const { return impl_->RecordsDone; }
bool TppPageEngine::NeedsPageCount() const { return impl_->NeedsCount; }

}  // namespace zorv
