// SPDX-License-Identifier: Apache-2.0
// Helpers for the renderer's tests: a temporary folder, poppler's tools, page building.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/page.h"
#include "render/render_error.h"
#include "support/tool_support.h"

namespace zorv::render::testing {

using zorv::testing::Quote;
using zorv::testing::RunTool;
// A folder of its own for a test, removed with everything in it.
class TTempDir : public zorv::testing::TTempDir {
 public:
  TTempDir() : zorv::testing::TTempDir("zorv-render") {}
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Collects render warnings for its life and puts the previous handler back after.
class TWarnings {
 public:
  TWarnings()
      : previous_(SetRenderWarningHandler([this](const std::string& m) { list_.push_back(m); })) {}
  ~TWarnings() { SetRenderWarningHandler(std::move(previous_)); }
  const std::vector<std::string>& List() const { return list_; }

 private:
  std::vector<std::string> list_;
  TRenderWarningHandler previous_;
};

inline constexpr TMicrons kMm = 1000;

inline TFontSpec Font(std::string name, int size = 10, TFontStyles style = {},
                      TColor color = clBlack) {
  TFontSpec f;
  f.Name = std::move(name);
  f.Size = size;
  f.Style = style;
  f.Color = color;
  return f;
}

inline TTextOp Text(TBox box, std::string text, TFontSpec font = Font("Arial"),
                    THAlign align = THAlign::Left, bool wrap = false) {
  TTextOp op;
  op.Box = box;
  op.Text = std::move(text);
  op.Font = std::move(font);
  op.Align = align;
  op.WordWrap = wrap;
  return op;
}

inline TPage A4(int page_no = 1) {
  TPage page;
  page.Width = 210 * kMm;
  page.Height = 297 * kMm;
  page.PageNo = page_no;
  return page;
}

// A grey raster of a PDF page through poppler (pdftoppm -gray), 0 black .. 255 white.
struct TGrayImage {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Pixels;
  int At(int x, int y) const { return Pixels[static_cast<size_t>(y * Width + x)]; }
};

inline TGrayImage RasterisePdfPage(const std::string& pdf, int page, int dpi,
                                   const std::string& out_prefix) {
  RunTool("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
          std::to_string(page) + " -singlefile " + Quote(pdf) + " " + Quote(out_prefix));
  std::string data = ReadFile(out_prefix + ".pgm");
  TGrayImage image;
  int maxval = 0;
  int consumed = 0;
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &image.Width, &image.Height, &maxval, &consumed) !=
      3) {
    ADD_FAILURE() << "not a PGM file";
    return image;
  }
  const size_t start = static_cast<size_t>(consumed) + 1;  // one blank after the header
  image.Pixels.assign(data.begin() + static_cast<std::ptrdiff_t>(start), data.end());
  EXPECT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width * image.Height));
  return image;
}

// Micrometres to pixels of a raster at dpi.
inline int Px(TMicrons microns, int dpi) { return static_cast<int>(microns * dpi / 25400); }

}  // namespace zorv::render::testing
