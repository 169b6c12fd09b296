// SPDX-License-Identifier: Apache-2.0

#include "render/text_metrics.h"

#include <gtest/gtest.h>

#include "render/units.h"
#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

TEST(TextMetricsTest, WidthGrowsWithTextAndScalesWithSize) {
  const TFontSpec arial = Font("Arial");
  TTextExtent empty = MeasureText(arial, "");
  TTextExtent one = MeasureText(arial, "Amount");
  TTextExtent two = MeasureText(arial, "Amount Amount");
  EXPECT_EQ(empty.Width, 0);
  EXPECT_GT(empty.Height, 0);  // an empty label still has a line's height
  EXPECT_GT(one.Width, 0);
  EXPECT_GT(two.Width, 2 * one.Width);  // the blank between them
  EXPECT_EQ(one.Height, two.Height);
  // A 10 pt line of DejaVu Sans is 11.6 pt high; 4/3 of that would mean the resolution is off.
  EXPECT_NEAR(one.Height, PointsToMicrons(11.64), 50);

  // No hinting: widths scale with the size.
  TTextExtent big = MeasureText(Font("Arial", 20), "Amount Amount");
  EXPECT_NEAR(big.Width, 2.0 * two.Width, 0.005 * big.Width);

  TTextExtent bold = MeasureText(Font("Arial", 10, {TFontStyle::fsBold}), "Amount Amount");
  EXPECT_GT(bold.Width, two.Width);
}

TEST(TextMetricsTest, ChineseIsMeasuredWithACjkFont) {
  TWarnings warnings;
  // CJK faces draw every ideograph one em wide: 4 x 10 pt.
  const TMicrons latin_line = MeasureText(Font("Arial"), "Sales").Height;
  for (const char* name : {"宋体", "黑体", "Arial"}) {
    SCOPED_TRACE(name);
    TTextExtent extent = MeasureText(Font(name), "销售报表");
    EXPECT_NEAR(extent.Width, PointsToMicrons(40), 20);
    // A line is as high as its font's own lines, whatever glyphs it holds: a CJK face's are
    // taller, Chinese in a Latin face keeps the Latin face's.
    if (std::string(name) == "Arial") {
      EXPECT_EQ(extent.Height, latin_line);
    } else {
      EXPECT_GT(extent.Height, latin_line);
      EXPECT_EQ(extent.Height, MeasureText(Font(name), "Sales").Height);
    }
  }
  EXPECT_TRUE(warnings.List().empty());  // no glyph was missing
}

TEST(TextMetricsTest, WrappedTextGrowsByWholeLines) {
  const TFontSpec font = Font("Times New Roman");
  const std::string text = "one two three four five six seven eight nine ten eleven twelve";
  TTextExtent line = MeasureText(font, text);
  TTextExtent wide = MeasureWrappedText(font, text, line.Width + 1000);
  EXPECT_EQ(wide.Height, line.Height);
  EXPECT_EQ(wide.Width, line.Width);

  const TMicrons width = 30 * kMm;
  TTextExtent narrow = MeasureWrappedText(font, text, width);
  EXPECT_LE(narrow.Width, width);
  const int lines = static_cast<int>(std::lround(double(narrow.Height) / line.Height));
  EXPECT_GE(lines, 3);
  EXPECT_NEAR(narrow.Height, lines * line.Height, lines);

  // A word longer than the width breaks inside; Chinese breaks between characters.
  EXPECT_GT(MeasureWrappedText(font, std::string(80, 'W'), width).Height, line.Height);
  TTextExtent chinese = MeasureWrappedText(Font("宋体"), "一二三四五六七八九十", 10 * kMm);
  EXPECT_LE(chinese.Width, 10 * kMm);
  EXPECT_GT(chinese.Height, 2 * MeasureText(Font("宋体"), "一").Height);
  // Explicit line breaks count without wrapping.
  EXPECT_EQ(MeasureText(font, "a\nb").Height, 2 * line.Height);
}

}  // namespace
}  // namespace zorv::render
