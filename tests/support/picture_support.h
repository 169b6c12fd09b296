// SPDX-License-Identifier: Apache-2.0
// Real PNG and JPEG files for tests of pictures: a page of one colour (with a black square in
// its top-left quarter, so that a picture's orientation and placement show) drawn by the PNG
// writer, or written as a PDF and turned into a JPEG by poppler's pdftoppm.
#pragma once

#include <string>

#include "render/page.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "render/render_error.h"
#include "support/tool_support.h"

namespace zorv::testing {

inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// width x height pixels at 96 dpi of colour, the top-left quarter black.
inline render::TPage PicturePage(int width_px, int height_px, TColor colour) {
  render::TPage page;
  page.Width = width_px * 25400 / 96;
  page.Height = height_px * 25400 / 96;
  page.Ops.emplace_back(render::TRectOp{{0, 0, page.Width, page.Height}, colour, clNone, 0});
  page.Ops.emplace_back(
      render::TRectOp{{0, 0, page.Width / 2, page.Height / 2}, clBlack, clNone, 0});
  return page;
}

// A PNG of width x height pixels at 96 dpi, as above.
inline std::string MakePng(const TTempDir& dir, int width_px, int height_px, TColor colour) {
  const std::string path = dir / "picture.png";
  render::WritePagePng(PicturePage(width_px, height_px, colour), path, 96);
  return ReadBytes(path);
}

// A JPEG of width x height pixels at 96 dpi, as above; progressive: in scans of increasing
// detail, which a decoder holds whole.
inline std::string MakeJpeg(const TTempDir& dir, int width_px, int height_px, TColor colour,
                            bool progressive = false) {
  const std::string pdf = dir / "picture.pdf";
  {
    render::TPdfWriter writer(pdf);
    writer.AddPage(PicturePage(width_px, height_px, colour));
    writer.Finish();
  }
  RunTool(std::string("pdftoppm -jpeg ") + (progressive ? "-jpegopt progressive=y " : "") +
          "-r 96 -singlefile " + Quote(pdf) + " " + Quote(dir / "picture"));
  return ReadBytes(dir / "picture.jpg");
}

}  // namespace zorv::testing
