#include "render/pdf_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <regex>

#include "render/text_metrics.h"
#include "render/units.h"
#include "render_test_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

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
  const Paper papers[] = {{210000, 297000, "595.276 x 841.89 pts"},
                          {297000, 210000, "841.89 x 595.276 pts"},
                          {215900, 279400, "612 x 792 pts"}};
  {
    TPdfInfo info;
    info.Title = "Orders";
    TPdfWriter writer(path, info);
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
        const TMicrons top = 30 * kMm + i * 6 * kMm;
        char id[32];
        std::snprintf(id, sizeof id, "R%04d", row);
        page.Ops.push_back(Text({20 * kMm, top, 30 * kMm, 6 * kMm}, id));
        page.Ops.push_back(Text({50 * kMm, top, 60 * kMm, 6 * kMm}, "客户 Customer"));
        page.Ops.push_back(Text({110 * kMm, top, 40 * kMm, 6 * kMm},
                                std::to_string(row * 7) + ".50", Font("Courier New"),
                                THAlign::Right));
        page.Ops.push_back(TLineOp{20 * kMm, top + 6 * kMm, 150 * kMm, top + 6 * kMm, 200});
      }
      page.Ops.push_back(TRectOp{{20 * kMm, 30 * kMm, 130 * kMm, 120 * kMm}, clNone, clBlack, 300});
      writer.AddPage(page);
    }
    EXPECT_EQ(writer.PageCount(), 3);
    writer.Finish();
  }
  EXPECT_EQ(dir_.Files(), std::vector<std::string>{"report.pdf"});

  const std::string info = RunTool("pdfinfo -f 1 -l 3 " + Quote(path));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Orders"), std::string::npos) << info;
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NE(info.find("Page    " + std::to_string(p + 1) + " size:  " + papers[p].points),
              std::string::npos)
        << info;
  }

  const std::string text = RunTool("pdftotext -layout " + Quote(path) + " -");
  EXPECT_NE(text.find("销售订单汇总表"), std::string::npos) << text;
  size_t at = 0;
  for (int row = 0; row < 60; ++row) {
    char id[32];
    std::snprintf(id, sizeof id, "R%04d", row);
    size_t found = text.find(id, at);
    ASSERT_NE(found, std::string::npos) << id << " missing or out of order";
    // The row reads as one line: id, name, amount.
    std::string line = text.substr(found, text.find('\n', found) - found);
    EXPECT_TRUE(
        std::regex_search(line, std::regex("客户 Customer +" + std::to_string(row * 7) + "\\.50")))
        << line;
    at = found;
  }

  const std::string fonts = RunTool("pdffonts " + Quote(path));
  EXPECT_NE(fonts.find("DejaVuSans "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("NotoSerifCJKsc-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("NotoSansCJKsc-Regular"), std::string::npos) << fonts;  // 客户 in Arial
  // Every font is embedded: the "emb" column says yes on each font line.
  std::istringstream lines(fonts);
  std::string line;
  int font_lines = 0;
  while (std::getline(lines, line)) {
    if (line.starts_with("name") || line.starts_with("----")) continue;
    ++font_lines;
    EXPECT_TRUE(std::regex_search(line, std::regex(" yes (yes|no) +(yes|no) +[0-9]+ +[0-9]+$")))
        << line;
  }
  EXPECT_GE(font_lines, 4);
}

}  // namespace
}  // namespace zorv::render
