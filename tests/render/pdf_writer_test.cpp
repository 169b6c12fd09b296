// SPDX-License-Identifier: Apache-2.0

#include "render/pdf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "core/gbk.h"
#include "render/text_metrics.h"
#include "render/units.h"
#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

// Each test gets its own temporary folder, removed with everything in it when the fixture ends;
// Files() lists the names inside it.
class PdfWriterTest : public ::testing::Test {
 protected:
  TTempDir dir_;
};

// Three pages of rows on three paper sizes, a Chinese caption, a frame: what a tabular report
// prints.
TEST_F(PdfWriterTest, WritesPagesInOrderWithEmbeddedFontsAndExactPaperSizes) {
  const std::string path = dir_ / "report.pdf";
  struct Paper {
    TMicrons width, height;
    const char* points;  // as pdfinfo shows the size
  };
  // Sizes run from micrometres to points at 72 per inch: 210 mm is 210 / 25.4 * 72 = 595.276 pt,
  // and 215.9 x 279.4 mm is 8.5 x 11 in, or 612 x 792 pt.
  const Paper papers[] = {{210000, 297000, "595.276 x 841.89 pts"},
                          {297000, 210000, "841.89 x 595.276 pts"},
                          {215900, 279400, "612 x 792 pts"}};
  {
    TPdfInfo info;
    info.Title = "Orders";
    TPdfWriter writer(path, info);
    // The row number carries on across pages, so the ids run R0000 to R0059 and the order check
    // below can catch pages written out of order.
    int row = 0;
    for (int p = 0; p < 3; ++p) {
      TPage page;
      page.Width = papers[p].width;
      page.Height = papers[p].height;
      page.PageNo = p + 1;
      if (p == 0) {
        page.Ops.push_back(Text({20 * kMm, 10 * kMm, 170 * kMm, 10 * kMm}, "销售订单汇总表",
                                Font("宋体", 16, {TFontStyle::fsBold}), THAlign::Center));
      }
      for (int i = 0; i < 20; ++i, ++row) {
        // Row i starts at 30 + 6i mm, so the twentieth row ends at 150 mm, the bottom of the frame
        // drawn after the loop.
        const TMicrons top = 30 * kMm + i * 6 * kMm;
        char id[32];
        std::snprintf(id, sizeof id, "R%04d", row);
        // The three cells sit side by side from 20 to 150 mm, which is the width of the rule and
        // the frame.
        page.Ops.push_back(Text({20 * kMm, top, 30 * kMm, 6 * kMm}, id));
        page.Ops.push_back(Text({50 * kMm, top, 60 * kMm, 6 * kMm}, "客户 Customer"));
        page.Ops.push_back(Text({110 * kMm, top, 40 * kMm, 6 * kMm},
                                std::to_string(row * 7) + ".50", Font("Courier New"),
                                THAlign::Right));
        const TLineOp rule{20 * kMm, top + 6 * kMm, 150 * kMm, top + 6 * kMm, 200};
        page.Ops.emplace_back(rule);
      }
      // The frame runs 20 to 150 mm across and 30 to 150 mm down, so it encloses all twenty rows.
      page.Ops.push_back(TRectOp{{20 * kMm, 30 * kMm, 130 * kMm, 120 * kMm}, clNone, clBlack, 300});
      writer.AddPage(page);
    }
    EXPECT_EQ(writer.PageCount(), 3);
    writer.Finish();
  }
  // Only the finished file is left in the folder, with no temporary file beside it.
  EXPECT_EQ(dir_.Files(), std::vector<std::string>{"report.pdf"});

  // The padding in the expected strings follows pdfinfo's column layout, so a change of blanks
  // there breaks the match.
  const std::string info = RunTool("pdfinfo -f 1 -l 3 " + Quote(path));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Orders"), std::string::npos) << info;
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NE(info.find("Page    " + std::to_string(p + 1) + " size:  " + papers[p].points),
              std::string::npos)
        << info;
  }

  // With -layout, each row comes out as one line, so its id, name and amount can be read together.
  const std::string text = RunTool("pdftotext -layout " + Quote(path) + " -");
  EXPECT_NE(text.find("销售订单汇总表"), std::string::npos) << text;
  size_t at = 0;
  for (int row = 0; row < 60; ++row) {
    char id[32];
    std::snprintf(id, sizeof id, "R%04d", row);
    // The search starts where the previous id was found, so each id must come after the one before
    // it.
    size_t found = text.find(id, at);
    ASSERT_NE(found, std::string::npos) << id << " missing or out of order";
    // The row reads as one line: id, name, amount.
    std::string line = text.substr(found, text.find('\n', found) - found);
    // The name, one or more blanks, then the amount: row 3 must read "客户 Customer" followed by
    // blanks and "21.50".
    EXPECT_TRUE(
        std::regex_search(line, std::regex("客户 Customer +" + std::to_string(row * 7) + "\\.50")))
        << line;
    at = found;
  }

  const std::string fonts = RunTool("pdffonts " + Quote(path));
  // The trailing blank keeps "DejaVuSans" from also matching DejaVuSansMono or DejaVuSans-Bold.
  // Arial maps to DejaVuSans, Courier New to DejaVuSansMono and bold 宋体 to NotoSerifCJKsc-Bold.
  EXPECT_NE(fonts.find("DejaVuSans "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("NotoSerifCJKsc-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("NotoSansCJKsc-Regular"), std::string::npos) << fonts;  // 客户 in Arial
  // Every font is embedded: the "emb" column says yes on each font line.
  std::istringstream lines(fonts);
  std::string line;
  int font_lines = 0;
  while (std::getline(lines, line)) {
    // The header and dashed separator lines are skipped, so only lines naming a font are counted.
    if (line.starts_with("name") || line.starts_with("----")) continue;
    ++font_lines;
    // The emb column must read yes, followed by the sub and uni columns and the object and
    // generation numbers at the end of the line.
    EXPECT_TRUE(std::regex_search(line, std::regex(" yes (yes|no) +(yes|no) +[0-9]+ +[0-9]+$")))
        << line;
  }
  EXPECT_GE(font_lines, 4);
}

TEST_F(PdfWriterTest, StylesChooseFacesAndMeasuredWidthIsPrintedWidth) {
  const std::string path = dir_ / "styles.pdf";
  // All six samples go on one A4 page, one row per case.
  TPage page = A4();
  struct Case {
    TFontSpec font;
    const char* face;  // as pdffonts names it
  };
  // Underline and strikeout draw lines but do not change the face: Courier New underlined still
  // maps to DejaVuSansMono.
  const Case cases[] = {{Font("Arial"), "DejaVuSans "},
                        {Font("Arial", 10, {TFontStyle::fsBold}), "DejaVuSans-Bold "},
                        {Font("Arial", 10, {TFontStyle::fsItalic}), "DejaVuSans-Oblique "},
                        {Font("Times New Roman", 10, {TFontStyle::fsBold, TFontStyle::fsItalic}),
                         "DejaVuSerif-BoldItalic "},
                        {Font("Courier New", 10, {TFontStyle::fsUnderline}), "DejaVuSansMono "},
                        {Font("SimHei", 10, {TFontStyle::fsStrikeOut}), "NotoSansCJKsc-Regular "}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Case i starts 20 + 10i mm down, so case 5 sits at 70 mm.
    page.Ops.push_back(
        Text({20 * kMm, static_cast<TMicrons>(20 + 10 * i) * kMm, 150 * kMm, 8 * kMm},
             "Amount" + std::to_string(i), cases[i].font));
  }
  TPdfWriter writer(path);
  writer.AddPage(page);
  writer.Finish();
  const std::string fonts = RunTool("pdffonts " + Quote(path));
  // With -bbox, each word comes out as an element with xMin, yMin, xMax and yMax in points.
  const std::string boxes = RunTool("pdftotext -bbox " + Quote(path) + " -");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(fonts.find(cases[i].face), std::string::npos) << fonts;
    std::smatch m;
    const std::string word = "Amount" + std::to_string(i);
    ASSERT_TRUE(std::regex_search(
        boxes, m,
        std::regex("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>" + word + "<")));
    const double printed = std::stod(m[2]) - std::stod(m[1]);
    // The measured width is in micrometres and is turned into points, so the measured width and
    // the printed width must agree within 0.05 pt.
    EXPECT_NEAR(printed, MicronsToPoints(MeasureText(cases[i].font, word).Width), 0.05);
    // Left-aligned text starts at the box's left edge: 20 mm is about 56.69 pt.
    EXPECT_NEAR(std::stod(m[1]), MicronsToPoints(20 * kMm), 0.05);
  }
}

TEST_F(PdfWriterTest, UnwritablePathsRaiseNamingThePathAndLeaveNothing) {
  { std::ofstream(dir_ / "a-file") << "x"; }
  std::vector<std::string> paths = {dir_ / "no-such-folder/out.pdf", dir_ / "a-file/out.pdf",
                                    dir_.Path().string(), dir_ / "缺少的文件夹/报表.pdf", ""};
  // Root can write into read-only folders, so the read-only case is only added when not running as
  // root.
  const bool root = geteuid() == 0;  // root writes into read-only folders
  if (!root) {
    std::filesystem::create_directory(dir_ / "read-only");
    // The owner may only read and list this folder, so no file can be created in it.
    std::filesystem::permissions(dir_ / "read-only", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    paths.push_back(dir_ / "read-only/out.pdf");
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    try {
      TPdfWriter writer(path);
      FAIL() << "no error";
    } catch (const ERenderError& e) {
      // The message quotes the path in GBK, so the Chinese path matches only after Utf8ToGbk.
      // ASCII paths are the same bytes in both encodings.
      EXPECT_NE(e.Message().find("\"" + Utf8ToGbk(path) + "\""), std::string::npos) << e.Message();
      EXPECT_EQ(e.Message().find("Cannot create file"), 0u) << e.Message();
    }
  }
  // No failed attempt leaves a file behind: only the folders and files made by the test itself
  // remain.
  std::vector<std::string> expected = {"a-file"};
  if (!root) {
    expected.push_back("read-only");
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "read-only"));
  }
  EXPECT_EQ(dir_.Files(), expected);
}

TEST_F(PdfWriterTest, NothingAppearsAtThePathUntilFinished) {
  const std::string path = dir_ / "报表.pdf";
  { std::ofstream(path) << "previous"; }
  TPage page = A4();
  page.Ops.push_back(Text({20 * kMm, 20 * kMm, 100 * kMm, 10 * kMm}, "new content"));
  {
    TPdfWriter writer(path);
    writer.AddPage(page);
    // Pages go into a temporary file next to the target, so the target is untouched meanwhile.
    EXPECT_EQ(dir_.Files().size(), 2u);  // the temporary file beside it
    for (const std::string& name : dir_.Files()) {
      if (name != "报表.pdf") {
        EXPECT_TRUE(name.ends_with(".tmp")) << name;
      }
    }
    EXPECT_EQ(ReadFile(path), "previous");
  }  // abandoned
  // A writer destroyed without Finish removes its temporary file and leaves the old file as it
  // was.
  EXPECT_EQ(dir_.Files(), std::vector<std::string>{"报表.pdf"});
  EXPECT_EQ(ReadFile(path), "previous");

  {  // a document without pages is an error, not an empty file
    TPdfWriter writer(path);
    EXPECT_THROW(writer.Finish(), ERenderError);
  }
  EXPECT_EQ(ReadFile(path), "previous");

  TPdfWriter writer(path);
  // The bad widths are zero, a negative width, and 5080001, which is one micrometre past 5080 mm
  // (200 in).
  for (TMicrons bad : {0, -210000, 5080001}) {
    TPage wrong = page;
    wrong.Width = bad;
    try {
      writer.AddPage(wrong);
      FAIL() << bad;
    } catch (const ERenderError& e) {
      // The message gives the page size as width x height in micrometres, for example "0 x
      // 297000".
      EXPECT_NE(e.Message().find(std::to_string(bad) + " x 297000"), std::string::npos)
          << e.Message();
    }
  }
  // A refused page adds nothing, so a good page can still follow it.
  writer.AddPage(page);  // the bad pages left the document usable
  writer.Finish();
  // Once Finish has run, the writer takes no more pages.
  EXPECT_THROW(writer.AddPage(page), EInvalidOperation);
  EXPECT_EQ(dir_.Files(), std::vector<std::string>{"报表.pdf"});
  EXPECT_NE(RunTool("pdftotext " + Quote(path) + " -").find("new content"), std::string::npos);
  // The newline keeps "1" from matching the start of a larger page count.
  EXPECT_NE(RunTool("pdfinfo " + Quote(path)).find("Pages:           1\n"), std::string::npos);
}

}  // namespace
}  // namespace zorv::render
