// SPDX-License-Identifier: Apache-2.0
// Pictures as the outputs take them: decoded at the size their printed box needs, whatever
// their pixel count (the PDF's images read back with poppler's pdfimages), only the part that
// shows, refused beyond the budget with a message; and drawn where and as they are: scaled,
// interlaced and transparent pictures on pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "render/image_data.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "render_test_support.h"
#include "support/picture_support.h"
#include "support/png_file.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;
using zorv::testing::MakeJpeg;
using zorv::testing::MakeLargePng;
using zorv::testing::TPngSpec;

constexpr TColor kGreen = 0x00A000;  // 0x00BBGGRR

struct TEmbedded {
  int Width = 0, Height = 0;
  std::string Encoding;
  double PpiX = 0, PpiY = 0;
};

// The images pdfimages lists (their soft masks left out).
std::vector<TEmbedded> EmbeddedImages(const std::string& pdf) {
  std::vector<TEmbedded> out;
  std::istringstream lines(RunTool("pdfimages -list " + Quote(pdf)));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() < 14 || f[2] != "image") continue;
    out.push_back({std::stoi(f[3]), std::stoi(f[4]), f[8], std::stod(f[12]), std::stod(f[13])});
  }
  return out;
}

// A page holding one picture drawn over box and shown within clip (millimetres).
TPage PicturePage(std::string bytes, TBox box, TBox clip) {
  TPage page = A4();
  page.Ops.emplace_back(TImageOp{box, clip, ReadImageData(std::move(bytes))});
  return page;
}

TBox Mm(double left, double top, double width, double height) {
  return {static_cast<TMicrons>(left * kMm), static_cast<TMicrons>(top * kMm),
          static_cast<TMicrons>(width * kMm), static_cast<TMicrons>(height * kMm)};
}

// Pixels for a length at 300 dpi, as a PDF's pictures are decoded.
int At300(double mm) { return static_cast<int>(std::ceil(mm / 25.4 * 300 - 1e-6)); }

// Whatever a picture's pixel count, the PDF holds it at 300 dpi of its printed box at most,
// never more pixels than it has, and only the part its component shows.
TEST(PictureTest, APdfHoldsEachPictureAtTheSizeItsPrintedBoxNeeds) {
  TTempDir dir;
  struct TCase {
    const char* What;
    std::string Bytes;
    TBox Box, Clip;
    int Width, Height;
    const char* Encoding;
  };
  const TCase cases[] = {
      {"an 8192 x 8192 PNG printed 30 x 12 mm", MakeLargePng({8192, 8192, clRed}),
       Mm(20, 20, 30, 12), Mm(20, 20, 30, 12), At300(30), At300(12), "image"},
      {"an interlaced 600 x 400 PNG printed 20 x 10 mm",
       MakeLargePng({600, 400, kGreen, false, true}), Mm(20, 20, 20, 10), Mm(20, 20, 20, 10),
       At300(20), At300(10), "image"},
      {"a 4000 x 3000 JPEG printed 40 x 30 mm", MakeJpeg(dir, 4000, 3000, clBlue),
       Mm(20, 20, 40, 30), Mm(20, 20, 40, 30), At300(40), At300(30), "image"},
      {"a 60 x 30 PNG printed 30 x 12 mm keeps its pixels", MakeLargePng({60, 30, clRed}),
       Mm(20, 20, 30, 12), Mm(20, 20, 30, 12), 60, 30, "image"},
      // A JPEG at its own size, cut by its component or not, is the file itself.
      {"a small JPEG printed 40 x 20 mm", MakeJpeg(dir, 160, 80, clBlue), Mm(20, 20, 40, 20),
       Mm(20, 20, 40, 20), 0, 0, "jpeg"},
      {"a small JPEG cut to 30 x 15 mm", MakeJpeg(dir, 160, 80, clBlue), Mm(20, 20, 40, 20),
       Mm(20, 20, 30, 15), 0, 0, "jpeg"},
      // 8192 pixels over 2048 mm, 30 x 12 mm of it showing: 120 x 48 of its pixels.
      {"an 8192 x 8192 PNG of which 30 x 12 mm show", MakeLargePng({8192, 8192, clRed}),
       Mm(20, 20, 2048, 2048), Mm(20, 20, 30, 12), 120, 48, "image"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string pdf = dir / "picture.pdf";
    TPdfWriter writer(pdf);
    writer.AddPage(PicturePage(c.Bytes, c.Box, c.Clip));
    writer.Finish();
    const std::vector<TEmbedded> images = EmbeddedImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    const auto own = ReadImageData(c.Bytes);
    EXPECT_EQ(images[0].Width, c.Width > 0 ? c.Width : own->PixelWidth);
    EXPECT_EQ(images[0].Height, c.Height > 0 ? c.Height : own->PixelHeight);
    EXPECT_EQ(images[0].Encoding, c.Encoding);
    // 300 dpi, rounded up to whole pixels (pdfimages rounds to a whole ppi).
    EXPECT_LE(images[0].PpiX, 300.0 * (images[0].Width + 1) / images[0].Width + 0.5);
    EXPECT_LE(images[0].PpiY, 300.0 * (images[0].Height + 1) / images[0].Height + 0.5);
    if (c.Encoding == std::string("jpeg")) {
      EXPECT_NE(ReadFile(pdf).find(c.Bytes), std::string::npos);  // the file, unchanged
    }
  }
}

// Drawn on pixels at the output's own resolution, a scaled picture keeps its content in place:
// its black quarter where it was, its colour elsewhere; a transparent half shows what lies
// under it, and an interlaced picture is the same picture.
TEST(PictureTest, ScaledPicturesKeepTheirContentAndTransparency) {
  constexpr int kDpi = 100;
  struct TCase {
    const char* What;
    TPngSpec Spec;
  };
  const TCase cases[] = {
      {"8192 x 8192", {8192, 8192, clRed}},
      {"interlaced 999 x 601", {999, 601, clRed, false, true}},
      {"with a transparent right half", {3000, 1000, clRed, true}},
      {"interlaced, with a transparent right half", {301, 99, clRed, true, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TPage page = A4();
    const TBox box = Mm(20, 20, 60, 40);
    page.Ops.emplace_back(TRectOp{box, clBlue, clNone, 0});
    page.Ops.emplace_back(TImageOp{box, box, ReadImageData(MakeLargePng(c.Spec))});
    const TRasterImage image = RenderPageToImage(page, kDpi);
    auto at = [&](double x_mm, double y_mm) {
      return image.Pixel(Px(static_cast<TMicrons>(x_mm * kMm), kDpi),
                         Px(static_cast<TMicrons>(y_mm * kMm), kDpi));
    };
    constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;
    EXPECT_EQ(at(25, 25), kBlack);  // the top-left quarter
    EXPECT_EQ(at(45, 35), kBlack);
    EXPECT_EQ(at(25, 55), kRed);  // below it
    EXPECT_EQ(at(75, 55), c.Spec.TransparentRight ? kBlue : kRed);
    EXPECT_EQ(at(75, 25), c.Spec.TransparentRight ? kBlue : kRed);
    EXPECT_EQ(at(19, 30), 0xFFFFFFu);  // outside the box
    EXPECT_EQ(at(81, 30), 0xFFFFFFu);
  }
}

// A whole A4 page of a large picture at 300 dpi fits the budget; what would still take more
// than the budget decoded is refused with what it needs: a picture printed so large that it
// needs all its many pixels, or a progressive JPEG of many pixels, which a decoder holds whole
// however small it is printed.
TEST(PictureTest, APictureBeyondTheBudgetIsRefusedSayingWhatItNeeds) {
  TTempDir dir;
  const std::string bytes = MakeLargePng({8192, 8192, clRed});
  TPdfWriter writer(dir / "large.pdf");
  writer.AddPage(PicturePage(bytes, Mm(0, 0, 210, 297), Mm(0, 0, 210, 297)));
  // Printed 2 m wide, all of it showing, it needs all its 8192 x 8192 pixels: 256 MB.
  TPage page;
  page.Width = page.Height = 2000 * kMm;
  page.Ops.emplace_back(TImageOp{Mm(0, 0, 2000, 2000), Mm(0, 0, 2000, 2000), ReadImageData(bytes)});
  try {
    writer.AddPage(page);
    ADD_FAILURE() << "drawn";
  } catch (const ERenderError& e) {
    EXPECT_NE(e.Message().find("A PNG picture of 8192 x 8192 pixels printed 2000 x 2000 mm needs "
                               "8192 x 8192 pixels at 300 dpi, 257 MB decoded, more than the "
                               "128 MB a picture may take: print it smaller"),
              std::string::npos)
        << e.Message();
  }
  // 7000 x 7000 pixels: 16-bit coefficients of the full-size brightness and the two colour
  // planes at a quarter of it, 147 MB.
  const std::string progressive = MakeJpeg(dir, 7000, 7000, clBlue, true);
  const auto size = ReadImageData(progressive);
  TPdfWriter small(dir / "small.pdf");
  try {
    small.AddPage(PicturePage(progressive, Mm(20, 20, 30, 12), Mm(20, 20, 30, 12)));
    ADD_FAILURE() << "drawn";
  } catch (const ERenderError& e) {
    EXPECT_NE(e.Message().find(Format("The JPEG picture of %d x %d pixels needs more than the "
                                      "128 MB a picture may take to be decoded (a progressive "
                                      "JPEG is held whole meanwhile)",
                                      size->PixelWidth, size->PixelHeight)),
              std::string::npos)
        << e.Message();
  }
}

}  // namespace
}  // namespace zorv::render
