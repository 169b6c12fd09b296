// SPDX-License-Identifier: Apache-2.0
// libzint works in its own units (a module, the X dimension, is 2 of them). One encoding gives
// the symbol's width; a one-row symbol is encoded again with its bar height chosen so that,
// scaled to the box's width, it fills the box's height. Then everything is scaled once.
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "output/output_parts.h"
#include "report/custom_bar_code.h"
#include "report/report_types.h"

namespace zorv {

namespace {

using render::TMicrons;

struct TSymbolDelete {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using TSymbolPtr = std::unique_ptr<zint_symbol, TSymbolDelete>;

int Symbology(TppBarCodeType type) {
  switch (type) {
    case TppBarCodeType::bcCodabar:
      return BARCODE_CODABAR;
    case TppBarCodeType::bcCode128:
      return BARCODE_CODE128;
    case TppBarCodeType::bcCode39:
      return BARCODE_CODE39;
    case TppBarCodeType::bcCode93:
      return BARCODE_CODE93;
    case TppBarCodeType::bcEAN_8:
    case TppBarCodeType::bcEAN_13:
      return BARCODE_EANX;
    case TppBarCodeType::bcInt2of5:
      return BARCODE_C25INTER;
    case TppBarCodeType::bcUPC_A:
      return BARCODE_UPCA;
    case TppBarCodeType::bcUPC_E:
      return BARCODE_UPCE;
    case TppBarCodeType::bcQRCode:
      return BARCODE_QRCODE;
    case TppBarCodeType::bcPDF417:
      return BARCODE_PDF417;
    case TppBarCodeType::bcDataMatrix:
      return BARCODE_DATAMATRIX;
  }
  return BARCODE_CODE128;
}

bool TakesAnyText(TppBarCodeType type) {
  return type == TppBarCodeType::bcQRCode || type == TppBarCodeType::bcPDF417 ||
         type == TppBarCodeType::bcDataMatrix;
}

// EAN-8 and EAN-13 share libzint's symbology, which tells them apart by the data's length:
// the digits given must be the type's (with or without its check digit).
void CheckEanLength(TppBarCodeType type, const std::string& utf8, std::string& error) {
  if (type != TppBarCodeType::bcEAN_8 && type != TppBarCodeType::bcEAN_13) return;
  const size_t digits = type == TppBarCodeType::bcEAN_8 ? 7 : 12;
  if (utf8.size() != digits && utf8.size() != digits + 1) {
    error = Format("%s takes %zu digits, or %zu with the check digit",
                   type == TppBarCodeType::bcEAN_8 ? "EAN-8" : "EAN-13", digits, digits + 1);
  }
}

TSymbolPtr Encode(const TppCustomBarCode& bar_code, const std::string& utf8, float height,
                  std::string& error) {
  TSymbolPtr symbol(ZBarcode_Create());
  if (!symbol) throw std::bad_alloc();
  symbol->symbology = Symbology(bar_code.BarCodeType());
  symbol->input_mode = UNICODE_MODE;
  symbol->output_options = BARCODE_QUIET_ZONES;
  symbol->show_hrt = bar_code.PrintHumanReadable() ? 1 : 0;
  if (height > 0) symbol->height = height;
  // Text beyond ASCII goes into 2D symbols as UTF-8, marked so (ECI 26) for the reader.
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && TakesAnyText(bar_code.BarCodeType())) symbol->eci = 26;
  const int rc = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
      static_cast<int>(utf8.size()), 0);
  if (rc >= ZINT_ERROR) {
    error = symbol->errtxt;
    return nullptr;
  }
  return symbol;
}

// The data as a message quotes it: whole when short, else its first characters and its length,
// so that a message about a long text stays a line. Platform text, cut between characters.
std::string QuotedData(std::string_view data) {
  constexpr size_t kMostQuoted = 40;  // characters
  size_t end = 0;
  size_t characters = 0;
  while (end < data.size() && characters < kMostQuoted) {
    const bool lead = static_cast<unsigned char>(data[end]) >= 0x81 && end + 1 < data.size();
    end += lead ? 2 : 1;
    ++characters;
  }
  if (end >= data.size()) return "'" + std::string(data) + "'";
  return "'" + std::string(data.substr(0, end)) + "...' (" + std::to_string(data.size()) +
         " bytes)";
}

// libzint's floats, widened where they meet doubles.
double D(float v) { return static_cast<double>(v); }

TMicrons Round(double v) { return static_cast<TMicrons>(std::clamp(std::round(v), -2.0e9, 2.0e9)); }

render::TRotation Rotation(TppBarCodeOrientation orientation) {
  switch (orientation) {
    case TppBarCodeOrientation::orTopToBottom:
      return render::TRotation::Deg90;
    case TppBarCodeOrientation::orRightToLeft:
      return render::TRotation::Deg180;
    case TppBarCodeOrientation::orBottomToTop:
      return render::TRotation::Deg270;
    case TppBarCodeOrientation::orLeftToRight:
      break;
  }
  return render::TRotation::Deg0;
}

// The symbol is laid out upright in a frame (the box, turned back about its centre) and each
// part turned clockwise onto the page about that centre. Quarter turns keep rectangles
// rectangles, so bars stay filled rectangles with their edges rounded on the page.
class TTurn {
 public:
  TTurn(const render::TBox& box, render::TRotation rotation)
      : cx_(box.Left + box.Width / 2.0), cy_(box.Top + box.Height / 2.0), rotation_(rotation) {
    render::TTextOp probe;
    probe.Box = box;
    probe.Rotation = rotation;
    frame_ = render::LayoutBox(probe);
  }

  const render::TBox& Frame() const { return frame_; }

  // The page's box of the frame's rectangle from (x0, y0) to (x1, y1).
  render::TBox Box(double x0, double y0, double x1, double y1) const {
    Point(x0, y0);
    Point(x1, y1);
    const TMicrons left = Round(std::min(x0, x1)), top = Round(std::min(y0, y1));
    return {left, top, Round(std::max(x0, x1)) - left, Round(std::max(y0, y1)) - top};
  }

 private:
  void Point(double& x, double& y) const {
    const double dx = x - cx_, dy = y - cy_;
    switch (rotation_) {
      case render::TRotation::Deg90:
        x = cx_ - dy, y = cy_ + dx;
        break;
      case render::TRotation::Deg180:
        x = cx_ - dx, y = cy_ - dy;
        break;
      case render::TRotation::Deg270:
        x = cx_ + dy, y = cy_ - dx;
        break;
      case render::TRotation::Deg0:
        break;
    }
  }

  double cx_, cy_;
  render::TRotation rotation_;
  render::TBox frame_;
};

}  // namespace

void AppendZintBarCodeOps(const TppCustomBarCode& bar_code, std::string_view data,
                          const render::TBox& box, std::vector<render::TDrawOp>& ops) {
  const std::string& type_name = BarCodeTypeNames()[static_cast<size_t>(bar_code.BarCodeType())];
  auto fail = [&](const std::string& why) {
    throw EInvalidOperation(Format(
        N_("Barcode %s (%s) cannot encode %s: %s; give it data its type takes, or another type"),
        bar_code.Name().c_str(), type_name.c_str(), QuotedData(data).c_str(), why.c_str()));
  };
  std::string utf8;
  try {
    utf8 = GbkToUtf8(data);
  } catch (const EConvertError& e) {
    fail(e.Message());
  }
  if (utf8.empty()) fail("there is nothing to encode");
  std::string error;
  CheckEanLength(bar_code.BarCodeType(), utf8, error);
  if (!error.empty()) fail(error);
  TSymbolPtr symbol = Encode(bar_code, utf8, 0, error);
  if (!symbol) fail(error);
  if (box.Width <= 0 || box.Height <= 0) return;

  const render::TRotation rotation = Rotation(bar_code.Orientation());
  const TTurn turn(box, rotation);
  const render::TBox& frame = turn.Frame();
  const zint_vector* v = symbol->vector;
  double scale = frame.Width / D(v->width);  // micrometres per zint unit
  if (symbol->rows == 1) {
    // Bars as tall as makes the symbol's height the frame's; never under 5 modules (10 units).
    const double target = frame.Height / scale;
    const double bars = D(symbol->height) * 2 + (target - D(v->height));
    const float height = static_cast<float>(std::max(bars, 10.0) / 2);
    if (std::fabs(height - symbol->height) > 0.01f) {
      symbol = Encode(bar_code, utf8, height, error);
      if (!symbol) fail(error);
      v = symbol->vector;
    }
  }
  scale = std::min(frame.Width / D(v->width), frame.Height / D(v->height));
  const double left = frame.Left + (frame.Width - D(v->width) * scale) / 2;
  const double top = frame.Top + (frame.Height - D(v->height) * scale) / 2;

  if (!bar_code.Transparent()) ops.emplace_back(render::TRectOp{box, bar_code.Color(), clNone, 0});
  for (const zint_vector_rect* r = v->rectangles; r != nullptr; r = r->next) {
    // Edges rounded each on its own, so that touching bars share their edge exactly.
    const TColor color = r->colour == 8 ? bar_code.Color() : bar_code.BarColor();  // 8: white
    ops.emplace_back(render::TRectOp{
        turn.Box(left + D(r->x) * scale, top + D(r->y) * scale,
                 left + (D(r->x) + D(r->width)) * scale, top + (D(r->y) + D(r->height)) * scale),
        color, clNone, 0});
  }
  for (const zint_vector_circle* c = v->circles; c != nullptr; c = c->next) {
    const double d = D(c->diameter) * scale;
    const double x = left + D(c->x) * scale, y = top + D(c->y) * scale;
    render::TShapeOp& op = std::get<render::TShapeOp>(ops.emplace_back(render::TShapeOp{}));
    op.Kind = render::TShapeKind::Ellipse;
    op.Box = turn.Box(x - d / 2, y - d / 2, x + d / 2, y + d / 2);
    op.Fill = c->colour != 0 ? bar_code.Color() : bar_code.BarColor();
    op.Pen = clNone;
  }
  for (const zint_vector_string* s = v->strings; s != nullptr; s = s->next) {
    render::TTextOp& op = std::get<render::TTextOp>(ops.emplace_back(render::TTextOp{}));
    const double size = D(s->fsize) * scale;  // micrometres
    op.Font.Name = "Arial";
    op.Font.Size = std::max(1, static_cast<int>(std::lround(size * 72 / 25400)));
    op.Font.Color = bar_code.BarColor();
    op.Text.assign(reinterpret_cast<const char*>(s->text));
    op.Rotation = rotation;
    // libzint gives the baseline; the box's top is one ascent (about 0.8 of the size) above.
    const double width = std::max(D(s->width), D(v->width)) * scale;
    const double x = left + D(s->x) * scale;
    const double text_top = top + D(s->y) * scale - size * 0.8;
    double text_left = x - width / 2;
    switch (s->halign) {
      case 1:
        op.Align = render::THAlign::Left;
        text_left = x;
        break;
      case 2:
        op.Align = render::THAlign::Right;
        text_left = x - width;
        break;
      default:
        op.Align = render::THAlign::Center;
        break;
    }
    op.Box = turn.Box(text_left, text_top, text_left + width, text_top + size * 1.25);
  }
}

}  // namespace zorv
