// SPDX-License-Identifier: Apache-2.0
// What a page looks like drawn: pixels of the page rendered in memory and of the PDF rendered
// by poppler, checked inside and outside the boxes.
#include <gtest/gtest.h>

#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "render/text_metrics.h"
#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

constexpr int kDpi = 150;

struct TInk {  // the bounding box of dark pixels in a region, in pixels; Empty when none
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  bool Empty() const { return Right < 0; }
};

template <class Image, class IsInk>
TInk FindInk(const Image& image, int x0, int y0, int x1, int y1, IsInk is_ink) {
  TInk ink;
  for (int y = std::max(0, y0); y < std::min(image.Height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.Width, x1); ++x) {
      if (!is_ink(image, x, y)) continue;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
    }
  }
  return ink;
}

bool DarkRgb(const TRasterImage& image, int x, int y) {
  std::uint32_t p = image.Pixel(x, y);
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 160;
}
bool DarkGray(const TGrayImage& image, int x, int y) { return image.At(x, y) < 160; }

TInk InkIn(const TRasterImage& image, TBox box, int margin = 0) {
  return FindInk(image, Px(box.Left, kDpi) - margin, Px(box.Top, kDpi) - margin,
                 Px(box.Left + box.Width, kDpi) + margin, Px(box.Top + box.Height, kDpi) + margin,
                 DarkRgb);
}

// The long text's box and the regions beside it, as a page and as the PDF prints it.
TEST(PagePainterTest, LongTextIsClippedToItsBox) {
  const TBox box{30 * kMm, 30 * kMm, 25 * kMm, 5 * kMm};
  const TBox wrapped{30 * kMm, 60 * kMm, 25 * kMm, 12 * kMm};
  TPage page = A4();
  const std::string text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
  page.Ops.push_back(Text(box, text, Font("Arial", 14)));
  page.Ops.push_back(
      Text({30 * kMm, 45 * kMm, 25 * kMm, 5 * kMm}, text, Font("Arial", 14), THAlign::Right));
  // Wrapped into more lines than the box holds: the lines below the box are cut off.
  page.Ops.push_back(Text(wrapped, "WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW",
                          Font("Arial", 14), THAlign::Left, true));

  TTempDir dir;
  TPdfWriter writer(dir / "clip.pdf");
  writer.AddPage(page);
  writer.Finish();
  const TRasterImage mine = RenderPageToImage(page, kDpi);
  const TGrayImage printed = RasterisePdfPage(dir / "clip.pdf", 1, kDpi, dir / "clip");
  ASSERT_EQ(printed.Width, mine.Width);

  for (int rows : {30, 45, 60}) {
    SCOPED_TRACE(rows);
    const TBox b{30 * kMm, rows * kMm, 25 * kMm, (rows == 60 ? 12 : 5) * kMm};
    const int left = Px(b.Left, kDpi), top = Px(b.Top, kDpi);
    const int right = Px(b.Left + b.Width, kDpi), bottom = Px(b.Top + b.Height, kDpi);
    // Ink inside the box, reaching both of its sides (one line of Ws cut off at each) ...
    TInk inside = FindInk(mine, left, top, right + 1, bottom + 1, DarkRgb);
    ASSERT_FALSE(inside.Empty());
    EXPECT_LE(inside.Left, left + 2);
    if (rows != 60) {
      EXPECT_GE(inside.Right, right - 2);
    }
    // ... and none beside it or below it, in memory or in print (a pixel of antialiasing aside).
    EXPECT_TRUE(FindInk(mine, right + 2, top - 10, right + 400, bottom + 10, DarkRgb).Empty());
    EXPECT_TRUE(FindInk(mine, left - 400, top - 10, left - 1, bottom + 10, DarkRgb).Empty());
    EXPECT_TRUE(FindInk(mine, left - 10, bottom + 2, right + 10, bottom + 40, DarkRgb).Empty());
    EXPECT_FALSE(FindInk(printed, left, top, right + 1, bottom + 1, DarkGray).Empty());
    EXPECT_TRUE(FindInk(printed, right + 2, top - 10, right + 400, bottom + 10, DarkGray).Empty());
    EXPECT_TRUE(FindInk(printed, left - 400, top - 10, left - 1, bottom + 10, DarkGray).Empty());
    EXPECT_TRUE(FindInk(printed, left - 10, bottom + 2, right + 10, bottom + 40, DarkGray).Empty());
  }
}

TEST(PagePainterTest, AlignsTextInItsBoxAndWrapsWithinItsWidth) {
  TPage page = A4();
  const TFontSpec font = Font("Arial", 12);
  const TMicrons text_width = MeasureText(font, "Total").Width;
  struct Case {
    THAlign align;
    bool wrap;
  };
  const Case cases[] = {{THAlign::Left, false}, {THAlign::Center, false}, {THAlign::Right, false},
                        {THAlign::Left, true},  {THAlign::Center, true},  {THAlign::Right, true}};
  for (int i = 0; i < 6; ++i) {
    page.Ops.push_back(Text({40 * kMm, (20 + 10 * i) * kMm, 80 * kMm, 8 * kMm}, "Total", font,
                            cases[i].align, cases[i].wrap));
  }
  const TRasterImage image = RenderPageToImage(page, kDpi);
  const int box_left = Px(40 * kMm, kDpi), box_right = Px(120 * kMm, kDpi);
  const int width = Px(text_width, kDpi);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    TInk ink = InkIn(image, {40 * kMm, (20 + 10 * i) * kMm, 80 * kMm, 8 * kMm});
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.Right - ink.Left, width, 4);  // the measured width is the drawn width
    switch (cases[i].align) {
      case THAlign::Left:
        EXPECT_NEAR(ink.Left, box_left, 3);
        break;
      case THAlign::Center:
        EXPECT_NEAR((ink.Left + ink.Right) / 2, (box_left + box_right) / 2, 3);
        break;
      case THAlign::Right:
        EXPECT_NEAR(ink.Right, box_right, 3);
        break;
    }
  }

  // A paragraph wrapped into a narrow box: several lines, every one inside the box, each line
  // ending at the right edge when right-aligned.
  TPage para = A4();
  const TBox box{50 * kMm, 50 * kMm, 35 * kMm, 60 * kMm};
  para.Ops.push_back(Text(box, "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda",
                          font, THAlign::Right, true));
  const TRasterImage wrapped = RenderPageToImage(para, kDpi);
  TInk all = InkIn(wrapped, box, 200);
  const TTextExtent extent = MeasureWrappedText(font,
                                                "alpha beta gamma delta epsilon zeta eta "
                                                "theta iota kappa lambda",
                                                box.Width);
  ASSERT_FALSE(all.Empty());
  EXPECT_GE(all.Left, Px(box.Left, kDpi));
  EXPECT_LE(all.Right, Px(box.Left + box.Width, kDpi) + 1);
  EXPECT_NEAR(all.Bottom - Px(box.Top, kDpi), Px(extent.Height, kDpi), Px(3 * kMm, kDpi));
  EXPECT_GT(extent.Height, 3 * MeasureText(font, "alpha").Height);
  int lines_ending_right = 0;
  const int line_px = Px(MeasureText(font, "alpha").Height, kDpi);
  for (int y = Px(box.Top, kDpi); y + line_px <= Px(box.Top + extent.Height, kDpi) + 1;
       y += line_px) {
    TInk line = FindInk(wrapped, Px(box.Left, kDpi), y, Px(box.Left + box.Width, kDpi) + 2,
                        y + line_px, DarkRgb);
    if (!line.Empty() && line.Right >= Px(box.Left + box.Width, kDpi) - 3) ++lines_ending_right;
  }
  EXPECT_GE(lines_ending_right, 3);
}

// An AutoSize label gets a box of its measured size: the text must draw in it as in a box with
// room to spare, nothing cut.
TEST(PagePainterTest, BoxOfTheMeasuredSizeHoldsTheText) {
  for (const char* text : {"Total 1234.50", "销售报表 Sales", "Wrapped over\ntwo lines"}) {
    SCOPED_TRACE(text);
    const TFontSpec font = Font("宋体", 11, {TFontStyle::fsBold});
    const TTextExtent extent = MeasureText(font, text);
    TPage page = A4();
    page.Ops.push_back(Text({20 * kMm, 20 * kMm, extent.Width, extent.Height}, text, font));
    // Three inches lower: whole pixels at 300 dpi, so antialiasing falls alike.
    page.Ops.push_back(Text({20 * kMm, 20 * kMm + 76200, 150 * kMm, 50 * kMm}, text, font));
    const TRasterImage image = RenderPageToImage(page, 300);
    const int dy = 900;
    int differing = 0;
    for (int y = Px(15 * kMm, 300); y < Px(20 * kMm + extent.Height, 300) + 20; ++y) {
      for (int x = Px(15 * kMm, 300); x < Px(20 * kMm + extent.Width, 300) + 20; ++x) {
        differing += image.Pixel(x, y) != image.Pixel(x, y + dy);
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// Cells of one row share a baseline whether or not their text falls back to a CJK font.
TEST(PagePainterTest, ChineseInALatinFaceKeepsTheBaseline) {
  TPage page = A4();
  const TFontSpec font = Font("Arial", 14);
  page.Ops.push_back(Text({20 * kMm, 20 * kMm, 40 * kMm, 10 * kMm}, "H", font));
  page.Ops.push_back(Text({70 * kMm, 20 * kMm, 40 * kMm, 10 * kMm}, "H 中文", font));
  page.Ops.push_back(Text({120 * kMm, 20 * kMm, 40 * kMm, 10 * kMm}, "H", Font("宋体", 14)));
  const TRasterImage image = RenderPageToImage(page, kDpi);
  const int h_width = Px(MeasureText(font, "H").Width, kDpi);
  TInk alone = FindInk(image, Px(20 * kMm, kDpi), 0, Px(20 * kMm, kDpi) + h_width, 1000, DarkRgb);
  TInk mixed = FindInk(image, Px(70 * kMm, kDpi), 0, Px(70 * kMm, kDpi) + h_width, 1000, DarkRgb);
  TInk cjk = FindInk(image, Px(120 * kMm, kDpi), 0, Px(120 * kMm, kDpi) + h_width, 1000, DarkRgb);
  ASSERT_FALSE(alone.Empty());
  EXPECT_EQ(mixed.Top, alone.Top);
  EXPECT_EQ(mixed.Bottom, alone.Bottom);
  EXPECT_GT(cjk.Bottom, alone.Bottom);  // a CJK face's own, taller, ascent
}

TEST(PagePainterTest, ColoursAreInBlueGreenRedOrder) {
  TPage page = A4();
  page.Ops.push_back(TRectOp{{10 * kMm, 10 * kMm, 20 * kMm, 20 * kMm}, clRed, clNone, 0});
  page.Ops.push_back(TRectOp{{40 * kMm, 10 * kMm, 20 * kMm, 20 * kMm}, clBlue, clGreen, 2000});
  page.Ops.push_back(TLineOp{10 * kMm, 50 * kMm, 100 * kMm, 50 * kMm, 1000, clNavy});
  TTextOp background = Text({10 * kMm, 60 * kMm, 50 * kMm, 10 * kMm}, "", Font("Arial"));
  background.Background = 0x00FFFF;  // yellow: red and green
  page.Ops.push_back(background);
  page.Ops.push_back(
      Text({10 * kMm, 80 * kMm, 50 * kMm, 20 * kMm}, "██", Font("Arial", 40, {}, clMaroon)));
  const TRasterImage image = RenderPageToImage(page, kDpi);
  auto at = [&](TMicrons x, TMicrons y) { return image.Pixel(Px(x, kDpi), Px(y, kDpi)); };
  EXPECT_EQ(at(20 * kMm, 20 * kMm), 0xFF0000u);    // clRed
  EXPECT_EQ(at(50 * kMm, 20 * kMm), 0x0000FFu);    // clBlue
  EXPECT_EQ(at(40 * kMm, 20 * kMm), 0x008000u);    // its clGreen frame, 2 mm wide
  EXPECT_EQ(at(50 * kMm, 50 * kMm), 0x000080u);    // clNavy line
  EXPECT_EQ(at(30 * kMm, 65 * kMm), 0xFFFF00u);    // yellow background
  EXPECT_EQ(at(15 * kMm, 90 * kMm), 0x800000u);    // clMaroon text
  EXPECT_EQ(at(150 * kMm, 150 * kMm), 0xFFFFFFu);  // paper
}

// A fill in the paper's white is left out where it cannot show: a framed row of opaque white
// cells looks, pixel for pixel, as the same row with transparent cells, printed and drawn; where
// white covers ink drawn before it, it still covers it.
TEST(PagePainterTest, WhiteFillsShowOnlyOverInk) {
  auto row = [](TColor background) {
    TPage page = A4();
    for (int c = 0; c < 4; ++c) {
      const TMicrons left = (20 + 30 * c) * kMm;
      TTextOp cell = Text({left, 21 * kMm, 30 * kMm, 4 * kMm}, c == 3 ? "4" : "Customer 00042 客户",
                          Font("Arial", 9), c == 3 ? THAlign::Right : THAlign::Left);
      cell.Background = background;
      page.Ops.push_back(cell);
      page.Ops.push_back(TLineOp{left, 20 * kMm, left, 30 * kMm, 265});
    }
    page.Ops.push_back(TLineOp{140 * kMm, 20 * kMm, 140 * kMm, 30 * kMm, 265});
    page.Ops.push_back(TLineOp{20 * kMm, 30 * kMm, 140 * kMm, 30 * kMm, 265});
    return page;
  };
  TTempDir dir;
  std::vector<TGrayImage> printed;
  std::vector<TRasterImage> drawn;
  for (TColor background : {clNone, clWhite}) {
    const TPage page = row(background);
    const std::string pdf = dir / ("row" + std::to_string(printed.size()) + ".pdf");
    TPdfWriter writer(pdf);
    writer.AddPage(page);
    writer.Finish();
    printed.push_back(RasterisePdfPage(pdf, 1, kDpi, pdf + "-page"));
    drawn.push_back(RenderPageToImage(page, kDpi));
  }
  EXPECT_FALSE(FindInk(drawn[1], 0, 0, drawn[1].Width, drawn[1].Height, DarkRgb).Empty());
  EXPECT_TRUE(printed[0].Pixels == printed[1].Pixels);
  EXPECT_TRUE(drawn[0].Pixels == drawn[1].Pixels);

  // A line under a white text box, a red box under a white one, a line a white box ends on.
  TPage page = A4();
  page.Ops.push_back(TLineOp{20 * kMm, 50 * kMm, 120 * kMm, 50 * kMm, 1000});
  TTextOp over_line = Text({60 * kMm, 45 * kMm, 20 * kMm, 10 * kMm}, "");
  over_line.Background = clWhite;
  page.Ops.push_back(over_line);
  page.Ops.push_back(TRectOp{{20 * kMm, 70 * kMm, 30 * kMm, 10 * kMm}, clRed, clNone, 0});
  page.Ops.push_back(TRectOp{{25 * kMm, 72 * kMm, 10 * kMm, 6 * kMm}, clWhite, clNone, 0});
  page.Ops.push_back(TLineOp{20 * kMm, 100 * kMm, 120 * kMm, 100 * kMm, 1000});
  page.Ops.push_back(TRectOp{{60 * kMm, 90 * kMm, 20 * kMm, 10 * kMm}, clWhite, clNone, 0});
  TPdfWriter writer(dir / "cover.pdf");
  writer.AddPage(page);
  writer.Finish();
  const TGrayImage gray = RasterisePdfPage(dir / "cover.pdf", 1, kDpi, dir / "cover");
  const TRasterImage image = RenderPageToImage(page, kDpi);
  auto px = [](TMicrons microns) { return Px(microns, kDpi); };
  EXPECT_EQ(image.Pixel(px(70 * kMm), px(50 * kMm)), 0xFFFFFFu);
  EXPECT_EQ(gray.At(px(70 * kMm), px(50 * kMm)), 255);
  EXPECT_EQ(image.Pixel(px(40 * kMm), px(50 * kMm)), 0x000000u);
  EXPECT_EQ(image.Pixel(px(30 * kMm), px(75 * kMm)), 0xFFFFFFu);
  EXPECT_EQ(gray.At(px(30 * kMm), px(75 * kMm)), 255);
  EXPECT_EQ(image.Pixel(px(22 * kMm), px(75 * kMm)), 0xFF0000u);
  // The upper half of the line lies under the box: only the lower half is left.
  const TInk half = InkIn(image, {70 * kMm, 98 * kMm, 1 * kMm, 4 * kMm});
  ASSERT_FALSE(half.Empty());
  EXPECT_GE(half.Top, px(100 * kMm) - 1);
  EXPECT_GE(half.Bottom, px(100 * kMm + 500) - 1);
}

// Lines wait to be stroked together while texts clear of them are drawn, but never change
// places with what they overlap: a box drawn after a line covers it, a line drawn after a box
// crosses it, printed and drawn.
TEST(PagePainterTest, LinesKeepTheirOrderWithTextsTheyOverlap) {
  TPage page = A4();
  page.Ops.push_back(TLineOp{20 * kMm, 20 * kMm, 120 * kMm, 20 * kMm, 1000});
  page.Ops.push_back(Text({100 * kMm, 40 * kMm, 20 * kMm, 5 * kMm}, "clear of the lines"));
  TTextOp over = Text({60 * kMm, 15 * kMm, 20 * kMm, 10 * kMm}, "");
  over.Background = 0x00FFFF;  // yellow, over the first line
  page.Ops.push_back(over);
  page.Ops.push_back(TLineOp{20 * kMm, 60 * kMm, 120 * kMm, 60 * kMm, 1000});
  TTextOp under = Text({60 * kMm, 55 * kMm, 20 * kMm, 10 * kMm}, "");
  under.Background = 0x00FFFF;  // and the second line drawn over it
  page.Ops.push_back(under);
  page.Ops.push_back(TLineOp{20 * kMm, 60 * kMm, 120 * kMm, 60 * kMm, 1000});
  TTempDir dir;
  TPdfWriter writer(dir / "order.pdf");
  writer.AddPage(page);
  writer.Finish();
  const TGrayImage gray = RasterisePdfPage(dir / "order.pdf", 1, kDpi, dir / "order");
  const TRasterImage image = RenderPageToImage(page, kDpi);
  auto px = [](TMicrons microns) { return Px(microns, kDpi); };
  EXPECT_EQ(image.Pixel(px(70 * kMm), px(20 * kMm)), 0xFFFF00u);
  EXPECT_GT(gray.At(px(70 * kMm), px(20 * kMm)), 160);
  EXPECT_EQ(image.Pixel(px(40 * kMm), px(20 * kMm)), 0x000000u);
  EXPECT_EQ(image.Pixel(px(70 * kMm), px(60 * kMm)), 0x000000u);
  EXPECT_LT(gray.At(px(70 * kMm), px(60 * kMm)), 60);
  EXPECT_EQ(image.Pixel(px(70 * kMm), px(57 * kMm)), 0xFFFF00u);
}

TEST(PagePainterTest, UnderlineAndStrikeOutDrawTheirLines) {
  TPage page = A4();
  const TFontStyle styles[] = {TFontStyle::fsBold, TFontStyle::fsUnderline,
                               TFontStyle::fsStrikeOut};
  for (int i = 0; i < 3; ++i) {
    page.Ops.push_back(Text({20 * kMm, (20 + 15 * i) * kMm, 100 * kMm, 12 * kMm}, "x    x    x",
                            Font("Arial", 20, {styles[i]})));
  }
  const TRasterImage image = RenderPageToImage(page, kDpi);
  TInk ink[3];
  int longest_run[3] = {};
  for (int i = 0; i < 3; ++i) {
    ink[i] = InkIn(image, {20 * kMm, (20 + 15 * i) * kMm, 100 * kMm, 12 * kMm});
    ASSERT_FALSE(ink[i].Empty());
    for (int y = ink[i].Top; y <= ink[i].Bottom; ++y) {
      int run = 0;
      for (int x = ink[i].Left; x <= ink[i].Right; ++x) {
        run = DarkRgb(image, x, y) ? run + 1 : 0;
        longest_run[i] = std::max(longest_run[i], run);
      }
    }
  }
  const int span = ink[0].Right - ink[0].Left;
  const int base = ink[0].Bottom - Px(20 * kMm, kDpi);
  EXPECT_LT(longest_run[0], span / 4);  // bold letters alone leave gaps
  EXPECT_GT(longest_run[1], span * 9 / 10);
  EXPECT_GT(longest_run[2], span * 9 / 10);
  EXPECT_GT(ink[1].Bottom - Px(35 * kMm, kDpi), base);  // the underline is below the letters
  EXPECT_EQ(ink[2].Bottom - Px(50 * kMm, kDpi), base);  // the strike-out is within them
}

TEST(PagePainterTest, DegenerateOperationsDrawNothingAndDoNotFail) {
  TPage page = A4();
  page.Ops.push_back(Text({10 * kMm, 10 * kMm, 0, 10 * kMm}, "no width"));
  page.Ops.push_back(Text({10 * kMm, 10 * kMm, 10 * kMm, -5}, "negative height"));
  page.Ops.push_back(Text({10 * kMm, 10 * kMm, 50 * kMm, 10 * kMm}, "bad \xff\xfe utf-8"));
  page.Ops.push_back(
      Text({10 * kMm, 30 * kMm, 50 * kMm, 10 * kMm}, "huge", Font("Arial", 1 << 30)));
  page.Ops.push_back(Text({10 * kMm, 40 * kMm, 50 * kMm, 10 * kMm}, "none", Font("Arial", -3)));
  page.Ops.push_back(
      Text({10 * kMm, 50 * kMm, 50 * kMm, 10 * kMm}, "clNone", Font("Arial", 10, {}, clNone)));
  page.Ops.push_back(TRectOp{{10 * kMm, 10 * kMm, -1, 10}, clRed, clRed, 100});
  page.Ops.push_back(TLineOp{-1000000, 200 * kMm, 2000000000, 200 * kMm, 0, clBlack});
  // Boxes and texts far beyond any page: positions must not overflow.
  std::string long_text;
  while (long_text.size() < 100000) long_text += "word 中文 ";
  TTextOp huge =
      Text({0, 0, 2147483647, 2147483647}, long_text, Font("Arial"), THAlign::Right, false);
  TPage big = A4();
  big.Ops.push_back(huge);
  huge.WordWrap = true;
  huge.Align = THAlign::Left;
  big.Ops.push_back(huge);
  big.Ops.push_back(
      Text({100 * kMm, 100 * kMm, 1, 1}, long_text, Font("Arial"), THAlign::Left, true));
  TWarnings warnings;
  EXPECT_GT(MeasureWrappedText(Font("Arial"), long_text, 50 * kMm).Height, 1000 * kMm);
  // The right-aligned line ends far off the page; the wrapped one starts at its top left.
  EXPECT_FALSE(FindInk(RenderPageToImage(big, 72), 0, 0, 100, 100, DarkRgb).Empty());
  const TRasterImage image = RenderPageToImage(page, 30);
  EXPECT_GT(image.Width, 0);
  // The clNone text left the paper white where it would be.
  EXPECT_TRUE(FindInk(image, Px(10 * kMm, 30), Px(50 * kMm, 30), Px(60 * kMm, 30), Px(52 * kMm, 30),
                      DarkRgb)
                  .Empty());
}

}  // namespace
}  // namespace zorv::render
