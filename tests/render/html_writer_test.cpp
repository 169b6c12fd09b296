// SPDX-License-Identifier: Apache-2.0

#include "render/html_writer.h"

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

// A turned text is its upright box (width and height swapped about the same centre) turned by
// CSS about its centre, so that it covers the box on the page.
TEST(HtmlWriterTest, ATurnedTextIsItsUprightBoxTurnedAboutItsCentre) {
  TTempDir dir;
  const std::string path = dir / "turned.html";
  TPage page = A4();
  TTextOp text = Text({20 * kMm, 30 * kMm, 10 * kMm, 60 * kMm}, "ZORV-1001");
  text.Rotation = TRotation::Deg90;
  page.Ops.emplace_back(text);
  THtmlWriter writer(path, "turned");
  writer.AddPage(page);
  writer.Finish();
  const std::string html = ReadFile(path);
  EXPECT_NE(
      html.find(
          "left:-5.000mm;top:55.000mm;width:60.000mm;height:10.000mm;transform:rotate(90deg)"),
      std::string::npos)
      << html;
}

// Shapes (a report's shape component) reach the page: a filled ellipse, a framed rounded
// rectangle with its corners, a dashed frame.
TEST(HtmlWriterTest, ShapesAreDrawnWithTheirCornersAndFrames) {
  TTempDir dir;
  const std::string path = dir / "shapes.html";
  TPage page = A4();
  TShapeOp ellipse;
  ellipse.Kind = TShapeKind::Ellipse;
  ellipse.Box = {10 * kMm, 10 * kMm, 40 * kMm, 20 * kMm};
  ellipse.Fill = 0x0000FF;  // red, as colours are stored
  ellipse.Pen = clNone;
  TShapeOp rounded;
  rounded.Kind = TShapeKind::RoundRect;
  rounded.Box = {10 * kMm, 40 * kMm, 40 * kMm, 20 * kMm};
  rounded.Radius = 3 * kMm;
  TShapeOp dashed = rounded;
  dashed.Kind = TShapeKind::Rectangle;
  dashed.Style = TLineStyle::Dash;
  page.Ops.emplace_back(ellipse);
  page.Ops.emplace_back(rounded);
  page.Ops.emplace_back(dashed);
  THtmlWriter writer(path, "shapes");
  writer.AddPage(page);
  writer.Finish();
  const std::string html = ReadFile(path);
  EXPECT_NE(html.find("background:#ff0000;border-radius:50%"), std::string::npos) << html;
  EXPECT_NE(html.find("solid #000000;border-radius:3.000mm"), std::string::npos) << html;
  EXPECT_NE(html.find("dashed #000000\""), std::string::npos) << html;
}

}  // namespace
}  // namespace zorv::render
