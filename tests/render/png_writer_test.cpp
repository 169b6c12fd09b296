// SPDX-License-Identifier: Apache-2.0

#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

// Both fields stay zero when PngSize finds no PNG header.
struct TPngSize {
  int Width = 0;
  int Height = 0;
};

// The size in a PNG file's header; zero when the file is not a PNG.
TPngSize PngSize(const std::string& path) {
  const std::string data = ReadFile(path);
  // The 24 bytes are the 8-byte signature, the IHDR chunk's length and type, then width and height
  // of 4 bytes each.
  if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
  // PNG stores numbers big-endian, so the width is read from bytes 16 to 19 and the height from
  // bytes 20 to 23.
  auto be32 = [&](size_t at) {
    int v = 0;
    // Casting to unsigned char keeps bytes of 0x80 and above from sign-extending into the value.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

// A page of a framed table with a Chinese title: the page looked at by eye. With
// ZORV_RENDER_SAMPLES set to a folder, its PNG is left there.
TPage SamplePage() {
  TPage page = A4();
  page.Ops.reserve(80);
  page.Ops.push_back(Text({20 * kMm, 15 * kMm, 170 * kMm, 12 * kMm}, "销售订单汇总表 Orders",
                          Font("黑体", 18, {TFontStyle::fsBold}), THAlign::Center));
  // These are column edges in millimetres: six edges bound five columns.
  const TMicrons cols[] = {20, 45, 95, 130, 160, 190};
  const char* heads[] = {"No.", "客户 Customer", "城市 City", "Qty", "Amount"};
  for (int r = 0; r < 12; ++r) {
    const TMicrons top = (35 + 7 * r) * kMm;
    for (int c = 0; c < 5; ++c) {
      // Row 0 holds the headings. For other rows, the column picks the text: row 2 in column 4
      // reads "2468.50".
      std::string text = r == 0   ? heads[c]
                         : c == 0 ? std::to_string(r)
                         : c == 1 ? "上海贸易有限公司 Shanghai Trading Co., Ltd."
                         : c == 2 ? "北京 Beijing"
                         : c == 3 ? std::to_string(r * 3)
                                  : std::to_string(r * 1234) + ".50";
      // Each cell is inset 1 mm from its left and top edges and is 2 mm narrower than its column,
      // 5 mm high in a 7 mm row. Quantity and amount are right-aligned.
      page.Ops.push_back(Text(
          {cols[c] * kMm + 1000, top + 1000, (cols[c + 1] - cols[c]) * kMm - 2000, 5 * kMm}, text,
          Font(r == 0 ? "宋体" : "Arial", 10,
               r == 0 ? TFontStyles{TFontStyle::fsBold} : TFontStyles{}),
          c >= 3 ? THAlign::Right : THAlign::Left));
    }
    page.Ops.emplace_back(TLineOp{20 * kMm, top, 190 * kMm, top, 200});
  }
  // This closes the table at 35 + 7 * 12 = 119 mm, where the column lines also end.
  page.Ops.emplace_back(
      TLineOp{20 * kMm, (35 + 7 * 12) * kMm, 190 * kMm, (35 + 7 * 12) * kMm, 200});
  for (TMicrons x : cols)
    page.Ops.emplace_back(TLineOp{x * kMm, 35 * kMm, x * kMm, 119 * kMm, 200});
  // The wrapped memo is longer than its 80 x 25 mm box, to show how wrapped text is cut off at the
  // box's bottom.
  TTextOp memo =
      Text({20 * kMm, 125 * kMm, 80 * kMm, 25 * kMm},
           "备注：本报表按客户汇总订单金额，金额单位为元。Wrapped remarks stay inside "
           "their box and the last line that does not fit is cut off at the bottom edge.",
           Font("宋体", 10), THAlign::Left, true);
  memo.Background = 0xE0F0FF;
  page.Ops.push_back(memo);
  page.Ops.emplace_back(TRectOp{{20 * kMm, 125 * kMm, 80 * kMm, 25 * kMm}, clNone, clMaroon, 300});
  return page;
}

TEST(PngWriterTest, WritesOneFilePerPageAtTheResolutionOnlyWhenFinished) {
  TTempDir dir;
  TPage landscape = SamplePage();
  // Swapping the sides turns the same content into a landscape page.
  std::swap(landscape.Width, landscape.Height);
  {
    TPngWriter writer(dir.Path().string(), 100);
    writer.AddPage(SamplePage());
    writer.AddPage(landscape);
    EXPECT_EQ(writer.PageCount(), 2);
    // Before Finish, pages exist only as temporary files.
    for (const std::string& name : dir.Files()) EXPECT_TRUE(name.ends_with(".tmp")) << name;
  }  // abandoned
  // A writer destroyed without Finish leaves nothing in the folder.
  EXPECT_TRUE(dir.Files().empty());

  TPngWriter writer(dir.Path().string(), 100);
  writer.AddPage(SamplePage());
  writer.AddPage(landscape);
  // Finish returns the paths in page order, numbered from page-0001.png.
  const std::vector<std::string> paths = writer.Finish();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], dir / "page-0001.png");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"page-0001.png", "page-0002.png"}));
  // 210 x 297 mm at 100 dpi, partial pixels kept.
  EXPECT_EQ(PngSize(paths[0]).Width, 827);
  EXPECT_EQ(PngSize(paths[0]).Height, 1170);
  // The landscape page's size is the portrait size with width and height swapped.
  EXPECT_EQ(PngSize(paths[1]).Width, 1170);
  EXPECT_EQ(PngSize(paths[1]).Height, 827);

  if (const char* samples = std::getenv("ZORV_RENDER_SAMPLES")) {
    WritePagePng(SamplePage(), std::string(samples) + "/render-sample.png", 100);
  }
}

TEST(PngWriterTest, BadFolderResolutionOrSizeRaisesNamingIt) {
  TTempDir dir;
  { std::ofstream(dir / "a-file") << "x"; }
  // Both a missing folder and a plain file given as the folder are refused, and the message quotes
  // the folder.
  for (const std::string& folder : {dir / "missing", dir / "a-file"}) {
    SCOPED_TRACE(folder);
    try {
      TPngWriter writer(folder, 100);
      FAIL();
    } catch (const ERenderError& e) {
      EXPECT_NE(e.Message().find("\"" + folder + "\""), std::string::npos) << e.Message();
    }
  }
  // Zero, negative, NaN and 2401 dpi are refused by the constructor; 2400 dpi is let through there
  // and fails below on the page's pixel size.
  for (double dpi : {0.0, -72.0, 2401.0, std::nan("")}) {
    SCOPED_TRACE(dpi);
    EXPECT_THROW(TPngWriter(dir.Path().string(), dpi), ERenderError);
  }
  // A name containing a folder separator is refused.
  EXPECT_THROW(TPngWriter(dir.Path().string(), 100, "sub/page"), ERenderError);
  try {
    WritePagePng(A4(), dir / "huge.png", 2400);  // 19843 x 28063 pixels
    FAIL();
  } catch (const ERenderError& e) {
    // The message names the resolution, which is the value to lower.
    EXPECT_NE(e.Message().find("2400 dpi"), std::string::npos) << e.Message();
  }
  EXPECT_THROW(WritePagePng(A4(), dir / "missing/page.png", 100), ERenderError);
  // No failure leaves a file in the folder.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"a-file"});
}

}  // namespace
}  // namespace zorv::render
