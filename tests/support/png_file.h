// SPDX-License-Identifier: Apache-2.0
// PNG files of any size written row by row through libpng, so that a test can make a picture
// of many millions of pixels without holding them: one colour, the top-left quarter black (so
// that placement and orientation show), optionally with the right half transparent, and
// optionally interlaced.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/font.h"

namespace zorv::testing {

struct TPngSpec {
  int Width = 0;
  int Height = 0;
  TColor Colour = clRed;          // 0x00BBGGRR
  bool TransparentRight = false;  // RGBA, the right half's alpha 0
  bool Interlaced = false;        // Adam7
};

namespace detail {
inline void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
inline void NoPngFlush(png_structp /*png*/) {}
}  // namespace detail

// The file's bytes, or "" (and a test failure) when libpng fails.
inline std::string MakeLargePng(const TPngSpec& spec) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng failed";
    return "";
  }
  png_set_write_fn(png, &bytes, detail::AppendPngBytes, detail::NoPngFlush);
  png_set_compression_level(png, 1);
  const int channels = spec.TransparentRight ? 4 : 3;
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.Width),
               static_cast<png_uint_32>(spec.Height), 8,
               spec.TransparentRight ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               spec.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  // Two kinds of row: through the black quarter, and below it.
  std::vector<png_byte> rows[2];
  const auto r = static_cast<png_byte>(spec.Colour & 0xFF);
  const auto g = static_cast<png_byte>((spec.Colour >> 8) & 0xFF);
  const auto b = static_cast<png_byte>((spec.Colour >> 16) & 0xFF);
  for (int top = 0; top < 2; ++top) {
    std::vector<png_byte>& row = rows[top];
    row.resize(static_cast<size_t>(spec.Width) * static_cast<size_t>(channels));
    for (int x = 0; x < spec.Width; ++x) {
      png_byte* p = &row[static_cast<size_t>(x) * static_cast<size_t>(channels)];
      const bool black = top == 1 && x < spec.Width / 2;
      p[0] = black ? 0 : r;
      p[1] = black ? 0 : g;
      p[2] = black ? 0 : b;
      if (channels == 4) p[3] = x < spec.Width / 2 ? 255 : 0;
    }
  }
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < spec.Height; ++y) png_write_row(png, rows[y < spec.Height / 2].data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace zorv::testing
