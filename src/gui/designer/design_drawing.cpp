// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/design_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "core/gbk.h"
#include "gui/page_image.h"
#include "render/text_metrics.h"
#include "report/chart/chart.h"
#include "report/chart/chart_data.h"
#include "report/chart/chart_ops.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_matrix.h"
#include "report/custom_text.h"
#include "report/db_bar_code.h"
#include "report/db_image.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/engine/graphic_ops.h"
#include "report/label.h"
#include "report/line.h"
#include "report/memo.h"
#include "report/region.h"
#include "report/report_types.h"
#include "report/sub_report.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv::gui {

namespace {

using render::TBox;
using render::TDrawOp;
using render::TMicrons;

// A mid grey that marks components with no print of their own, so they stay visible and can be
// picked on the design page.
constexpr TColor kFrameColor = 0x909090;  // frames of what shows no print of its own
constexpr TColor kNoteColor = 0x707070;

// Converts platform (GBK) text for drawing. If the conversion raises, the text is kept byte for
// byte, with every byte at or above 0x80 turned into '?', so drawing never fails on bad text. For
// example, a string "A" followed by the byte 0xC4 becomes "A?".
std::string Utf8(const std::string& platform) {
  try {
    return GbkToUtf8(platform);
  } catch (const Exception&) {
    std::string out = platform;
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
  }
}

// The text a text component shows at design time (platform text).
std::string DesignText(const TppCustomText& text) {
  // A label shows its caption as it stands.
  if (const auto* label = dynamic_cast<const TppLabel*>(&text)) return label->Caption();
  if (const auto* memo = dynamic_cast<const TppMemo*>(&text)) {
    std::string lines = memo->Lines().Text();
    // Only one trailing newline is dropped, so the last line does not draw an empty line under it.
    if (!lines.empty() && lines.back() == '\n') lines.pop_back();
    return lines;
  }
  if (const auto* db = dynamic_cast<const TppDBText*>(&text)) {
    // A data-bound text shows its field name, or its component name while no field is set.
    return db->DataField().empty() ? db->Name() : db->DataField();
  }
  if (const auto* dbm = dynamic_cast<const TppDBMemo*>(&text)) {
    return dbm->DataField().empty() ? dbm->Name() : dbm->DataField();
  }
  if (const auto* sv = dynamic_cast<const TppSystemVariable*>(&text)) {
    // The enum's value indexes the list of variable type names.
    return VarTypeNames()[static_cast<size_t>(sv->VarType())];
  }
  // Any other text kind shows its component name.
  return text.Name();
}

void Frame(const TBox& box, std::vector<TDrawOp>& ops) {
  render::TRectOp frame;
  frame.Box = box;
  frame.Pen = kFrameColor;
  frame.Weight = 0;
  ops.emplace_back(frame);
}

void Note(const TBox& box, const std::string& utf8, std::vector<TDrawOp>& ops) {
  render::TTextOp note;
  note.Box = {box.Left + 500, box.Top + 300, std::max(box.Width - 1000, 0),
              std::max(box.Height - 600, 0)};
  note.Text = utf8;
  note.Font.Size = 8;
  note.Font.Color = kNoteColor;
  note.WordWrap = true;
  ops.emplace_back(std::move(note));
}

void AppendText(const TppCustomText& text, TBox box, std::vector<TDrawOp>& ops) {
  render::TTextOp op;
  op.Font = render::TFontSpec::From(text.Font());
  op.Text = Utf8(DesignText(text));
  // A zero height or width is taken from the measured text, so an autosized component still gets a
  // box.
  if (box.Height == 0) box.Height = render::MeasureText(op.Font, op.Text).Height;
  if (box.Width == 0) box.Width = render::MeasureText(op.Font, op.Text).Width;
  op.Box = box;
  op.Align = AlignOf(text.Alignment());
  op.WordWrap = text.WordWrap();
  // A transparent text draws no background; otherwise it draws the component's colour behind the
  // text.
  op.Background = text.Transparent() ? clNone : text.Color();
  ops.emplace_back(std::move(op));
}

void AppendLine(const TppLine& line, const TBox& box, std::vector<TDrawOp>& ops) {
  // A line with a clear pen would draw nothing, so it shows as a frame instead.
  if (line.Pen().Style() == TPenStyle::psClear) {
    Frame(box, ops);
    return;
  }
  render::TLineOp op;
  // Converts points to micrometres at 25400 µm per inch over 72 points per inch. For example, 1 pt
  // gives 25400 / 72 = 352.8, which rounds to 353.
  op.Weight = static_cast<TMicrons>(std::lround(static_cast<double>(line.Weight()) * 25400 / 72));
  op.Color = line.Pen().Color();
  op.Style = LineStyleOf(line.Pen().Style());
  const TMicrons l = box.Left, t = box.Top, r = box.Left + box.Width, b = box.Top + box.Height;
  switch (line.Position()) {
    case TppLinePosition::lpTop:
      op.X1 = l, op.Y1 = t, op.X2 = r, op.Y2 = t;
      break;
    case TppLinePosition::lpBottom:
      op.X1 = l, op.Y1 = b, op.X2 = r, op.Y2 = b;
      break;
    case TppLinePosition::lpLeft:
      op.X1 = l, op.Y1 = t, op.X2 = l, op.Y2 = b;
      break;
    case TppLinePosition::lpRight:
      op.X1 = r, op.Y1 = t, op.X2 = r, op.Y2 = b;
      break;
  }
  ops.emplace_back(op);
}

// The field a data-bound picture or barcode shows, or null for the kinds with data of their
// own.
const std::string* BoundField(const TppComponent& c) {
  // Points into the component's own field string, so it is valid only while the component lives.
  if (const auto* image = dynamic_cast<const TppDBImage*>(&c)) return &image->DataField();
  if (const auto* code = dynamic_cast<const TppDBBarCode*>(&c)) return &code->DataField();
  return nullptr;
}

// What a crosstab computes, in a line: "rows x columns: values".
std::string CrossTabSketch(const TppCrossTab& crosstab) {
  // Items are dereferenced before text_of is called, and texts are joined with ", ". An empty list
  // shows as "-".
  auto join = [](const auto& list, auto text_of) {
    std::string out;
    for (const auto& item : list) out += (out.empty() ? "" : ", ") + text_of(*item);
    return out.empty() ? std::string("-") : out;
  };
  auto dimension = [](const TppCrossTabDimension& d) {
    const std::string name = d.Caption().empty() ? d.DataField() : d.Caption();
    if (d.DateGrouping() == TppDateGrouping::dgNone) return name;
    // The grouping's name loses its first two characters and is put in parentheses after the
    // field.
    return name + " (" + DateGroupingNames()[static_cast<size_t>(d.DateGrouping())].substr(2) + ")";
  };
  // The whole sketch is converted to UTF-8 once, after it is built.
  return Utf8(
      crosstab.Name() + ": " + join(crosstab.RowDimensions(), dimension) + " x " +
      join(crosstab.ColumnDimensions(), dimension) + ": " +
      join(crosstab.Values(), [](const TppCrossTabValue& v) { return CrossTabValueCaption(v); }));
}

}  // namespace

void AppendDesignOps(const TppComponent& component, const TBox& box, std::vector<TDrawOp>& ops) {
  try {
    // The first matching kind wins. Text kinds are tried before the data-bound picture and barcode
    // checks, and the generic graphic check comes last before the fallback.
    if (const auto* text = dynamic_cast<const TppCustomText*>(&component)) {
      AppendText(*text, box, ops);
    } else if (const auto* line = dynamic_cast<const TppLine*>(&component)) {
      AppendLine(*line, box, ops);
    } else if (dynamic_cast<const TppRegion*>(&component) != nullptr) {
      Frame(box, ops);
      Note(box, Utf8(component.Name()), ops);
    } else if (const auto* sub = dynamic_cast<const TppSubReport*>(&component)) {
      Frame(box, ops);
      Note(box, Utf8(sub->Name() + ": " + sub->ChildReport().Name()), ops);
    } else if (const std::string* field = BoundField(component)) {
      Frame(box, ops);
      Note(box, Utf8(field->empty() ? component.Name() : *field), ops);
    } else if (const auto* chart = dynamic_cast<const TppChart*>(&component)) {
      // Drawn as printed; a data-aware series shows sample points, there being no rows yet.
      TppChartData data(*chart);
      data.UseSamplePoints();
      const size_t before = ops.size();
      AppendChartOps(*chart, data, box, ops);
      // A chart that appends nothing still shows a frame.
      if (ops.size() == before) Frame(box, ops);
    } else if (const auto* crosstab = dynamic_cast<const TppCrossTab*>(&component)) {
      Frame(box, ops);
      Note(box, CrossTabSketch(*crosstab), ops);
    } else if (IsGraphicComponent(component)) {
      const size_t before = ops.size();
      // Drawn as printed: the ops keep no reference to the component.
      TppGraphicOps(const_cast<TppComponent&>(component), nullptr).Append(box, true, ops);
      if (ops.size() == before) Frame(box, ops);
    } else {
      Frame(box, ops);
      // An unknown kind shows its class name, which is not passed through Utf8.
      Note(box, component.ClassName(), ops);
    }
  } catch (const Exception& e) {
    Frame(box, ops);
    Note(box, Utf8(e.Message()), ops);
  }
}

QImage DrawOps(std::vector<TDrawOp> ops, TMicrons width, TMicrons height, double scale,
               bool paper) {
  render::TPage page;
  // Width and height are clamped to at least 1 µm, so an empty band or component still yields a
  // page to draw.
  page.Width = std::max<TMicrons>(width, 1);
  page.Height = std::max<TMicrons>(height, 1);
  page.Ops = std::move(ops);
  // The ops were taken by value and are moved into the page, so the caller's vector is not copied
  // again.
  return PageImage(page, scale, paper);
}

}  // namespace zorv::gui
