// SPDX-License-Identifier: Apache-2.0
#include <cmath>
#include <variant>

#include "core/exception.h"
#include "core/gbk.h"
#include "report/band_kinds.h"
#include "report/display_format.h"
#include "report/engine/page_plan_p.h"
#include "report/group_band.h"

namespace zorv::engine {

namespace {

// Maps a field's or variable's data type to the cell kind of a numeric value. Dates, times and
// date-times keep their own kind, and every other type is reported as a plain number.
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

}  // namespace

// Platform text to UTF-8 for the page; bytes that are not GBK print as '?' rather than stop
// the print.
void ToUtf8(std::string_view gbk, std::string& out) {
  // Pure ASCII text is the same in UTF-8, so it is copied without going through the converter.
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

// Date, time and date-time values held as long double go through FormatDateTimeValue, using the
// variable's format or a default for the type when the format is empty. Other values print by
// their variant alternative: strings as they are, integers and long doubles as numbers, bools as
// True/False. Any other alternative gives an empty string.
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
      // A date-typed variable whose value is not a long double falls through to the generic cases
      // below.
      break;
    default:
      break;
  }
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<long long>(&value)) {
    // Without a format an integer prints plainly, so 42 gives "42". With a format it goes through
    // FormatFloat like a long double.
    return format.empty() ? std::to_string(*i) : FormatFloat(format, static_cast<long double>(*i));
  }
  if (const auto* d = std::get_if<long double>(&value)) return FormatFloat(format, *d);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  return {};
}

// Moves a drawing operation down the page: every kind has a Box or end points.
void MoveOpDown(render::TDrawOp& op, TMicrons dy) {
  // The requires checks run at compile time for each alternative of the draw op. Every member the
  // alternative has is shifted: its box top, its line ends, or each step's Y.
  std::visit(
      [dy](auto& o) {
        if constexpr (requires { o.Box.Top; }) o.Box.Top += dy;
        if constexpr (requires { o.Y1; }) {
          o.Y1 += dy;
          o.Y2 += dy;
        }
        if constexpr (requires { o.Steps; }) {
          for (auto& step : o.Steps) step.Y += dy;
        }
      },
      op);
}

// Any kind not excluded here counts as text: labels, data texts, variables, system variables,
// memos and data memos.
bool IsText(TKind k) {
  return k != TKind::Line && k != TKind::Region && k != TKind::SubReport && k != TKind::Graphic &&
         k != TKind::Chart && k != TKind::CrossTab;
}

bool IsVertical(const TItem& item) {
  return item.Kind == TKind::Line &&
         (item.Position == TppLinePosition::lpLeft || item.Position == TppLinePosition::lpRight);
}

// The value a data-bound text printed: numbers and dates as such, anything else as its text.
void NoteFieldValue(const TppFieldValue& value, TItem& item) {
  // Starts as text, so strings, other non-numeric values and non-finite doubles are kept as text
  // only.
  item.CellKind = TppCellKind::ckText;
  if (const auto* i = std::get_if<long long>(&value.Value)) {
    item.CellKind = CellKindOf(value.DataType);
    item.Number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<double>(&value.Value)) {
    // NaN or infinity would make a meaningless number cell, so those values stay ckText.
    if (std::isfinite(*d)) {
      item.CellKind = CellKindOf(value.DataType);
      item.Number = *d;
    }
  }
}

// Works the same as NoteFieldValue but for a variable's value. Its long double is narrowed to the
// double a printed cell holds.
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

// Ranks without a case here give nullopt, so bands of those ranks produce no printed band for the
// data-keeping devices.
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

}  // namespace zorv::engine
