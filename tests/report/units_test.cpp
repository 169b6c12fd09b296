// SPDX-License-Identifier: Apache-2.0
// The unit rules of report geometry, checked with the numbers of the generated grid layout:
// positions set before a component is placed are inches (converted with the single-precision
// factor 0.03937), bands and placed components read in the report's millimetres.
#include <gtest/gtest.h>

#include <cmath>

#include "render/text_metrics.h"
#include "report/band_kinds.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"

namespace zorv {
namespace {

// Short alias for the single-precision millimetre-to-inch factor used throughout.
constexpr float k = kMmToInch;

TEST(UnitsTest, ConversionsAndRounding) {
  // One inch is 25400 micrometres, and 96 screen pixels also come to one inch.
  EXPECT_EQ(ToMicrons(1.0, TppUnitType::utInches, "x"), 25400);
  EXPECT_EQ(ToMicrons(2.5, TppUnitType::utMillimeters, "x"), 2500);
  EXPECT_EQ(ToMicrons(96.0, TppUnitType::utScreenPixels, "x"), 25400);
  EXPECT_EQ(ToMicrons(0.0004, TppUnitType::utMillimeters, "x"), 0);  // to the nearest micrometre
  // FromMicrons goes the other way: 25400 micrometres read as 25.4 mm, and 12700 as half an inch.
  EXPECT_FLOAT_EQ(FromMicrons(25400, TppUnitType::utMillimeters), 25.4f);
  EXPECT_FLOAT_EQ(FromMicrons(12700, TppUnitType::utInches), 0.5f);
  // 180 mm through the factor is 179.9996 mm: the factor is the float nearest 0.03937.
  EXPECT_EQ(ToMicrons(static_cast<double>(180 * k), TppUnitType::utInches, "x"), 180000);
  // The factor differs from the exact 1/25.4 as a double, which is why the tests round to
  // micrometres instead of comparing raw floats.
  EXPECT_NE(static_cast<double>(k), 1 / 25.4);
  // A value too large for micrometres and NaN are both refused with EConvertError.
  EXPECT_THROW(ToMicrons(1e30, TppUnitType::utInches, "Left"), EConvertError);
  EXPECT_THROW(ToMicrons(std::nan(""), TppUnitType::utInches, "Left"), EConvertError);
}

class GridLayoutTest : public ::testing::Test {
 protected:
  // Every report in these tests measures in millimetres, so a placed component and its band read
  // in mm.
  GridLayoutTest() : report(nullptr) { report.SetUnits(TppUnitType::utMillimeters); }

  // A negative height, the default, leaves the band's own height unchanged. The report is set
  // before the height so the height is read in the report's millimetres.
  template <class B>
  B* Band(float height_mm = -1) {
    auto* b = new B(&report);
    b->SetReport(&report);
    if (height_mm >= 0) b->SetHeight(height_mm);
    return b;
  }

  TppReport report;
};

TEST_F(GridLayoutTest, BandTakesReportUnitsAndHeightIsInThem) {
  auto* header = Band<TppHeaderBand>(10);
  EXPECT_EQ(header->Units(), TppUnitType::utMillimeters);
  // 10 mm is stored as 10000 micrometres and read back as 10 in the band's units.
  EXPECT_EQ(header->HeightMicrons(), 10000);
  EXPECT_FLOAT_EQ(header->Height(), 10.0f);
  // A band made before the report's units changed follows them.
  report.SetUnits(TppUnitType::utInches);
  // The stored 10000 micrometres now read as 10 / 25.4, about 0.3937 inch.
  EXPECT_FLOAT_EQ(header->Height(), 10.0f / 25.4f);
}

TEST_F(GridLayoutTest, ComponentIsInInchesUntilItsBandIsSet) {
  auto* header = Band<TppHeaderBand>(10);
  auto* label = new TppLabel(header);
  // A label not yet on a band measures in inches, whatever the report uses.
  EXPECT_EQ(label->Units(), TppUnitType::utInches);
  label->SetLeft(1);
  // 1 inch is stored as 25400 micrometres.
  EXPECT_EQ(label->LeftMicrons(), 25400);
  label->SetBand(header);
  EXPECT_EQ(label->Units(), TppUnitType::utMillimeters);
  // Setting the band changes only the units they are read in: the same 25400 micrometres now read
  // as 25.4 mm.
  EXPECT_FLOAT_EQ(label->Left(), 25.4f);
  // From now on values are millimetres.
  label->SetTop(3);
  EXPECT_EQ(label->TopMicrons(), 3000);
}

TEST_F(GridLayoutTest, ColumnsOf50And150PixelsGiveCellsOf45And135Millimetres) {
  auto* header = Band<TppHeaderBand>(10);
  auto* detail = Band<TppDetailBand>(10);
  const int widths[] = {50, 150};
  const int total = 200;
  // 180 mm spread over 200 pixels: s = 180 * k / 200 inches per pixel. The first column, 50 pixels
  // wide, is 50 * s = 45 * k inches, which rounds to 45000 micrometres.
  const double s = (180 * static_cast<double>(k)) / total;  // inches per pixel
  int x = 0;
  std::vector<TppLabel*> labels;
  std::vector<TppLine*> lines;
  for (int w : widths) {
    auto* label = new TppLabel(header);
    label->SetLeft(static_cast<float>(x * s));
    // 1 * k inch is 1 mm, stored as 1000 micrometres.
    label->SetTop(1 * k);
    label->SetWidth(static_cast<float>(w * s));
    label->SetBand(header);
    labels.push_back(label);
    auto* line = new TppLine(&report);
    line->SetPosition(TppLinePosition::lpLeft);
    line->SetLeft(static_cast<float>(x * s));
    line->SetTop(0);
    // The band's height reads 10 mm, but the line is not placed yet, so it is multiplied by k to
    // give inches.
    line->SetHeight(detail->Height() * k);
    line->SetBand(detail);
    lines.push_back(line);
    x += w;
  }
  auto* right = new TppLine(&report);
  right->SetPosition(TppLinePosition::lpLeft);
  // total * s is 180 * k inches, so the right edge lands at 180000 micrometres.
  right->SetLeft(static_cast<float>(total * s));
  right->SetHeight(detail->Height() * k);
  right->SetBand(detail);
  auto* top = new TppLine(&report);
  top->SetPosition(TppLinePosition::lpTop);
  top->SetHeight(1);  // a raw value in the line's units at that moment: inches
  top->SetWidth(static_cast<float>(total * s));
  top->SetBand(detail);

  // Each expected value is the worked value in millimetres times 1000, which shows the
  // single-precision factor rounds back to whole millimetres.
  EXPECT_EQ(labels[0]->LeftMicrons(), 0);
  EXPECT_EQ(labels[0]->WidthMicrons(), 45000);
  EXPECT_EQ(labels[1]->LeftMicrons(), 45000);
  EXPECT_EQ(labels[1]->WidthMicrons(), 135000);
  EXPECT_EQ(labels[1]->TopMicrons(), 1000);
  EXPECT_FLOAT_EQ(labels[1]->Width(), 135.0f);
  EXPECT_EQ(lines[1]->LeftMicrons(), 45000);
  EXPECT_EQ(right->LeftMicrons(), 180000);
  EXPECT_EQ(lines[0]->HeightMicrons(), detail->HeightMicrons());  // as tall as its band
  EXPECT_EQ(top->HeightMicrons(), 25400);                         // 1 inch, not 1 mm
  EXPECT_EQ(top->WidthMicrons(), 180000);
}

TEST_F(GridLayoutTest, TitleCentredOn200MillimetresAndBandFourLabelHeightsTall) {
  // The empty caption checks the same layout when the measured width is small or zero.
  for (const char* caption : {"Monthly sales", ""}) {
    SCOPED_TRACE(caption);
    // Clears the bands made by the previous iteration.
    report.FreeBands();
    auto* title = Band<TppTitleBand>();
    auto* label = new TppLabel(title);
    label->SetAutoSize(true);
    label->Font().SetSize(16);
    label->SetCaption(caption);
    const float w = label->Width();  // inches: not yet placed
    // (200 * k - w) / 2 puts the label's centre at 100 mm, with both values in inches.
    label->SetLeft((200 * k - w) / 2);
    const float h = label->Height();
    // Top is twice the label's height, in inches because the label is not yet placed.
    label->SetTop(2 * h);
    label->SetBand(title);
    title->SetHeight(4 * label->Height());  // millimetres now

    const TMicrons centre = label->LeftMicrons() + label->WidthMicrons() / 2;
    // The tolerance of 2 micrometres allows for rounding through the float factor.
    EXPECT_NEAR(centre, 100000, 2);
    EXPECT_NEAR(label->TopMicrons(), 2 * label->HeightMicrons(), 2);
    EXPECT_NEAR(title->HeightMicrons(), 4 * label->HeightMicrons(), 2);
  }
}

TEST_F(GridLayoutTest, DataTextsAt30MillimetreStepsAndGrowingWidths) {
  auto* detail = Band<TppDetailBand>(10);
  // Seven texts at lefts of 0, 30, up to 180 mm and widths of 5, 10, up to 35 mm, each given in
  // inches before placement and read back in mm.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    auto* text = new TppDBText(&report);
    text->SetLeft(30.0f * static_cast<float>(i) * k);
    text->SetTop(0);
    text->SetWidth(5.0f * static_cast<float>(i + 1) * k);
    text->SetBand(detail);
    EXPECT_NEAR(text->Left(), 30.0f * static_cast<float>(i), 0.001f);
    EXPECT_NEAR(text->Width(), 5.0f * static_cast<float>(i + 1), 0.001f);
  }
}

TEST(AutoSizeTest, LabelTakesTheMeasuredSizeOfItsCaption) {
  TppLabel label(nullptr);
  label.Font().SetName("DejaVu Sans");
  label.Font().SetSize(12);
  // Without AutoSize the value is 5 inches, 127000 micrometres, because an unplaced label measures
  // in inches.
  label.SetWidth(5);
  label.SetCaption("Total");
  EXPECT_EQ(label.WidthMicrons(), 127000);  // no AutoSize: the width stays
  label.SetAutoSize(true);
  render::TFontSpec spec;
  spec.Name = "DejaVu Sans";
  spec.Size = 12;
  // Measures the caption with the same font name and size, so the label's size must equal this
  // extent exactly.
  render::TTextExtent e = render::MeasureText(spec, "Total");
  EXPECT_EQ(label.WidthMicrons(), e.Width);
  EXPECT_EQ(label.HeightMicrons(), e.Height);
  const TMicrons short_width = label.WidthMicrons();
  label.SetCaption("Total for the month");
  EXPECT_GT(label.WidthMicrons(), short_width);
  const TMicrons at12 = label.WidthMicrons();
  label.Font().SetSize(24);  // a font change measures again
  EXPECT_GT(label.WidthMicrons(), at12);
  label.SetWidth(0.1f);  // an auto-sized label keeps its measured width
  EXPECT_GT(label.WidthMicrons(), at12);
}

TEST(AutoSizeTest, CaptionThatIsNotGbkStillMeasures) {
  TppLabel label(nullptr);
  label.SetAutoSize(true);
  // These bytes are not valid GBK, yet measuring still produces a positive width.
  label.SetCaption(std::string("\xFF\xFF\x80", 3));
  EXPECT_GT(label.WidthMicrons(), 0);
}

TEST(GeometryTest, NegativeSizesAndOutOfRangeValuesAreRefused) {
  TppLine line(nullptr);
  // Negative sizes and weights and positions too large to store are all refused.
  EXPECT_THROW(line.SetWidth(-1), EConvertError);
  EXPECT_THROW(line.SetHeightMicrons(-5), EConvertError);
  EXPECT_THROW(line.SetLeft(3e30f), EConvertError);
  EXPECT_THROW(line.SetWeight(-0.5f), EConvertError);
  line.SetLeft(-1);  // a position may lie left of the band
  // -1 inch is stored as -25400 micrometres.
  EXPECT_EQ(line.LeftMicrons(), -25400);
}

}  // namespace
}  // namespace zorv
