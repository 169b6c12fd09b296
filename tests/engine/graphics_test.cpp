// SPDX-License-Identifier: Apache-2.0
// Shapes, pictures and barcodes as a reader of the output sees them: barcodes decoded back from
// the rendered page by a real decoder, shapes and pictures found by their colours where the
// layout puts them, dashed pens seen broken, JPEG files found unchanged inside the PDF.
#define ZX_USE_UTF8 1  // results as UTF-8 text
#include <ZXing/ReadBarcode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "render/render_test_support.h"
#include "report/bar_code.h"
#include "report/db_bar_code.h"
#include "report/db_image.h"
#include "report/devices/publisher.h"
#include "report/engine/report_printer.h"
#include "report/image.h"
#include "report/shape.h"
#include "support/picture_support.h"

namespace zorv {
namespace {

using namespace zorv::testing;
using render::testing::RasterisePdfPage;
using render::testing::TGrayImage;
using ::testing::HasSubstr;

// Every raster in these tests is drawn at 200 dpi, and Px turns paper millimetres into pixels at
// that density. For example, 10 mm becomes 10 * 200 / 25.4 = 78.74, which truncates to 78.
constexpr int kDpi = 200;
// The green byte is 0xA0 (160). That is high enough to pass the green checks below (G > 120) even
// after JPEG compression shifts it a little.
constexpr TColor kGreen = 0x00A000;  // 0x00BBGGRR

// The cast truncates toward zero, so a position can land up to one pixel short. The corner checks
// allow 1 pixel of slack for this.
int Px(float mm) { return static_cast<int>(mm * kDpi / 25.4f); }

// 0x00RRGGBB of the raster at a point given in millimetres on the paper.
std::uint32_t PixelAt(const render::TRasterImage& image, float x_mm, float y_mm) {
  // Both coordinates are measured from the paper's top-left corner, margins included. Callers add
  // the 10 mm margin to band positions themselves.
  return image.Pixel(Px(x_mm), Px(y_mm));
}

// The symbols in a region of the page (millimetres on the paper), as a scanner held over it
// reads them: zxing's Data Matrix detector does not find a small symbol on a whole page.
struct TRegion {
  float Left, Top, Width, Height;
};

// Builds a view over the pixels already in memory, without copying them. It crops to the region
// and keeps the full image's row stride, so ZXing sees only the area a scanner would be held over.
template <class Image>
std::vector<ZXing::Result> Decode(const Image& image, const std::uint8_t* pixels,
                                  ZXing::ImageFormat format, TRegion r) {
  ZXing::DecodeHints hints;
  // Try-harder makes the reader spend more effort, which helps it find turned and small symbols in
  // the crop.
  hints.setTryHarder(true);
  // The number of bytes per pixel: 4 for BGRX and 1 for Lum. It scales both the start offset and
  // the row stride.
  const int pix = ZXing::PixStride(format);
  // Clamping keeps a region that starts left of or above the paper from pointing before the
  // buffer.
  const int left = std::max(0, Px(r.Left)), top = std::max(0, Px(r.Top));
  // A region that runs past the right or bottom edge is cut at the edge, so the view never reads
  // beyond a row or past the last row.
  const int width = std::min(image.Width - left, Px(r.Width));
  const int height = std::min(image.Height - top, Px(r.Height));
  // The start pixel is row `top`, column `left`. The product is widened to ptrdiff_t before it is
  // multiplied by the pixel size, so a large page cannot overflow int.
  ZXing::ImageView view(pixels + (static_cast<std::ptrdiff_t>(top) * image.Width + left) * pix,
                        width, height, format, image.Width * pix);
  return ZXing::ReadBarcodes(view, hints);
}

// The 0x00RRGGBB words are handed over as raw bytes. On a little-endian machine each word lies in
// memory as B, G, R, X, which is why the format is BGRX.
std::vector<ZXing::Result> Decode(const render::TRasterImage& image, TRegion r) {
  return Decode(image, reinterpret_cast<const std::uint8_t*>(image.Pixels.data()),
                ZXing::ImageFormat::BGRX, r);
}

// The PDF rasteriser's output has one luminance byte per pixel, so the stride is the width itself.
std::vector<ZXing::Result> Decode(const TGrayImage& image, TRegion r) {
  return Decode(image, image.Pixels.data(), ZXing::ImageFormat::Lum, r);
}

// All four margins are 10 mm. A component at band position (x, y) in a title band therefore lands
// at (x + 10, y + 10) on the paper, and the checks add that offset.
class GraphicsTest : public ::testing::Test {
 protected:
  TTempDir dir_;
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);

  void SetUp() override {
    report_->SetName("rptGraphics");
    report_->SetUnits(TppUnitType::utMillimeters);
    TppPrinterSetup& setup = report_->PrinterSetup();
    setup.SetMarginLeft(10);
    setup.SetMarginTop(10);
    setup.SetMarginRight(10);
    setup.SetMarginBottom(10);
  }

  // Prints the whole report again into a fresh capture device on every call. Tests can change a
  // component's properties between calls and see only the new layout.
  std::vector<render::TPage> Pages() {
    TCaptureDevice device;
    device.SetPublisher(&report_->Publisher());
    PrintToDevices(*report_);
    return device.Pages;
  }

  // Reusing a name overwrites the earlier PDF in the temp directory. The loops below do this on
  // every case.
  std::string Pdf(const std::vector<render::TPage>& pages, const std::string& name) {
    const std::string path = dir_ / name;
    render::TPdfWriter writer(path);
    for (const auto& page : pages) writer.AddPage(page);
    writer.Finish();
    return path;
  }

  template <class TBand>
  TBand& Band(float height) {
    // The band is owned by the report. Its height is in millimetres because SetUp chose millimetre
    // units.
    auto* band = new TBand(report_);
    band->SetReport(report_);
    band->SetHeight(height);
    return *band;
  }

  // Left and top are measured from the band's own origin, not from the paper.
  template <class T>
  T& Place(TppBand& band, const char* name, float left, float top, float width, float height) {
    auto* c = new T(report_);
    c->SetName(name);
    c->SetBand(&band);
    c->SetLeft(left);
    c->SetTop(top);
    c->SetWidth(width);
    c->SetHeight(height);
    return *c;
  }
};

// Decoded can differ from the data given. For EAN-13, twelve digits come back as thirteen, with
// the check digit appended.
struct TBarCodeCase {
  TppBarCodeType Type;
  const char* DataUtf8;
  // Text is UTF-8 because ZX_USE_UTF8 is defined before the ZXing header is included.
  const char* Decoded;  // UTF-8
  ZXing::BarcodeFormat Format;
  std::vector<std::string> HumanReadable;  // the texts under the bars, none for 2D symbols
  // These are the component's size in millimetres for this case. The region to decode and the
  // corner checks both follow from them.
  float Width, Height;
};

TEST_F(GraphicsTest, BarCodesDecodeBackToTheirDataFromThePngAndThePdf) {
  // The cases cover three linear symbologies, which print human-readable text (Code39's includes
  // its start and stop asterisks, and EAN-13's is split into three groups), and three 2D ones,
  // which print none.
  const TBarCodeCase cases[] = {
      {TppBarCodeType::bcCode128,
       "ZORV-1001/a",
       "ZORV-1001/a",
       ZXing::BarcodeFormat::Code128,
       {"ZORV-1001/a"},
       80,
       25},
      {TppBarCodeType::bcCode39,
       "ABC-123",
       "ABC-123",
       ZXing::BarcodeFormat::Code39,
       {"*ABC-123*"},
       90,
       25},
      {TppBarCodeType::bcEAN_13,
       "590123412345",
       "5901234123457",
       ZXing::BarcodeFormat::EAN13,
       {"5", "901234", "123457"},
       60,
       30},
      {TppBarCodeType::bcQRCode,
       "订单 1001 合计 ￥12,345.67",
       "订单 1001 合计 ￥12,345.67",
       ZXing::BarcodeFormat::QRCode,
       {},
       40,
       40},
      {TppBarCodeType::bcPDF417,
       "Delivery note 2001, 3 cartons",
       "Delivery note 2001, 3 cartons",
       ZXing::BarcodeFormat::PDF417,
       {},
       100,
       30},
      {TppBarCodeType::bcDataMatrix,
       "ZORV 1001 12345.67",
       "ZORV 1001 12345.67",
       ZXing::BarcodeFormat::DataMatrix,
       {},
       30,
       30},
  };
  auto& title = Band<TppTitleBand>(60);
  // A single component is reused for every case. Each pass resets its type, data and size before
  // printing again.
  auto& code = Place<TppBarCode>(title, "barOrder", 20, 10, 80, 25);
  for (const TBarCodeCase& c : cases) {
    SCOPED_TRACE(c.DataUtf8);
    code.SetBarCodeType(c.Type);
    // The component takes GBK text, so the Chinese QR data is converted here. The decoder's result
    // is compared in UTF-8.
    code.SetData(Utf8ToGbk(c.DataUtf8));
    code.SetWidth(c.Width);
    code.SetHeight(c.Height);
    const std::vector<render::TPage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);

    // The component's box, 10 mm around it.
    const TRegion region{20, 10, c.Width + 20, c.Height + 20};
    // The region starts at band (20, 10), which is paper (20, 20). It covers the component at
    // paper (30, 20) with 10 mm to spare on each side. For the Code128 case it spans 20 to 120 mm
    // across and 20 to 65 mm down.
    const auto from_png = Decode(render::RenderPageToImage(pages[0], kDpi), region);
    ASSERT_EQ(from_png.size(), 1u);
    EXPECT_EQ(from_png[0].text(), c.Decoded);
    EXPECT_EQ(from_png[0].format(), c.Format);
    // The symbol lies inside the component's box (10 mm margins).
    for (const ZXing::PointI& corner : from_png[0].position()) {
      // Corners are in the cropped view's pixels, and the component starts 10 mm into the view.
      // For Code128 the x bounds are Px(10) - 1 = 77 and Px(90) + 1 = 708.
      EXPECT_GE(corner.x, Px(10) - 1);
      EXPECT_LE(corner.x, Px(10 + c.Width) + 1);
      EXPECT_GE(corner.y, Px(10) - 1);
      EXPECT_LE(corner.y, Px(10 + c.Height) + 1);
    }

    // The PDF's first page is rasterised by an external tool to grayscale at the same dpi. The
    // same crop region therefore applies.
    const auto from_pdf =
        Decode(RasterisePdfPage(Pdf(pages, "code.pdf"), 1, kDpi, dir_ / "code"), region);
    ASSERT_EQ(from_pdf.size(), 1u);
    EXPECT_EQ(from_pdf[0].text(), c.Decoded);

    std::vector<std::string> texts;
    // Each text item on the page is a human-readable label drawn with the bars, so the list must
    // match the case exactly, in order.
    for (const auto* t : Texts(pages[0])) texts.push_back(t->Text);
    EXPECT_EQ(texts, c.HumanReadable);
  }
  // The last case left Data Matrix data on the component, which Code128 can also encode. With
  // human-readable text off, the page carries no text at all.
  code.SetPrintHumanReadable(false);
  code.SetBarCodeType(TppBarCodeType::bcCode128);
  EXPECT_TRUE(Texts(Pages()[0]).empty());
}

// Turned, a symbol still reads back, read in the direction it was turned, and its text stays
// beside the bars' foot, drawn turned with them (the text's centre line crosses its glyphs).
TEST_F(GraphicsTest, ATurnedBarCodeReadsBackWithItsTextTurnedAlong) {
  const struct {
    TppBarCodeOrientation Orientation;
    render::TRotation Rotation;
    // The decoder reports the quarter turn toward the other side as -90, not 270.
    int ReadAt;  // degrees, as the decoder reports the symbol's turn
  } cases[] = {
      {TppBarCodeOrientation::orLeftToRight, render::TRotation::Deg0, 0},
      {TppBarCodeOrientation::orTopToBottom, render::TRotation::Deg90, 90},
      {TppBarCodeOrientation::orRightToLeft, render::TRotation::Deg180, 180},
      {TppBarCodeOrientation::orBottomToTop, render::TRotation::Deg270, -90},
  };
  auto& title = Band<TppTitleBand>(100);
  auto& code = Place<TppBarCode>(title, "barTurned", 20, 10, 80, 25);
  code.SetData("ZORV-1001/a");
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Orientation));
    code.SetOrientation(c.Orientation);
    // Sideways orientations swap the box to 25 x 80 mm, so the bars keep their 80 mm run along the
    // reading direction.
    const bool upright =
        c.Rotation == render::TRotation::Deg0 || c.Rotation == render::TRotation::Deg180;
    const float width = upright ? 80 : 25, height = upright ? 25 : 80;
    code.SetWidth(width);
    code.SetHeight(height);
    const std::vector<render::TPage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const TRegion region{20, 10, width + 20, height + 20};
    const render::TRasterImage image = render::RenderPageToImage(pages[0], kDpi);
    const auto from_png = Decode(image, region);
    ASSERT_EQ(from_png.size(), 1u);
    EXPECT_EQ(from_png[0].text(), "ZORV-1001/a");
    EXPECT_EQ(from_png[0].orientation(), c.ReadAt);
    const auto from_pdf =
        Decode(RasterisePdfPage(Pdf(pages, "turned.pdf"), 1, kDpi, dir_ / "turned"), region);
    ASSERT_EQ(from_pdf.size(), 1u);
    EXPECT_EQ(from_pdf[0].text(), "ZORV-1001/a");

    const auto texts = Texts(pages[0]);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Rotation, c.Rotation);
    // Page millimetres of the text's box centre, against the component's (20 + 10 mm margin).
    const render::TBox& t = texts[0]->Box;
    // TMicrons are thousandths of a millimetre.
    const auto mm = [](render::TMicrons v) { return static_cast<float>(v) / 1000; };
    const float tx = mm(t.Left) + mm(t.Width) / 2, ty = mm(t.Top) + mm(t.Height) / 2;
    // For an upright 80 x 25 mm box, the centre is (70, 32.5) mm on the paper.
    const float cx = 30 + width / 2, cy = 20 + height / 2;
    // The text must lie on the side of the bars' foot. That is below the centre when unturned,
    // left of it at 90 degrees, above it at 180 degrees, and right of it at 270 degrees.
    switch (c.Rotation) {
      case render::TRotation::Deg0:
        EXPECT_GT(ty, cy);
        break;
      case render::TRotation::Deg90:
        EXPECT_LT(tx, cx);
        break;
      case render::TRotation::Deg180:
        EXPECT_LT(ty, cy);
        break;
      case render::TRotation::Deg270:
        EXPECT_GT(tx, cx);
        break;
    }
    // Walks the text box's centre line along its long side and counts each change from light to
    // dark. Eleven characters drawn along that line cross it many times, so at least 8 strokes
    // shows the glyphs run the same way as the bars.
    int strokes = 0;
    bool dark = false;
    for (int along = 0; along < (upright ? Px(mm(t.Width)) : Px(mm(t.Height))); ++along) {
      const int x = upright ? Px(mm(t.Left)) + along : Px(tx);
      const int y = upright ? Px(ty) : Px(mm(t.Top)) + along;
      // The low byte is blue. For black text on white paper, any one channel is enough to tell ink
      // from paper.
      const bool now = (image.Pixel(x, y) & 0xFF) < 0x80;
      strokes += now && !dark;
      dark = now;
    }
    EXPECT_GE(strokes, 8);
  }
}

// Three records print one detail band each on a single page. With no type set, the test expects
// Code128.
TEST_F(GraphicsTest, ADataBarCodePrintsEachRecordsValue) {
  OrdersDb db(dir_, 3);
  TppBDEPipeline& pipeline = OrdersPipeline(*report_, db.Name());
  report_->SetDataPipeline(&pipeline);
  auto& detail = Band<TppDetailBand>(30);
  auto& code = Place<TppDBBarCode>(detail, "barCustomer", 10, 2, 90, 24);
  code.SetDataField("customer");
  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  std::set<std::string> decoded;
  // The region covers all three detail bands. Results are gathered into a set because the
  // decoder's order is not fixed.
  for (const auto& r : Decode(render::RenderPageToImage(pages[0], kDpi), {10, 10, 110, 100})) {
    EXPECT_EQ(r.format(), ZXing::BarcodeFormat::Code128);
    decoded.insert(r.text());
  }
  EXPECT_EQ(decoded, (std::set<std::string>{"Customer 1", "Customer 2", "Customer 3"}));
}

// The data cases are letters for EAN-13, five digits for EAN-13, lowercase and a tilde for Code39,
// and empty data for Code128. Empty data must still appear quoted, as ''.
TEST_F(GraphicsTest, DataASymbologyCannotEncodeStopsThePrintNamingComponentAndValue) {
  struct TCase {
    TppBarCodeType Type;
    const char* Data;
  } cases[] = {{TppBarCodeType::bcEAN_13, "12AB"},
               {TppBarCodeType::bcEAN_13, "12345"},
               {TppBarCodeType::bcCode39, "lower~case"},
               {TppBarCodeType::bcCode128, ""}};
  auto& title = Band<TppTitleBand>(40);
  auto& code = Place<TppBarCode>(title, "barBad", 10, 10, 60, 20);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Data);
    code.SetBarCodeType(c.Type);
    code.SetData(c.Data);
    try {
      Pages();
      // This is reached only if printing did not throw. The loop then goes on to the next case.
      ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
      EXPECT_THAT(e.Message(), HasSubstr("barBad"));
      // The type's name is looked up by the enum's numeric value, so that table must follow the
      // enum's order.
      EXPECT_THAT(e.Message(), HasSubstr(BarCodeTypeNames()[static_cast<size_t>(c.Type)]));
      EXPECT_THAT(e.Message(), HasSubstr(std::string("'") + c.Data + "'"));
    }
  }
}

// The lambdas below take band millimetres and add the 10 mm margin before sampling.
TEST_F(GraphicsTest, ShapesAndPicturesAppearWhereTheLayoutPutsThem) {
  auto& title = Band<TppTitleBand>(100);
  auto& rect = Place<TppShape>(title, "shpRect", 0, 0, 30, 20);
  rect.Brush().SetColor(clRed);
  auto& ellipse = Place<TppShape>(title, "shpEllipse", 40, 0, 30, 20);
  ellipse.SetShape(TShapeType::stEllipse);
  ellipse.Brush().SetColor(clBlue);
  // The 40 x 20 mm box holds a circle 20 mm across, centred, which spans band x 90 to 110.
  auto& circle = Place<TppShape>(title, "shpCircle", 80, 0, 40, 20);
  circle.SetShape(TShapeType::stCircle);
  circle.Brush().SetColor(clBlue);
  auto& frame = Place<TppShape>(title, "shpFrame", 130, 0, 30, 20);
  frame.SetShape(TShapeType::stRoundRect);
  frame.Brush().SetStyle(TBrushStyle::bsClear);
  // The pen is 4 pixels wide. The frame's top edge is sampled 0.2 mm below the box's top.
  frame.Pen().SetWidth(4);

  // 120 x 60 pixels at 96 dpi: 31.75 x 15.875 mm at its own size.
  auto& natural = Place<TppImage>(title, "imgNatural", 0, 30, 60, 30);
  natural.Picture().SetData(MakePng(dir_, 120, 60, kGreen));
  auto& filled = Place<TppImage>(title, "imgFilled", 70, 30, 40, 40);
  filled.Picture().SetData(MakeJpeg(dir_, 120, 60, kGreen));
  filled.SetStretch(true);
  filled.SetMaintainAspectRatio(false);
  auto& fitted = Place<TppImage>(title, "imgFitted", 120, 30, 40, 40);
  fitted.Picture().Assign(natural.Picture());
  fitted.SetStretch(true);
  fitted.SetCenter(true);

  const std::vector<render::TPage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  const render::TRasterImage image = render::RenderPageToImage(pages[0], kDpi);
  // A pixel counts as dark when its channels sum to less than 150. This tolerates the image's
  // smoothing at edges.
  auto dark = [&](float x, float y) {
    const std::uint32_t p = PixelAt(image, x + 10, y + 10);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 150;
  };
  // Thresholds are used instead of equality because JPEG compression shifts kGreen's channels.
  auto green = [&](float x, float y) {
    const std::uint32_t p = PixelAt(image, x + 10, y + 10);
    return ((p >> 8) & 0xFF) > 120 && ((p >> 16) & 0xFF) < 60 && (p & 0xFF) < 60;
  };
  auto at = [&](float x, float y) { return PixelAt(image, x + 10, y + 10); };
  // Solid shape fills are compared exactly, away from their edges.
  constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

  EXPECT_EQ(at(15, 10), kRed);
  EXPECT_EQ(at(1, 1), kRed);
  EXPECT_EQ(at(31, 10), kWhite);
  EXPECT_EQ(at(55, 10), kBlue);
  EXPECT_EQ(at(41.5f, 1.5f), kWhite);  // an ellipse leaves its box's corners
  EXPECT_EQ(at(100, 10), kBlue);
  EXPECT_EQ(at(91, 10), kBlue);  // the circle: 20 mm across, centred in 40
  EXPECT_EQ(at(88, 10), kWhite);
  EXPECT_TRUE(dark(145, 0.2f));    // the frame's pen, 4 px wide
  EXPECT_EQ(at(145, 10), kWhite);  // and no brush inside

  // At its own size, from the top-left corner: black top-left quarter, green elsewhere.
  EXPECT_TRUE(dark(5, 35));
  // The natural image spans band x 0 to 31.75 and y 30 to 45.875. Its black quarter is x 0 to
  // 15.875 and y 30 to about 37.9.
  EXPECT_TRUE(green(25, 40));
  // 40 mm is inside the 60 mm box but past the picture's width, so nothing is drawn there.
  EXPECT_EQ(at(40, 40), kWhite);
  // Stretched over the whole box, proportions lost.
  EXPECT_TRUE(dark(72, 32));
  // The filled box is 40 x 40 mm from (70, 30). Stretched without keeping proportions, the black
  // quarter covers x 70 to 90 and y 30 to 50, and green fills the rest.
  EXPECT_TRUE(dark(88, 48));
  EXPECT_TRUE(green(100, 65));
  // Stretched keeping its proportions, centred: 40 x 20 mm from 40 mm down.
  EXPECT_EQ(at(140, 33), kWhite);
  EXPECT_TRUE(dark(125, 45));
  EXPECT_TRUE(green(150, 55));
  EXPECT_EQ(at(140, 67), kWhite);
}

TEST_F(GraphicsTest, AnAutoSizedImageTakesItsPicturesSizeInTheTemplateAndOnThePage) {
  auto& title = Band<TppTitleBand>(60);
  // 120 x 60 pixels at 96 dpi: 31.75 x 15.875 mm, whatever box it was given.
  auto& image = Place<TppImage>(title, "imgAuto", 0, 0, 10, 10);
  image.SetAutoSize(true);
  image.Picture().SetData(MakePng(dir_, 120, 60, kGreen));
  // 120 pixels at 96 dpi is 1.25 in, or 31.75 mm, which is 31750 microns. 60 pixels gives 15875.
  EXPECT_EQ(image.WidthMicrons(), 31750);
  EXPECT_EQ(image.HeightMicrons(), 15875);

  const std::string text = report_->Template().LayoutBytes(TppFormatType::ftASCII);
  EXPECT_THAT(text, HasSubstr("AutoSize = True"));
  EXPECT_THAT(text, HasSubstr("WidthMicrons = 31750"));
  EXPECT_THAT(text, HasSubstr("HeightMicrons = 15875"));
  // Both the text and the binary layout must round-trip the auto size and the stored size. Each
  // pass loads into a fresh report with its own owner.
  for (TppFormatType format : {TppFormatType::ftASCII, TppFormatType::ftBinary}) {
    TComponent owner(nullptr);
    auto* copy = new TppReport(&owner);
    copy->Template().LoadFromBytes(report_->Template().LayoutBytes(format));
    auto* loaded = dynamic_cast<TppImage*>(copy->FindComponent("imgAuto"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->AutoSize());
    EXPECT_EQ(loaded->WidthMicrons(), 31750);
    EXPECT_EQ(loaded->HeightMicrons(), 15875);
  }

  // Drawn at its own size: green to 31 mm right and 15 mm down, past the 10 mm box given.
  const render::TRasterImage page = render::RenderPageToImage(Pages().at(0), kDpi);
  auto green = [&](float x, float y) {
    const std::uint32_t p = PixelAt(page, x + 10, y + 10);
    return ((p >> 8) & 0xFF) > 120 && ((p >> 16) & 0xFF) < 60 && (p & 0xFF) < 60;
  };
  // (25, 12) lies inside the 31.75 x 15.875 mm picture and outside its black quarter. 34 mm is
  // past its width, and 18 mm is past its height.
  EXPECT_TRUE(green(25, 12));
  EXPECT_FALSE(green(34, 12));
  EXPECT_FALSE(green(25, 18));
}

TEST_F(GraphicsTest, AJpegGoesIntoThePdfAsItIsAndOnceForEveryPage) {
  const std::string jpeg = MakeJpeg(dir_, 160, 80, clBlue);
  ASSERT_GT(jpeg.size(), 100u);
  auto& header = Band<TppHeaderBand>(25);
  Place<TppImage>(header, "imgLogo", 0, 0, 40, 20).Picture().SetData(jpeg);
  // A header is on each page, so the logo is drawn three times.
  Band<TppDetailBand>(200);  // one page for each of the three records below
  OrdersDb db(dir_, 3);
  report_->SetDataPipeline(&OrdersPipeline(*report_, db.Name()));
  const std::string pdf = Pdf(Pages(), "logo.pdf");
  EXPECT_EQ(PdfPageCount(pdf), 3);
  const std::string bytes = ReadBytes(pdf);
  // The JPEG's exact bytes must occur in the file, which means it was embedded as it is.
  EXPECT_NE(bytes.find(jpeg), std::string::npos);  // the file itself, not re-encoded pixels
  // pdfimages: one line per use; every use the same object, encoded as JPEG.
  const std::string list = RunTool("pdfimages -list " + Quote(pdf));
  std::set<std::string> objects;
  int uses = 0;
  std::istringstream lines(list);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() < 12 || f[0] == "page" || f[0].starts_with("-")) continue;
    ++uses;
    EXPECT_EQ(f[8], "jpeg");
    objects.insert(f[10]);
  }
  // Three uses of a single object means every page refers to one shared image.
  EXPECT_EQ(uses, 3);
  EXPECT_EQ(objects.size(), 1u);
}

TEST_F(GraphicsTest, ADataImageShowsEachRecordsPictureAndNamesAFieldThatHoldsNone) {
  TDatabase db(nullptr);
  db.SetDatabaseName("photodb");
  db.SetAliasName("sqlite:" + dir_ / "photos.db");
  db.SetLoginPrompt(false);
  db.Params().Add("CREATE=TRUE");
  db.Open();
  db.Execute("create table photos (id integer primary key, photo blob)");
  TQuery insert(nullptr);
  insert.SetDatabaseName("photodb");
  insert.SQL().Add("insert into photos values (:id, :photo)");
  // Row 1 holds a red PNG, row 2 a green JPEG, and row 3 a null photo.
  const std::string pictures[] = {MakePng(dir_, 80, 80, clRed), MakeJpeg(dir_, 80, 80, kGreen)};
  for (int id = 1; id <= 3; ++id) {
    insert.ParamByName("id").SetAsInteger(id);
    if (id <= 2) {
      insert.ParamByName("photo").SetAsBlob(pictures[id - 1]);
    } else {
      // Clearing the parameter stores NULL for the third row.
      insert.ParamByName("photo").Clear();
    }
    insert.ExecSQL();
  }
  TppBDEPipeline& pipeline =
      OrdersPipeline(*report_, "photodb", "select * from photos order by id");
  report_->SetDataPipeline(&pipeline);
  auto& detail = Band<TppDetailBand>(30);
  auto& photo = Place<TppDBImage>(detail, "imgPhoto", 0, 0, 25, 25);
  photo.SetDataField("photo");
  photo.SetStretch(true);

  const render::TRasterImage image = render::RenderPageToImage(Pages()[0], kDpi);
  // Records print 30 mm apart, and each photo is sampled 20 mm into its box, past the 10 mm
  // margin. Red is compared exactly because PNG is lossless.
  EXPECT_EQ(PixelAt(image, 10 + 20, 10 + 20), 0xFF0000u);
  const std::uint32_t second = PixelAt(image, 10 + 20, 40 + 20);
  EXPECT_GT((second >> 8) & 0xFF, 120u);
  EXPECT_LT((second >> 16) & 0xFF, 60u);
  EXPECT_EQ(PixelAt(image, 10 + 20, 70 + 20), 0xFFFFFFu);  // null: nothing

  // Four bytes that are no picture replace the second photo. The next print must stop, naming the
  // component and the field.
  db.Execute("update photos set photo = x'00010203' where id = 2");
  try {
    Pages();
    ADD_FAILURE() << "printed";
  } catch (const Exception& e) {
    EXPECT_THAT(e.Message(), HasSubstr("imgPhoto"));
    EXPECT_THAT(e.Message(), HasSubstr("photo"));
    EXPECT_THAT(e.Message(), HasSubstr("not a PNG or JPEG"));
  }
  pipeline.Close();
}

// Ink runs along a row of the raster between two x positions (millimetres on the paper).
int InkRuns(const render::TRasterImage& image, float y_mm, float x0_mm, float x1_mm) {
  int runs = 0;
  bool in_ink = false;
  // Each column takes the darkest of three rows (y - 1, y, y + 1), so a thin line drawn one pixel
  // off the sampled row still counts. Ink means an average channel value below 160.
  for (int x = Px(x0_mm); x < Px(x1_mm); ++x) {
    int darkest = 255 * 3;
    for (int dy = -1; dy <= 1; ++dy) {
      const std::uint32_t p = image.Pixel(x, Px(y_mm) + dy);
      darkest =
          std::min(darkest, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
    }
    const bool ink = darkest < 3 * 160;
    if (ink && !in_ink) ++runs;
    in_ink = ink;
  }
  return runs;
}

TEST_F(GraphicsTest, DashedDottedAndDashDottedPensAreDrawnBroken) {
  auto& title = Band<TppTitleBand>(80);
  const TPenStyle styles[] = {TPenStyle::psSolid, TPenStyle::psDash, TPenStyle::psDot,
                              TPenStyle::psDashDot};
  for (int i = 0; i < 4; ++i) {
    // Lines are 100 mm long at band y 0, 10, 20 and 30. Each shape's top edge lies on the same
    // row, at x 110 to 170.
    TppLine* line =
        AddLine(title, TppLinePosition::lpTop, 0, 10.0f * static_cast<float>(i), 100, 1);
    line->Pen().SetStyle(styles[i]);
    line->SetWeight(1);
    auto& shape = Place<TppShape>(title, ("shp" + std::to_string(i)).c_str(), 110,
                                  10.0f * static_cast<float>(i), 60, 5);
    shape.Pen().SetStyle(styles[i]);
    shape.Brush().SetStyle(TBrushStyle::bsClear);
  }
  const render::TRasterImage image = render::RenderPageToImage(Pages()[0], kDpi);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const float y = 10 + 10.0f * static_cast<float>(i);
    // The scan covers paper x 12 to 108, which is band 2 to 98, keeping clear of the line's ends.
    // The frame scan, 122 to 168, stays away from the corners where the sides meet the top edge.
    const int line_runs = InkRuns(image, y, 12, 108);
    const int frame_runs = InkRuns(image, y, 122, 168);
    switch (styles[i]) {
      case TPenStyle::psSolid:
        EXPECT_EQ(line_runs, 1);
        EXPECT_EQ(frame_runs, 1);
        break;
      case TPenStyle::psDash:
        // 9 units of 1 pt (0.353 mm) a period: about 30 dashes in 96 mm.
        EXPECT_GT(line_runs, 20);
        EXPECT_LT(line_runs, 40);
        EXPECT_GT(frame_runs, 10);
        break;
      case TPenStyle::psDot:
        // Dots have the shortest period, so more than 60 runs over 96 mm separates them from
        // dashes.
        EXPECT_GT(line_runs, 60);
        EXPECT_GT(frame_runs, 30);
        break;
      default:  // dash-dot: two runs a period of 11 units
        // With 96 mm / (11 * 0.353 mm) ≈ 24.7 periods and two runs per period, the count is about
        // 49.
        EXPECT_GT(line_runs, 40);
        EXPECT_LT(line_runs, 60);
        EXPECT_GT(frame_runs, 20);
        break;
    }
  }
}

}  // namespace
}  // namespace zorv
