// SPDX-License-Identifier: Apache-2.0

#include "render/text_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/pdf_writer.h"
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

// n letters and digits: no break point between any two of them.
std::string Unbroken(size_t n) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (size_t i = 0; i < n; ++i) text += kDigits[(i * 7 + i / 62) % 62];
  return text;
}

// A long run without a break point wraps by characters: every character is on a line, in
// order; each line fits the width and one ending inside the run is filled to within a
// character or two (pango keeps room for a hyphen it may draw), also where the run is cut into
// pieces for layout, and never between a character and its accent. Drawn, no character is
// lost.
TEST(TextMetricsTest, ALongRunWithoutABreakPointWrapsByCharactersLosingNothing) {
  std::string accents;
  for (int i = 0; i < 600; ++i)
    accents +=
        "e\xCC\x81"
        "a";  // e + combining acute, a
  std::string chinese;
  for (int i = 0; i < 700; ++i) chinese += i % 2 == 0 ? "\xE6\x95\xB0" : "\xE6\x8D\xAE";  // 数据
  struct TCase {
    const char* What;
    std::string Text;
    TFontSpec Font;
  };
  const TCase cases[] = {
      {"letters and digits", Unbroken(20000), Font("Arial")},
      {"after words and before them", "Memo: " + Unbroken(5000) + " the end", Font("Arial")},
      {"accented letters", accents, Font("Arial")},
      {"Chinese", chinese, Font("宋体")},
  };
  const TMicrons width = 120 * kMm;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TWrappedLines wrap = WrapText(c.Font, c.Text, width);
    ASSERT_FALSE(wrap.Starts.empty());
    EXPECT_EQ(wrap.Starts.front(), 0u);
    EXPECT_GT(wrap.Starts.size(), 5u);
    for (size_t i = 0; i < wrap.Starts.size(); ++i) {
      const size_t from = wrap.Starts[i];
      const size_t to = i + 1 < wrap.Starts.size() ? wrap.Starts[i + 1] : c.Text.size();
      ASSERT_LT(from, to);
      std::string line = c.Text.substr(from, to - from);
      ASSERT_NE(static_cast<unsigned char>(c.Text[to < c.Text.size() ? to : 0]) & 0xC0, 0x80u);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      EXPECT_LE(MeasureText(c.Font, line).Width, width) << i;
      // Broken inside the run: the next two characters would not have fitted.
      if (to < c.Text.size() && c.Text[to - 1] != ' ' && c.Text[to] != ' ' && i > 0) {
        // An accent stays with its letter: the line never ends just before one.
        EXPECT_NE(c.Text.substr(to, 2), "\xCC\x81") << i;
        size_t next = to;
        for (int chars = 0; chars < 2 && next < c.Text.size(); ++chars) {
          ++next;
          while (next < c.Text.size() &&
                 ((static_cast<unsigned char>(c.Text[next]) & 0xC0) == 0x80 ||
                  c.Text.compare(next, 2, "\xCC\x81") == 0)) {
            ++next;  // the rest of a character, or an accent on it
          }
        }
        EXPECT_GT(MeasureText(c.Font, c.Text.substr(from, next - from)).Width, width) << i;
      }
    }
  }
  // Drawn in a page-high box: pdftotext reads every character back, in order, lines apart.
  TTempDir dir;
  const std::string run = Unbroken(3000);
  TPage page = A4();
  page.Ops.emplace_back(
      Text({15 * kMm, 15 * kMm, width, 267 * kMm}, run, Font("Arial"), THAlign::Left, true));
  const std::string pdf = dir / "run.pdf";
  TPdfWriter writer(pdf);
  writer.AddPage(page);
  writer.Finish();
  std::string read = RunTool("pdftotext " + Quote(pdf) + " -");
  const size_t lines = static_cast<size_t>(std::count(read.begin(), read.end(), '\n'));
  std::erase_if(read, [](char ch) { return ch == '\n' || ch == '\f'; });
  EXPECT_EQ(read, run);
  EXPECT_GE(lines, WrapText(Font("Arial"), run, width).Starts.size());
}

}  // namespace
}  // namespace zorv::render
