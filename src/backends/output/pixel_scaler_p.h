// SPDX-License-Identifier: Apache-2.0
// Not part of the API: a picture scaled down while it is decoded, so that only the pixels the
// output shows are ever held, never the picture's own.
//
// Each source pixel of a region is added to the output pixel it falls in, and each output pixel
// becomes the mean of its source pixels (a box filter), in premultiplied ARGB as cairo keeps
// pixels. Rows that arrive top to bottom, whole, need the sums of one output row; the passes of
// an interlaced picture need sums for the whole output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorv::render::detail {

// Source pixels [X0, X1) x [Y0, Y1).
struct TPixelRegion {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  int Width() const { return X1 - X0; }
  int Height() const { return Y1 - Y0; }
  friend bool operator==(const TPixelRegion&, const TPixelRegion&) = default;
};

// The most source pixels one output pixel may gather along a side: 4096 x 4096 of 255 at most
// still fit the 32-bit sums.
inline constexpr int kMaxScaleDown = 4096;

// A value owned by one decode; borrows the output, which must outlive it.
class TPixelScaler {
 public:
  // out: out_width x out_height 32-bit pixels, stride bytes a row, written as output rows
  // complete. Each output side is at most the region's and at least its 1/kMaxScaleDown.
  // in_order: rows come top to bottom, each whole (else any order, in pieces).
  TPixelScaler(TPixelRegion region, int out_width, int out_height, unsigned char* out, int stride,
               bool in_order);

  // The bytes the sums take for such a decode, beside the output.
  static std::size_t WorkingBytes(int out_width, int out_height, bool in_order);

  // Source pixels of row y at x = x0, x0 + step, ... (count of them), premultiplied
  // 0xAARRGGBB. Pixels outside the region are passed over.
  void Add(int y, int x0, int step, const std::uint32_t* pixels, int count);
  // Writes the output rows not yet written; the output is complete after this.
  void Finish();

 private:
  void WriteRow(int oy, const std::uint32_t* sums);

  TPixelRegion region_;
  int out_width_, out_height_;
  unsigned char* out_;
  int stride_;
  bool in_order_;
  std::vector<int> column_;                // output column of each source column of the region
  std::vector<std::uint32_t> columns_in_;  // source columns gathered by each output column
  std::vector<std::uint32_t> sums_;        // 4 a pixel (a, r, g, b): one output row, or all of them
  int row_ = 0;                            // in order: the output row being summed
};

}  // namespace zorv::render::detail
