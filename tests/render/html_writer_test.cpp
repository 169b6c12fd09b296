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

}  // namespace
}  // namespace zorv::render
