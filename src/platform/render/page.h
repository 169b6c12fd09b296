// The page model: what the page engine produces and the renderers draw.
//
// Units: micrometres (thousandths of a millimetre), origin at the top-left corner of the
// paper, y downwards. Text is UTF-8 here (the page engine converts platform text once when it
// lays a page out). Pages are values; a renderer consumes them one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/font.h"

namespace zorv::render {

using TMicrons = std::int32_t;

struct TBox {
  TMicrons Left = 0;
  TMicrons Top = 0;
  TMicrons Width = 0;
  TMicrons Height = 0;
};

// A font as drawn: a value copy of what a TFont describes. Name is UTF-8.
struct TFontSpec {
  std::string Name = "Arial";
  int Size = 10;  // points
  TFontStyles Style;
  TColor Color = clBlack;
  static TFontSpec From(const TFont& font);  // converts the GBK name to UTF-8
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

enum class THAlign { Left, Center, Right };

// Text in a box: clipped to the box, never drawn outside it.
struct TTextOp {
  TBox Box;
  std::string Text;  // UTF-8
  TFontSpec Font;
  THAlign Align = THAlign::Left;
  bool WordWrap = false;       // wrap inside the box's width; otherwise one line
  TColor Background = clNone;  // clNone: transparent
};

// A straight line; Weight is the pen width.
struct TLineOp {
  TMicrons X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TMicrons Weight = 250;
  TColor Color = clBlack;
};

// A filled and/or framed rectangle.
struct TRectOp {
  TBox Box;
  TColor Fill = clNone;
  TColor Pen = clNone;
  TMicrons Weight = 250;
};

using TDrawOp = std::variant<TTextOp, TLineOp, TRectOp>;

struct TPage {
  TMicrons Width = 210000;  // paper size, orientation applied
  TMicrons Height = 297000;
  int PageNo = 1;
  std::vector<TDrawOp> Ops;
};

}  // namespace zorv::render
