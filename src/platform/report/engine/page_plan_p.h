// SPDX-License-Identifier: Apache-2.0
// Not part of the API: what the page engine plans once per print (each report and child report
// as a section, each band as its items) and the small value helpers its pieces share.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/page.h"
#include "report/aggregate/aggregate_item.h"
#include "report/dataview/field_value.h"
#include "report/devices/printed_band.h"
#include "report/engine/detail_link.h"
#include "report/engine/graphic_ops.h"
#include "report/engine/report_name_resolver.h"
#include "report/engine/variable_calculation.h"
#include "report/report_types.h"
#include "report/sub_report.h"
#include "report/variable.h"
#include "script/script_program.h"

namespace zorv {

class TppBand;
class TppComponent;
class TppDataPipeline;
class TppGroup;
class TppReport;

namespace engine {

using render::TMicrons;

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
  Graphic,
  Chart,
  CrossTab
};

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
  // Charts and crosstabs
  std::shared_ptr<TppAggregateItem> Aggregate;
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
  // The (first) subreport's or crosstab's item: what prints over pages of its own in the band.
  int SubReport = -1;
  std::vector<size_t> TextOrder;  // the text items, left to right, then top to bottom
};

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
  std::vector<std::shared_ptr<TppAggregateItem>> Aggregates;  // its charts and crosstabs
  bool CalcsRan = false;                                      // this record's scripts ran
  bool Taken = false;  // this record went into the built-in calculations
  long long Records = 0;
};

bool IsText(TKind k);
// A line drawn down the band rather than across it.
bool IsVertical(const TItem& item);

// Platform text to UTF-8 for the page; bytes that are not GBK print as '?' rather than stop
// the print.
void ToUtf8(std::string_view gbk, std::string& out);
// A variable's value as its display format prints it.
std::string VariableText(const TppVariable& v);
// Moves a drawing operation down the page: every kind has a Box or end points.
void MoveOpDown(render::TDrawOp& op, TMicrons dy);
// The value a data-bound text or a variable printed: numbers and dates as such, anything else
// as its text.
void NoteFieldValue(const TppFieldValue& value, TItem& item);
void NoteVariableValue(const TppVariable& v, TItem& item);
// The kind a band of this rank has for the devices that keep data; none for page bands.
std::optional<TppPrintedBandKind> PrintedKindOf(int rank);

}  // namespace engine
}  // namespace zorv
