// SPDX-License-Identifier: Apache-2.0
// The headers of PNG (signature, IHDR, pHYs) and JPEG (JFIF APP0 density, the SOF frame) files.
#include "render/image_data.h"

#include <cstdint>

#include "core/message_catalog.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

// Reads four bytes from at as a big-endian unsigned value; every caller has already checked that
// at + 4 lies within b.
std::uint32_t Be32(std::string_view b, size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(b[at + 3])};
}
unsigned Be16(std::string_view b, size_t at) {
  return (unsigned{static_cast<unsigned char>(b[at])} << 8) |
         unsigned{static_cast<unsigned char>(b[at + 1])};
}

[[noreturn]] void Damaged(const char* format, const char* what) {
  throw ERenderError(Format(N_("The %s picture is damaged: %s"), format, what));
}

struct TSize {
  long long Width = 0, Height = 0;
};

TSize ReadPngHeader(std::string_view b, TImageData& image) {
  // Signature, then IHDR: length, type, width, height.
  if (b.size() < 33 || b.substr(12, 4) != "IHDR") Damaged("PNG", "its IHDR header is missing");
  // Widened to long long, so a width up to 2^32 - 1 reaches ReadImageData's limit checks unchanged
  // instead of wrapping.
  const TSize size{Be32(b, 16), Be32(b, 20)};
  // pHYs, if it comes before the pixels: pixels per metre on both axes.
  for (size_t at = 8; at + 12 <= b.size();) {
    const std::uint32_t length = Be32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    // at + 12 <= size keeps the subtraction from wrapping; a chunk that runs past the end stops
    // the walk and leaves the 96 dpi default.
    if (type == "IDAT" || type == "IEND" || length > b.size() - at - 12) break;
    // The unit byte follows the two 4-byte densities, at data offset 8; 1 means the densities are
    // per metre.
    if (type == "pHYs" && length >= 9 && b[at + 16] == 1) {
      // Per metre times 0.0254 is per inch: 3780 gives 96.012 dpi.
      const double x = Be32(b, at + 8) * 0.0254, y = Be32(b, at + 12) * 0.0254;
      if (x >= 1 && y >= 1 && x <= 100000 && y <= 100000) image.DpiX = x, image.DpiY = y;
    }
    at += 12 + length;
  }
  return size;
}

TSize ReadJpegHeader(std::string_view b, TImageData& image) {
  // Bytes 0 and 1 are the start marker; the fill-byte loop then skips byte 2, which ReadImageData
  // has checked.
  size_t at = 2;
  for (;;) {
    while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) ++at;  // fill bytes
    if (at + 3 > b.size()) Damaged("JPEG", "no frame header before its end");
    const auto marker = static_cast<unsigned char>(b[at]);
    // Every marker must follow a 0xFF; reaching either of these markers before a frame header
    // means the file has none.
    if (static_cast<unsigned char>(b[at - 1]) != 0xFF || marker == 0xD9 || marker == 0xDA) {
      Damaged("JPEG", "no frame header before its pixels");
    }
    const unsigned length = Be16(b, at + 1);
    // length counts its own two bytes, so the segment ends at at + 1 + length; at + 3 <= size
    // keeps the subtraction from wrapping.
    if (length < 2 || length > b.size() - at - 1) Damaged("JPEG", "a segment runs past its end");
    const std::string_view segment = b.substr(at + 3, length - 2);
    if (marker == 0xE0 && segment.size() >= 12 &&
        segment.substr(0, 5) == std::string_view("JFIF\0", 5)) {
      // segment starts after the length: five identifier bytes, two version bytes, the units at 7,
      // then the densities at 8 and 10.
      const unsigned units = static_cast<unsigned char>(segment[7]);
      const double x = Be16(segment, 8), y = Be16(segment, 10);
      // Units 1 are per inch and 2 per centimetre, so 118 per cm gives 299.72 dpi; any other unit
      // keeps 96.
      const double per_inch = units == 1 ? 1 : units == 2 ? 2.54 : 0;
      if (per_inch > 0 && x > 0 && y > 0) image.DpiX = x * per_inch, image.DpiY = y * per_inch;
    }
    // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC): precision, height, width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (segment.size() < 6) Damaged("JPEG", "its frame header is cut short");
      // Frame data holds the precision at 0, the height at 1 and the width at 3; TSize takes the
      // width first.
      return {Be16(segment, 3), Be16(segment, 1)};
    }
    // Skips the marker, the segment and the byte after it, so that the b[at - 1] check sees that
    // byte.
    at += 1 + length + 1;
  }
}

}  // namespace

bool LooksLikeImage(std::string_view bytes) {
  return bytes.substr(0, kPngSignature.size()) == kPngSignature ||
         bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3);
}

// Taken by value so the bytes can be moved into the result without a copy.
std::shared_ptr<const TImageData> ReadImageData(std::string bytes) {
  auto image = std::make_shared<TImageData>();
  const std::string_view b = bytes;
  TSize size;
  if (b.substr(0, kPngSignature.size()) == kPngSignature) {
    image->Format = TImageFormat::Png;
    size = ReadPngHeader(b, *image);
  } else if (b.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) {
    image->Format = TImageFormat::Jpeg;
    size = ReadJpegHeader(b, *image);
  } else {
    throw ERenderError(Format(N_("%zu bytes are not a PNG or JPEG picture"), bytes.size()));
  }
  const char* format = image->Format == TImageFormat::Png ? "PNG" : "JPEG";
  if (size.Width < 1 || size.Height < 1) {
    throw ERenderError(
        Format(N_("A %s picture of %lld x %lld pixels is empty"), format, size.Width, size.Height));
  }
  // The first two tests bound each side to 32767, so the product cannot overflow; 8192 x 8192 is
  // exactly 2^26 and passes, while 8193 x 8192 is refused.
  if (size.Width > kMaxImageSide || size.Height > kMaxImageSide ||
      size.Width * size.Height > kMaxImagePixels) {
    throw ERenderError(
        Format(N_("A %s picture of %lld x %lld pixels is larger than the %d pixels a "
                  "side and %lld pixels in all a page can hold"),
               format, size.Width, size.Height, kMaxImageSide, kMaxImagePixels));
  }
  image->PixelWidth = static_cast<int>(size.Width);
  image->PixelHeight = static_cast<int>(size.Height);
  // Done last, because b views bytes and would dangle once they are moved.
  image->Bytes = std::move(bytes);
  return image;
}

}  // namespace zorv::render
