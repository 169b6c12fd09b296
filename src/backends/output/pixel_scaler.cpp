// SPDX-License-Identifier: Apache-2.0

#include <algorithm>
#include <cstring>

#include "output/pixel_scaler_p.h"

namespace zorv::render::detail {

namespace {

// The first of the n source positions that fall in output position o of m.
long long FirstSource(long long o, long long n, long long m) { return (o * n + m - 1) / m; }

}  // namespace

TPixelScaler::TPixelScaler(TPixelRegion region, int out_width, int out_height, unsigned char* out,
                           int stride, bool in_order)
    : region_(region),
      out_width_(out_width),
      out_height_(out_height),
      out_(out),
      stride_(stride),
      in_order_(in_order),
      column_(static_cast<std::size_t>(region.Width())),
      columns_in_(static_cast<std::size_t>(out_width), 0),
      sums_(WorkingBytes(out_width, out_height, in_order) / sizeof(std::uint32_t), 0) {
  const long long n = region.Width();
  for (long long x = 0; x < n; ++x) {
    // Each source column goes to output column floor(x * out_width / n), the same rule Add uses
    // for rows, so WriteRow's counts match. With 10 source columns and out_width 4, columns 0-2,
    // 3-4, 5-7 and 8-9 map to outputs 0 to 3, and columns_in_ becomes 3, 2, 3, 2.
    const auto o = static_cast<int>(x * out_width / n);
    column_[static_cast<std::size_t>(x)] = o;
    ++columns_in_[static_cast<std::size_t>(o)];
  }
}

std::size_t TPixelScaler::WorkingBytes(int out_width, int out_height, bool in_order) {
  const std::size_t pixels =
      static_cast<std::size_t>(out_width) * static_cast<std::size_t>(in_order ? 1 : out_height);
  // There are four 32-bit sums per output pixel, for one output row in order or for every row
  // otherwise.
  return pixels * 4 * sizeof(std::uint32_t);
}

void TPixelScaler::Add(int y, int x0, int step, const std::uint32_t* pixels, int count) {
  if (y < region_.Y0 || y >= region_.Y1) return;
  const long long oy = static_cast<long long>(y - region_.Y0) * out_height_ / region_.Height();
  std::uint32_t* row = sums_.data();
  // In order, a source row that lands in a later output row means the earlier output rows are
  // complete, so they are written and the sums are cleared.
  if (in_order_) {
    while (row_ < oy) WriteRow(row_++, row);  // each output row gathers at least one source row
  } else {
    row += static_cast<std::size_t>(oy) * static_cast<std::size_t>(out_width_) * 4;
  }
  // The pixels of the region only: from the first at or after X0, to the last before X1.
  int i = 0;
  // This skips to the first pixel at or past X0 by rounding up. For x0 1, step 2 and X0 4, i is 2
  // and x is 5.
  if (x0 < region_.X0) i = (region_.X0 - x0 + step - 1) / step;
  for (int x = x0 + i * step; i < count && x < region_.X1; ++i, x += step) {
    const std::uint32_t p = pixels[i];
    std::uint32_t* s =
        row + static_cast<std::size_t>(column_[static_cast<std::size_t>(x - region_.X0)]) * 4;
    // Each channel of 0xAARRGGBB is summed apart. kMaxScaleDown keeps every sum within 32 bits.
    s[0] += p >> 24;
    s[1] += (p >> 16) & 0xFF;
    s[2] += (p >> 8) & 0xFF;
    s[3] += p & 0xFF;
  }
}

void TPixelScaler::WriteRow(int oy, const std::uint32_t* sums) {
  // This counts the source rows of output row oy. For a height of 10 into 4 rows, row 0 gathers
  // rows 0 to 2.
  const long long rows = FirstSource(oy + 1, region_.Height(), out_height_) -
                         FirstSource(oy, region_.Height(), out_height_);
  auto* out = reinterpret_cast<std::uint32_t*>(out_ + static_cast<std::ptrdiff_t>(oy) * stride_);
  for (int ox = 0; ox < out_width_; ++ox) {
    const std::uint64_t n =
        static_cast<std::uint64_t>(rows) * columns_in_[static_cast<std::size_t>(ox)];
    const std::uint32_t* s = sums + static_cast<std::size_t>(ox) * 4;
    // Adding n / 2 before dividing rounds the mean to nearest.
    auto mean = [n](std::uint32_t sum) { return static_cast<std::uint32_t>((sum + n / 2) / n); };
    out[ox] = (mean(s[0]) << 24) | (mean(s[1]) << 16) | (mean(s[2]) << 8) | mean(s[3]);
  }
  if (in_order_) std::fill(sums_.begin(), sums_.end(), 0);
}

void TPixelScaler::Finish() {
  if (in_order_) {
    while (row_ < out_height_) WriteRow(row_++, sums_.data());
    return;
  }
  for (int oy = 0; oy < out_height_; ++oy) {
    WriteRow(
        oy, sums_.data() + static_cast<std::size_t>(oy) * static_cast<std::size_t>(out_width_) * 4);
  }
}

}  // namespace zorv::render::detail
