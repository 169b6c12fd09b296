// PNG through cairo's own reader; JPEG through libjpeg, whose errors jump back here (setjmp)
// rather than end the process, as its default handler would.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>  // needs size_t and FILE declared first
// clang-format on

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/image_surface_p.h"
#include "render/render_error.h"

namespace zorv::render::detail {

namespace {

struct TPngSource {
  std::string_view Bytes;
  size_t At = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<TPngSource*>(closure);
  if (length > source->Bytes.size() - source->At) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->Bytes.data() + source->At, length);
  source->At += length;
  return CAIRO_STATUS_SUCCESS;
}

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, error->Message);
  std::longjmp(error->Jump, 1);
}

void JpegWarn(j_common_ptr /*info*/, int /*level*/) {}

// Decodes into rows of cairo's RGB24 (0x00RRGGBB words). Only trivially destructible objects
// live in this function, so a jump back from libjpeg skips no destructor. Returns false with
// the message in error.
bool DecodeJpegInto(const TImageData& image, unsigned char* pixels, int stride, TJpegError& error) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JpegFail;
  error.Manager.emit_message = JpegWarn;
  if (setjmp(error.Jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(image.Bytes.data()),
               static_cast<unsigned long>(image.Bytes.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  if (static_cast<int>(info.output_width) != image.PixelWidth ||
      static_cast<int>(info.output_height) != image.PixelHeight) {
    std::snprintf(error.Message, sizeof error.Message, "its frame is %ux%u, its header said %dx%d",
                  info.output_width, info.output_height, image.PixelWidth, image.PixelHeight);
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * 4, 1);
  while (info.output_scanline < info.output_height) {
    unsigned char* out = pixels + static_cast<std::ptrdiff_t>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, row, 1);
    if (!cmyk) {
      std::memcpy(out, row[0], info.output_width * 4);
      continue;
    }
    // Adobe's CMYK JPEGs store the inks inverted: each stored value is already 255 - ink.
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      const unsigned char* p = row[0] + x * 4;
      const unsigned k = p[3];
      auto* word = reinterpret_cast<std::uint32_t*>(out + x * 4);
      *word = ((p[0] * k / 255) << 16) | ((p[1] * k / 255) << 8) | (p[2] * k / 255);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

void DropBytes(void* data) { delete static_cast<std::string*>(data); }

// Attaches bytes as mime data of that type; the surface keeps its own copy.
void AttachMime(cairo_surface_t* surface, const char* type, std::string bytes) {
  auto* copy = new std::string(std::move(bytes));
  const cairo_status_t status = cairo_surface_set_mime_data(
      surface, type, reinterpret_cast<const unsigned char*>(copy->data()), copy->size(), DropBytes,
      copy);
  if (status != CAIRO_STATUS_SUCCESS) {
    delete copy;
    throw ERenderError(Format("A picture cannot be prepared: %s", cairo_status_to_string(status)));
  }
}

const char* FormatName(const TImageData& image) {
  return image.Format == TImageFormat::Png ? "PNG" : "JPEG";
}

// Why a picture cannot be decoded, for people. Cairo's PNG reader answers "out of memory" for
// data that is damaged too; a picture whose pixels take little memory is damaged.
std::string DecodeFailure(const TImageData& image, cairo_status_t status) {
  constexpr double kSmallPixelBytes = 256.0 * 1024 * 1024;
  const double pixel_bytes = 4.0 * image.PixelWidth * image.PixelHeight;
  if (status == CAIRO_STATUS_NO_MEMORY && pixel_bytes < kSmallPixelBytes) {
    return "its image data is damaged; save the picture again and load the new file into the "
           "report";
  }
  return cairo_status_to_string(status);
}

}  // namespace

TSurfacePtr DecodeImage(const TImageData& image) {
  TSurfacePtr surface;
  if (image.Format == TImageFormat::Png) {
    TPngSource source{image.Bytes};
    surface.reset(cairo_image_surface_create_from_png_stream(ReadPng, &source));
  } else {
    surface.reset(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.PixelWidth, image.PixelHeight));
    if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) {
      auto error = std::make_unique<TJpegError>();
      cairo_surface_flush(surface.get());
      if (!DecodeJpegInto(image, cairo_image_surface_get_data(surface.get()),
                          cairo_image_surface_get_stride(surface.get()), *error)) {
        throw ERenderError(Format("The JPEG picture of %d x %d pixels cannot be decoded: %s",
                                  image.PixelWidth, image.PixelHeight, error->Message));
      }
      cairo_surface_mark_dirty(surface.get());
    }
  }
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ERenderError(Format("The %s picture of %d x %d pixels cannot be decoded: %s",
                              FormatName(image), image.PixelWidth, image.PixelHeight,
                              DecodeFailure(image, status).c_str()));
  }
  if (image.Format == TImageFormat::Jpeg)
    AttachMime(surface.get(), CAIRO_MIME_TYPE_JPEG, image.Bytes);
  // The same bytes are the same picture, wherever they came from.
  const std::string id = Format("zorv-%s-%zu-%zx", FormatName(image), image.Bytes.size(),
                                std::hash<std::string>{}(image.Bytes));
  AttachMime(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, id);
  return surface;
}

}  // namespace zorv::render::detail
