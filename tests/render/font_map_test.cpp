// SPDX-License-Identifier: Apache-2.0

#include "render/font_map.h"

#include <gtest/gtest.h>

#include "core/font.h"
#include "core/gbk.h"
#include "render/pdf_writer.h"
#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

// Each name is resolved in turn, and the result is checked on three points: the primary family,
// that it did not fall back, and that the family list leads with that primary.
TEST(FontMapTest, MapsUsualReportFontsToInstalledFamiliesWithoutWarning) {
  struct Case {
    const char* name;
    const char* primary;
  };
  // Case, surrounding spaces and a leading '@' all map to the same family as the plain name:
  // "ARIAL", " Helvetica " and "@宋体" expect the same primary as "Arial", "Helvetica" and "宋体".
  const Case cases[] = {
      {"宋体", "Noto Serif CJK SC"},
      {"SimSun", "Noto Serif CJK SC"},
      {"NSimSun", "Noto Serif CJK SC"},
      {"新宋体", "Noto Serif CJK SC"},
      {"@宋体", "Noto Serif CJK SC"},
      {"楷体_GB2312", "Noto Serif CJK SC"},
      {"仿宋", "Noto Serif CJK SC"},
      {"黑体", "Noto Sans CJK SC"},
      {"SimHei", "Noto Sans CJK SC"},
      {"Microsoft YaHei", "Noto Sans CJK SC"},
      {"微软雅黑", "Noto Sans CJK SC"},
      {"Arial", "DejaVu Sans"},
      {"ARIAL", "DejaVu Sans"},
      {" Helvetica ", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"Verdana", "DejaVu Sans"},
      {"MS Sans Serif", "DejaVu Sans"},
      {"Times New Roman", "DejaVu Serif"},
      {"Courier New", "DejaVu Sans Mono"},
      {"dejavu serif", "DejaVu Serif"},  // an installed family is used as it is
  };
  // The warnings list is created before any name is resolved, so the empty check after the loop
  // covers every case.
  TWarnings warnings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFontFamily family = ResolveFontFamily(c.name);
    EXPECT_EQ(family.Primary, c.primary);
    EXPECT_FALSE(family.FellBack);
    // Families begins with the primary, and the next check finds a CJK SC family in it for every
    // face, Latin faces included.
    EXPECT_TRUE(family.Families.starts_with(c.primary)) << family.Families;
    // Chinese inside any face still finds a CJK font.
    EXPECT_NE(family.Families.find("CJK SC"), std::string::npos) << family.Families;
  }
  EXPECT_TRUE(warnings.List().empty());
}

TEST(FontMapTest, UnknownFontFallsBackAndSaysSoOncePerName) {
  TWarnings warnings;
  for (int i = 0; i < 3; ++i) {
    TFontFamily family = ResolveFontFamily("Zorv No Such Face");
    EXPECT_TRUE(family.FellBack);
    EXPECT_EQ(family.Primary, kDefaultFontFamily);
  }
  ResolveFontFamily("Zorv Another Missing Face");
  // Three lookups of the same missing name and one lookup of another give exactly two warnings,
  // one per distinct name. The first warning quotes the name and names DejaVu Sans as its
  // replacement.
  ASSERT_EQ(warnings.List().size(), 2u);
  EXPECT_NE(warnings.List()[0].find("\"Zorv No Such Face\""), std::string::npos);
  EXPECT_NE(warnings.List()[0].find("DejaVu Sans"), std::string::npos);
  EXPECT_NE(warnings.List()[1].find("\"Zorv Another Missing Face\""), std::string::npos);

  // Drawing with the missing face neither warns again nor fails: it draws in the default.
  TTempDir dir;
  TPage page = A4();
  page.Ops.push_back(
      Text({20 * kMm, 20 * kMm, 100 * kMm, 10 * kMm}, "fallback text", Font("Zorv No Such Face")));
  TPdfWriter writer(dir / "fallback.pdf");
  writer.AddPage(page);
  writer.Finish();
  // The count is still two, so drawing with a name that already fell back raises no new warning.
  EXPECT_EQ(warnings.List().size(), 2u);
  // The trailing space in "DejaVuSans " keeps DejaVuSans-Bold or DejaVuSansMono from counting as a
  // match.
  EXPECT_NE(RunTool("pdffonts " + Quote(dir / "fallback.pdf")).find("DejaVuSans "),
            std::string::npos);
  // With "-", pdftotext writes to standard output, so finding the string shows the text was drawn
  // and not dropped.
  EXPECT_NE(RunTool("pdftotext " + Quote(dir / "fallback.pdf") + " -").find("fallback text"),
            std::string::npos);
}

TEST(FontMapTest, TextNoFontCanDrawIsReportedOncePerFamily) {
  TWarnings warnings;
  TTempDir dir;
  TPage page = A4();
  // A private-use character: no installed font has a glyph for it.
  for (int i = 0; i < 3; ++i) {
    page.Ops.push_back(Text({20 * kMm, (20 + 10 * i) * kMm, 100 * kMm, 10 * kMm},
                            "mark \xEE\x80\x80", Font("DejaVu Sans Mono")));
  }
  TPdfWriter writer(dir / "unknown.pdf");
  writer.AddPage(page);
  writer.Finish();
  // Three texts in one family with the same undrawable character yield a single warning, and it
  // names that family.
  ASSERT_EQ(warnings.List().size(), 1u);
  EXPECT_NE(warnings.List()[0].find("DejaVu Sans Mono"), std::string::npos) << warnings.List()[0];
}

TEST(FontMapTest, FontSpecCopiesAFontAndConvertsItsName) {
  TFont font;
  // The name is stored as GBK bytes, and From converts it back to UTF-8; the expected "黑体" in the
  // check below is UTF-8.
  font.SetName(Utf8ToGbk("黑体"));
  font.SetSize(14);
  font.SetStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
  font.SetColor(clNavy);
  TFontSpec spec = TFontSpec::From(font);
  EXPECT_EQ(spec.Name, "黑体");
  EXPECT_EQ(spec.Size, 14);
  EXPECT_EQ(spec.Style, (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  EXPECT_EQ(spec.Color, clNavy);
}

}  // namespace
}  // namespace zorv::render
