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

// A length or coordinate of the page model, in micrometres (up to some 2.1 km either way).
using TMicrons = std::int32_t;

// A rectangle on the page: its top-left corner from the paper's, and its size. A box of no
// width or height holds nothing.
struct ZORV_API TBox {
  TMicrons Left = 0;    // from the paper's left edge
  TMicrons Top = 0;     // from the paper's top edge, downwards
  TMicrons Width = 0;   // rightwards from Left
  TMicrons Height = 0;  // downwards from Top
};

// A font as drawn: a value copy of what a TFont describes. Name is UTF-8, mapped to an installed
// family by ResolveFontFamily (render/font_map.h). Sizes are drawn clamped to 1..1000 points.
struct ZORV_API TFontSpec {
  // The face as the report names it (UTF-8), the size in points, the style (bold, italic,
  // underline, strike-out; none by default) and the glyphs' colour (clNone draws no text).
  std::string Name = "Arial";
  int Size = 10;
  TFontStyles Style;
  TColor Color = clBlack;
  // Copies Color, Name, Size and Style; converts the GBK name to UTF-8 (EConvertError naming
  // the offset of a byte sequence that is not GBK).
  static TFontSpec From(const TFont& font);
  // Member by member.
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// Where each line of a text sits across its box.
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
  TBox Box;                              // where the text is drawn, and clipped
  std::string Text;                      // UTF-8
  TFontSpec Font;                        // the font and the text's colour
  THAlign Align = THAlign::Left;         // each line in the box; wider, Right shows the text's end
  bool WordWrap = false;                 // also wrap at the width of LayoutBox; off by default
  TColor Background = clNone;            // fills the whole box; clNone: transparent
  TRotation Rotation = TRotation::Deg0;  // clockwise; Deg0 by default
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
  // The two ends (X1, Y1) and (X2, Y2), and the pen: its width (0.25 mm by default), its
  // colour (clNone draws nothing) and its style (solid by default).
  TMicrons X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TMicrons Weight = 250;
  TColor Color = clBlack;
  TLineStyle Style = TLineStyle::Solid;
};

// A filled and/or framed rectangle; the frame's pen is centred on the box's edges.
struct ZORV_API TRectOp {
  TBox Box;               // the rectangle
  TColor Fill = clNone;   // the inside's colour; clNone: not filled
  TColor Pen = clNone;    // the frame's colour; clNone: no frame
  TMicrons Weight = 250;  // the frame's pen width; 0.25 mm by default
};

// The outline of a TShapeOp.
enum class TShapeKind { Rectangle, RoundRect, Ellipse };

// A filled and/or outlined shape inscribed in Box: a rectangle, one with corners rounded to
// Radius, or an ellipse. The pen is centred on the outline, as TRectOp's.
struct ZORV_API TShapeOp {
  TShapeKind Kind = TShapeKind::Rectangle;  // the outline; a rectangle by default
  TBox Box;                                 // the shape is inscribed in it
  TColor Fill = clNone;                     // the inside's colour; clNone: not filled
  TColor Pen = clBlack;                     // the outline's colour; clNone: no outline
  TMicrons Weight = 250;                    // the outline's pen width; 0.25 mm by default
  TLineStyle Style = TLineStyle::Solid;     // how the outline is stroked
  TMicrons Radius = 0;                      // RoundRect: the corners' radius
};

// A path of straight and circular pieces, filled (non-zero winding) and/or stroked: what a
// chart's bars, areas, polylines and pie slices are drawn with. Each step:
// - Move starts a new piece at (X, Y); Line draws to (X, Y);
// - Arc draws a line from the current point (if any) to the arc's start, then the arc of
//   circle centred at (X, Y) with Radius, clockwise on the page from angle From to angle To
//   (degrees; 0 points right, 90 down); To below From is taken a full turn on;
// - Close closes the current piece.
enum class TPathVerb : std::uint8_t { Move, Line, Arc, Close };
// One step of a TPathOp (see TPathVerb).
struct ZORV_API TPathStep {
  // The verb and what it reads: the point (X, Y) of Move and Line, or for Arc the circle's
  // centre (X, Y), its Radius and the angles From and To (degrees clockwise from pointing
  // right); Close reads none. Steps compare member by member.
  TPathVerb Verb = TPathVerb::Move;
  TMicrons X = 0, Y = 0;
  TMicrons Radius = 0;
  double From = 0, To = 0;
  friend bool operator==(const TPathStep&, const TPathStep&) = default;
};
// A path (see TPathVerb), filled and/or stroked.
struct ZORV_API TPathOp {
  std::vector<TPathStep> Steps;          // in drawing order
  TColor Fill = clNone;                  // the inside's colour (non-zero winding); clNone: none
  TColor Pen = clNone;                   // the stroke's colour; clNone: not stroked
  TMicrons Weight = 250;                 // the stroke's pen width; 0.25 mm by default
  TLineStyle Style = TLineStyle::Solid;  // how it is stroked
};

// The smallest box holding every point a path's steps name (an arc by its whole circle's
// extremes that it passes), micrometres; an empty path gives an empty box at 0, 0.
ZORV_API TBox PathBounds(const TPathOp& op);

// The encodings a TImageData holds.
enum class TImageFormat { Png, Jpeg };
// An encoded picture as a template or a database holds it, with what its header says. Made
// by ReadImageData (render/image_data.h); shared, never changed once made, so that a logo on
// every page is one picture.
struct ZORV_API TImageData {
  TImageFormat Format = TImageFormat::Png;  // the encoding of Bytes
  std::string Bytes;  // the file as it is: a PDF takes a JPEG's bytes unchanged
  // The picture's size in pixels, and its pixels per inch across and down (DpiX, DpiY), as
  // the header gives them; 96 dpi when it gives no density.
  int PixelWidth = 0;
  int PixelHeight = 0;
  double DpiX = 96, DpiY = 96;
};

// A picture scaled to fill Box, drawn only inside Clip (the component's box).
struct ZORV_API TImageOp {
  TBox Box;                                 // the picture is scaled to fill it
  TBox Clip;                                // nothing is drawn outside it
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

// One page: its paper and what is drawn on it, in order (later operations over earlier ones).
// A4 portrait by default.
struct ZORV_API TPage {
  TMicrons Width = 210000;   // paper size, orientation applied
  TMicrons Height = 297000;  // paper size, orientation applied
  int PageNo = 1;  // the sheet's number in the document, from 1 (not the number it prints)
  std::vector<TDrawOp> Ops;  // drawn first to last
};

}  // namespace zorv::render
