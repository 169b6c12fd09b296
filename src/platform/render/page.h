// SPDX-License-Identifier: Apache-2.0
// The page model: what the page engine produces and the renderers draw.
//
// Units: micrometres (thousandths of a millimetre), origin at the top-left corner of the
// paper, y downwards. Text is UTF-8 here (the page engine converts platform text once when it
// lays a page out). Pages are values; a renderer consumes them one at a time.
//
// Colours are TColor (0x00BBGGRR). clNone, and any other value with a high byte that is not a
// system colour (0x80 in the high byte, drawn as a classic desktop scheme paints it), draws
// nothing. Conversions to points and pixels live in render/units.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/export.h"
#include "core/font.h"

namespace zorv::render {

using TMicrons = std::int32_t;

struct ZORV_API TBox {
  TMicrons Left = 0;
  TMicrons Top = 0;
  TMicrons Width = 0;
  TMicrons Height = 0;
};

// A font as drawn: a value copy of what a TFont describes. Name is UTF-8, mapped to an installed
// family by ResolveFontFamily (render/font_map.h). Sizes are drawn clamped to 1..1000 points.
struct ZORV_API TFontSpec {
  std::string Name = "Arial";
  int Size = 10;  // points
  TFontStyles Style;
  TColor Color = clBlack;
  // Copies Color, Name, Size and Style; converts the GBK name to UTF-8 (EConvertError naming
  // the offset of a byte sequence that is not GBK).
  static TFontSpec From(const TFont& font);
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

enum class THAlign { Left, Center, Right };

// A quarter-turn clockwise on the page.
enum class TRotation { Deg0, Deg90, Deg180, Deg270 };

// Text in a box: clipped to the box, never drawn outside it. The first line's top is the box's
// top; lines follow at the font's line height (MeasureText's Height for one line). Line breaks
// in the text always break; WordWrap also wraps at the box's width, breaking between words, or
// inside a word longer than the width, and between CJK characters. A box of no width or height
// draws nothing. Text that is not valid UTF-8 is drawn with the bad bytes replaced.
// Rotated, the text is laid out as above in the box turned about its centre (width and height
// swapped for a quarter turn) and drawn turned clockwise by Rotation, so that it fills Box.
struct ZORV_API TTextOp {
  TBox Box;
  std::string Text;  // UTF-8
  TFontSpec Font;
  THAlign Align = THAlign::Left;  // each line in the box; wider, Right shows the text's end
  bool WordWrap = false;
  TColor Background = clNone;  // fills the whole box; clNone: transparent
  TRotation Rotation = TRotation::Deg0;
};

// The box op's text is laid out in, before it is turned: Box, or for a quarter turn Box with
// width and height swapped about its centre.
inline TBox LayoutBox(const TTextOp& op) {
  if (op.Rotation != TRotation::Deg90 && op.Rotation != TRotation::Deg270) return op.Box;
  return {op.Box.Left + (op.Box.Width - op.Box.Height) / 2,
          op.Box.Top + (op.Box.Height - op.Box.Width) / 2, op.Box.Height, op.Box.Width};
}

// How a pen strokes: solid, or broken into dashes and dots whose lengths are multiples of the
// pen's width (of 0.75 pt at least, so that a hairline's pattern still shows).
enum class TLineStyle { Solid, Dash, Dot, DashDot };

// A straight line; Weight is the pen width, and under 1 um the thinnest line the output shows
// (one pixel, or a PDF hairline). A solid line has square ends; a broken one flat ends.
struct ZORV_API TLineOp {
  TMicrons X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TMicrons Weight = 250;
  TColor Color = clBlack;
  TLineStyle Style = TLineStyle::Solid;
};

// A filled and/or framed rectangle; the frame's pen is centred on the box's edges.
struct ZORV_API TRectOp {
  TBox Box;
  TColor Fill = clNone;
  TColor Pen = clNone;
  TMicrons Weight = 250;
};

enum class TShapeKind { Rectangle, RoundRect, Ellipse };

// A filled and/or outlined shape inscribed in Box: a rectangle, one with corners rounded to
// Radius, or an ellipse. The pen is centred on the outline, as TRectOp's.
struct ZORV_API TShapeOp {
  TShapeKind Kind = TShapeKind::Rectangle;
  TBox Box;
  TColor Fill = clNone;
  TColor Pen = clBlack;
  TMicrons Weight = 250;
  TLineStyle Style = TLineStyle::Solid;
  TMicrons Radius = 0;  // RoundRect: the corners' radius
};

// A path of straight and circular pieces, filled (non-zero winding) and/or stroked: what a
// chart's bars, areas, polylines and pie slices are drawn with. Each step:
// - Move starts a new piece at (X, Y); Line draws to (X, Y);
// - Arc draws a line from the current point (if any) to the arc's start, then the arc of
//   circle centred at (X, Y) with Radius, clockwise on the page from angle From to angle To
//   (degrees; 0 points right, 90 down); To below From is taken a full turn on;
// - Close closes the current piece.
enum class TPathVerb : std::uint8_t { Move, Line, Arc, Close };
struct ZORV_API TPathStep {
  TPathVerb Verb = TPathVerb::Move;
  TMicrons X = 0, Y = 0;
  TMicrons Radius = 0;      // Arc
  double From = 0, To = 0;  // Arc, degrees
  friend bool operator==(const TPathStep&, const TPathStep&) = default;
};
struct ZORV_API TPathOp {
  std::vector<TPathStep> Steps;
  TColor Fill = clNone;
  TColor Pen = clNone;
  TMicrons Weight = 250;
  TLineStyle Style = TLineStyle::Solid;
};

// The smallest box holding every point a path's steps name (an arc by its whole circle's
// extremes that it passes), micrometres; an empty path gives an empty box at 0, 0.
ZORV_API TBox PathBounds(const TPathOp& op);

// An encoded picture as a template or a database holds it, with what its header says. Made
// by ReadImageData (render/image_data.h); shared, never changed once made, so that a logo on
// every page is one picture.
enum class TImageFormat { Png, Jpeg };
struct ZORV_API TImageData {
  TImageFormat Format = TImageFormat::Png;
  std::string Bytes;  // the file as it is: a PDF takes a JPEG's bytes unchanged
  int PixelWidth = 0;
  int PixelHeight = 0;
  double DpiX = 96, DpiY = 96;  // from the file's density, else 96
};

// A picture scaled to fill Box, drawn only inside Clip (the component's box).
struct ZORV_API TImageOp {
  TBox Box;
  TBox Clip;
  std::shared_ptr<const TImageData> Image;  // null draws nothing

  // Out of line: inlined into a variant's moves, g++ 12 takes the pointer for uninitialised.
  TImageOp();
  TImageOp(TBox box, TBox clip, std::shared_ptr<const TImageData> image);
  TImageOp(const TImageOp&);
  TImageOp(TImageOp&&) noexcept;
  TImageOp& operator=(const TImageOp&);
  TImageOp& operator=(TImageOp&&) noexcept;
  ~TImageOp();
};

// Every kind of operation a page holds: whatever stores or sends pages covers these.
using TDrawOp = std::variant<TTextOp, TLineOp, TRectOp, TShapeOp, TImageOp, TPathOp>;

struct ZORV_API TPage {
  TMicrons Width = 210000;  // paper size, orientation applied
  TMicrons Height = 297000;
  int PageNo = 1;
  std::vector<TDrawOp> Ops;
};

}  // namespace zorv::render
