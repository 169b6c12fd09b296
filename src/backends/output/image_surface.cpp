// SPDX-License-Identifier: Apache-2.0
// PNG through libpng and JPEG through libjpeg, row by row, each row scaled as it comes
// (render/pixel_scaler_p.h). Both libraries report errors by a jump back here (setjmp) rather
// than end the process or unwind through C code: the functions they jump out of hold only
// trivially destructible objects, and what must be freed lives in their callers.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>  // needs size_t and FILE declared first
#include <jerror.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_catalog.h"
#include "output/image_surface_p.h"
#include "render/image_data.h"
#include "render/render_error.h"

namespace zorv::render::detail {

namespace {

const char* FormatName(const TImageData& image) {
  return image.Format == TImageFormat::Png ? "PNG" : "JPEG";
}

// Where decoded rows go: the scaler, fed premultiplied ARGB words.
struct TRowSink {
  TPixelScaler* Scaler;
  std::uint32_t* Words;  // a row's worth of room
};

// --- PNG ------------------------------------------------------------------------------------

// Byte 28 of the file, the IHDR's interlace method (ReadImageData has checked the IHDR is there).
bool IsInterlacedPng(const TImageData& image) {
  return image.Bytes.size() > 28 && image.Bytes[28] != 0;
}

struct TPngSource {
  std::string_view Bytes;
  size_t At = 0;
};

struct TPngError {
  std::jmp_buf Jump;
  char Message[256] = {};
};

void PngFail(png_structp png, png_const_charp message) {
  auto* error = static_cast<TPngError*>(png_get_error_ptr(png));
  std::snprintf(error->Message, sizeof error->Message, "%s", message);
  std::longjmp(error->Jump, 1);
}

void PngWarn(png_structp /*png*/, png_const_charp /*message*/) {}

void PngRead(png_structp png, png_bytep data, size_t length) {
  auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
  if (length > source->Bytes.size() - source->At) png_error(png, "the file ends early");
  std::memcpy(data, source->Bytes.data() + source->At, length);
  source->At += length;
}

// Straight RGBA bytes to premultiplied ARGB words.
void PremultiplyRgba(const unsigned char* rgba, int count, std::uint32_t* out) {
  for (int i = 0; i < count; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    auto mul = [a](unsigned c) { return (c * a + 127) / 255; };
    out[i] = (a << 24) | (mul(rgba[0]) << 16) | (mul(rgba[1]) << 8) | mul(rgba[2]);
  }
}

// Reads every row, pass by pass for an interlaced file, into the sink as 8-bit RGBA.
// row: room for a whole row (4 bytes a pixel).
bool DecodePngRows(const TImageData& image, unsigned char* row, TRowSink& sink, TPngError& error) {
  TPngSource source{image.Bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngFail, PngWarn);
  if (png == nullptr) {
    std::snprintf(error.Message, sizeof error.Message, "libpng cannot start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (setjmp(error.Jump) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (info == nullptr) png_error(png, "libpng cannot start");
  png_set_read_fn(png, &source, PngRead);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (static_cast<int>(width) != image.PixelWidth ||
      static_cast<int>(height) != image.PixelHeight) {
    png_error(png, "its size differs from its header's");
  }
  // Whatever the colour type and depth: 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Not png_set_interlace_handling: that needs the whole picture. Each pass is a picture of
  // its own whose pixels lie on a grid of the whole.
  const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) > static_cast<size_t>(width) * 4) {
    png_error(png, "its rows are longer than 4 bytes a pixel");
  }
  // Adam7: where each pass's pixels start on the whole picture's grid, and how far apart.
  static constexpr int kStartX[] = {0, 4, 0, 2, 0, 1, 0}, kStartY[] = {0, 0, 4, 0, 2, 0, 1};
  static constexpr int kStepX[] = {8, 8, 4, 4, 2, 2, 1}, kStepY[] = {8, 8, 8, 4, 4, 2, 2};
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
    const int x0 = interlaced ? kStartX[pass] : 0, y0 = interlaced ? kStartY[pass] : 0;
    const int dx = interlaced ? kStepX[pass] : 1, dy = interlaced ? kStepY[pass] : 1;
    const int cols = w > x0 ? (w - x0 + dx - 1) / dx : 0;
    const int rows = h > y0 ? (h - y0 + dy - 1) / dy : 0;
    if (cols == 0 || rows == 0) continue;  // libpng skips empty passes too
    for (int r = 0; r < rows; ++r) {
      png_read_row(png, row, nullptr);
      PremultiplyRgba(row, cols, sink.Words);
      sink.Scaler->Add(y0 + r * dy, x0, dx, sink.Words, cols);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// --- JPEG -----------------------------------------------------------------------------------

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  bool OutOfMemory = false;
};

void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, error->Message);
  const int code = info->err->msg_code;
  error->OutOfMemory = code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
  std::longjmp(error->Jump, 1);
}

void JpegWarn(j_common_ptr /*info*/, int /*level*/) {}

// The JPEG's own scaling, in eighths: the fewest that keep at least `need` pixels of `size`.
unsigned JpegEighths(int size, int need) {
  for (unsigned m = 1; m < 8; ++m) {
    if ((static_cast<long long>(size) * m + 7) / 8 >= need) return m;
  }
  return 8;
}

// The request's region in the pixels of a JPEG decoded at m/8 of its size.
TPixelRegion ScaledRegion(const TPixelRegion& r, unsigned m) {
  auto down = [m](int v) { return static_cast<int>(static_cast<long long>(v) * m / 8); };
  auto up = [m](int v) { return static_cast<int>((static_cast<long long>(v) * m + 7) / 8); };
  return {down(r.X0), down(r.Y0), up(r.X1), up(r.Y1)};
}

// Decodes at m/8 of the picture's size into the sink (whose scaler expects the region scaled
// so), each row as premultiplied words. row: room for a whole row at that scale, 4 bytes a
// pixel.
bool DecodeJpegRows(const TImageData& image, unsigned m, unsigned char* row, TRowSink& sink,
                    TJpegError& error) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JpegFail;
  error.Manager.emit_message = JpegWarn;
  if (setjmp(error.Jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // A progressive file is held whole while it is decoded: within the budget, or refused.
  info.mem->max_memory_to_use = static_cast<long>(kMaxDecodedPictureBytes);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(image.Bytes.data()),
               static_cast<unsigned long>(image.Bytes.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  info.scale_num = m;
  info.scale_denom = 8;
  jpeg_calc_output_dimensions(&info);
  const JDIMENSION expect_w = info.output_width, expect_h = info.output_height;
  if (info.image_width != static_cast<JDIMENSION>(image.PixelWidth) ||
      info.image_height != static_cast<JDIMENSION>(image.PixelHeight)) {
    std::snprintf(error.Message, sizeof error.Message, "its frame is %ux%u, its header said %dx%d",
                  info.image_width, info.image_height, image.PixelWidth, image.PixelHeight);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  if (info.output_width != expect_w || info.output_height != expect_h) {
    std::snprintf(error.Message, sizeof error.Message, "it decodes to an unexpected size");
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPROW rows[1] = {row};
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    const int w = static_cast<int>(info.output_width);
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = row + x * 4;
      if (!cmyk) {  // B, G, R, X in memory
        sink.Words[x] =
            0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      } else {
        // Adobe's CMYK JPEGs store the inks inverted: each stored value is already 255 - ink.
        const unsigned k = p[3];
        sink.Words[x] =
            0xFF000000u | ((p[0] * k / 255) << 16) | ((p[1] * k / 255) << 8) | (p[2] * k / 255);
      }
    }
    sink.Scaler->Add(y, 0, 1, sink.Words, w);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// --- Surfaces -------------------------------------------------------------------------------

void DropBytes(void* data) { delete static_cast<std::string*>(data); }

// Attaches bytes as mime data of that type; the surface keeps its own copy.
void AttachMime(cairo_surface_t* surface, const char* type, std::string bytes) {
  auto* copy = new std::string(std::move(bytes));
  const cairo_status_t status = cairo_surface_set_mime_data(
      surface, type, reinterpret_cast<const unsigned char*>(copy->data()), copy->size(), DropBytes,
      copy);
  if (status != CAIRO_STATUS_SUCCESS) {
    delete copy;
    throw ERenderError(
        Format(N_("A picture cannot be prepared: %s"), cairo_status_to_string(status)));
  }
}

bool IsWhole(const TImageData& image, const TDecodeRequest& request) {
  return request.Region == TPixelRegion{0, 0, image.PixelWidth, image.PixelHeight} &&
         request.Width == image.PixelWidth && request.Height == image.PixelHeight;
}

// Whether the picture can have transparent pixels: PNGs with alpha or a transparent colour.
bool MayBeTransparent(const TImageData& image) {
  if (image.Format != TImageFormat::Png) return false;
  const std::string_view b = image.Bytes;
  const auto color_type = b.size() > 25 ? static_cast<unsigned char>(b[25]) : 6;
  if (color_type == 4 || color_type == 6) return true;  // grey or colour with alpha
  return b.find("tRNS") != std::string_view::npos;
}

}  // namespace

std::size_t DecodeBytes(const TImageData& image, const TDecodeRequest& request) {
  const bool in_order = image.Format == TImageFormat::Jpeg || !IsInterlacedPng(image);
  const std::size_t surface =
      static_cast<std::size_t>(request.Width) * static_cast<std::size_t>(request.Height) * 4;
  return surface + TPixelScaler::WorkingBytes(request.Width, request.Height, in_order);
}

TSurfacePtr DecodeImage(const TImageData& image, const TDecodeRequest& request) {
  const char* format = FormatName(image);
  TSurfacePtr surface(
      cairo_image_surface_create(MayBeTransparent(image) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                 request.Width, request.Height));
  cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ERenderError(
        Format(N_("The %s picture of %d x %d pixels cannot be decoded at %d x %d: %s"), format,
               image.PixelWidth, image.PixelHeight, request.Width, request.Height,
               cairo_status_to_string(status)));
  }
  cairo_surface_flush(surface.get());
  unsigned char* out = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());

  bool decoded = false;
  std::string message;
  if (image.Format == TImageFormat::Png) {
    std::vector<unsigned char> row(static_cast<size_t>(image.PixelWidth) * 4);
    std::vector<std::uint32_t> words(static_cast<size_t>(image.PixelWidth));
    TPixelScaler scaler(request.Region, request.Width, request.Height, out, stride,
                        !IsInterlacedPng(image));
    TRowSink sink{&scaler, words.data()};
    auto error = std::make_unique<TPngError>();
    decoded = DecodePngRows(image, row.data(), sink, *error);
    if (decoded) scaler.Finish();
    message = error->Message;
  } else {
    // libjpeg scales by eighths on its own, cheaper than any filter after it.
    const unsigned m = std::max(JpegEighths(request.Region.Width(), request.Width),
                                JpegEighths(request.Region.Height(), request.Height));
    const int width = static_cast<int>((static_cast<long long>(image.PixelWidth) * m + 7) / 8);
    // At least the request's size on each side: ceil(x1 * m / 8) - floor(x0 * m / 8) is at
    // least ceil((x1 - x0) * m / 8).
    const TPixelRegion region = ScaledRegion(request.Region, m);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    std::vector<std::uint32_t> words(static_cast<size_t>(width));
    TPixelScaler scaler(region, request.Width, request.Height, out, stride, true);
    TRowSink sink{&scaler, words.data()};
    auto error = std::make_unique<TJpegError>();
    decoded = DecodeJpegRows(image, m, row.data(), sink, *error);
    if (decoded) scaler.Finish();
    if (!decoded && error->OutOfMemory) {
      throw ERenderError(
          Format(N_("The JPEG picture of %d x %d pixels needs more than the %zu MB a picture may "
                    "take to be decoded (a progressive JPEG is held whole meanwhile): save it as "
                    "a baseline JPEG, or with fewer pixels"),
                 image.PixelWidth, image.PixelHeight, kMaxDecodedPictureBytes >> 20));
    }
    message = error->Message;
  }
  if (!decoded) {
    // The decoder's own words name the fault; what a person can do about it is the same.
    throw ERenderError(Format(N_("The %s picture of %d x %d pixels cannot be decoded: its image "
                                 "data is damaged; save the picture again and load the new file "
                                 "into the report (%s)"),
                              format, image.PixelWidth, image.PixelHeight, message.c_str()));
  }
  cairo_surface_mark_dirty(surface.get());
  if (image.Format == TImageFormat::Jpeg && IsWhole(image, request)) {
    AttachMime(surface.get(), CAIRO_MIME_TYPE_JPEG, image.Bytes);
  }
  // The same bytes are the same picture, wherever they came from; scaled or cut, another.
  const std::string id =
      Format("zorv-%s-%zu-%zx-%d.%d.%d.%d-%dx%d", format, image.Bytes.size(),
             std::hash<std::string>{}(image.Bytes), request.Region.X0, request.Region.Y0,
             request.Region.X1, request.Region.Y1, request.Width, request.Height);
  AttachMime(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, id);
  return surface;
}

}  // namespace zorv::render::detail
