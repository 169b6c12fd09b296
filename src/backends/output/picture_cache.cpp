// SPDX-License-Identifier: Apache-2.0

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/message_catalog.h"
#include "output/picture_cache_p.h"
#include "render/image_data.h"
#include "render/render_error.h"
#include "render/units.h"

namespace zorv::render::detail {

namespace {

// Up to this, a picture is decoded whole rather than only the part that shows.
constexpr std::size_t kWholePictureBytes = std::size_t{16} << 20;

// What of a picture to decode for drawing it over box at pixels_per_point: its pixels under
// visible at that resolution or the picture's own, whichever is less. The whole picture when
// that is small, so that each picture is decoded once whatever parts of it show (and a JPEG at
// its own size goes into a PDF as it is); only the part that shows when the whole would be
// large, as a picture far larger than its component is.
TDecodeRequest RequestFor(const TImageData& image, TPictureCache::TRect box,
                          TPictureCache::TRect visible, double pixels_per_point) {
  const double box_w = box.X1 - box.X0, box_h = box.Y1 - box.Y0;
  const double per_x = image.PixelWidth / box_w, per_y = image.PixelHeight / box_h;  // per point
  // A pixel the edge only grazes through rounding is not one that shows.
  constexpr double kGraze = 1e-6;
  auto size = [pixels_per_point](int pixels, double per_point) {
    const double need = std::ceil(pixels / per_point * pixels_per_point - kGraze);
    const int least = (pixels + kMaxScaleDown - 1) / kMaxScaleDown;
    return std::clamp(static_cast<int>(std::min<double>(need, pixels)), std::max(1, least), pixels);
  };
  TDecodeRequest r;
  r.Region = {0, 0, image.PixelWidth, image.PixelHeight};
  r.Width = size(image.PixelWidth, per_x);
  r.Height = size(image.PixelHeight, per_y);
  if (DecodeBytes(image, r) <= kWholePictureBytes) return r;

  auto clamp = [](double v, int limit) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
  };
  r.Region.X0 = clamp(std::floor((visible.X0 - box.X0) * per_x + kGraze), image.PixelWidth);
  r.Region.Y0 = clamp(std::floor((visible.Y0 - box.Y0) * per_y + kGraze), image.PixelHeight);
  r.Region.X1 = clamp(std::ceil((visible.X1 - box.X0) * per_x - kGraze), image.PixelWidth);
  r.Region.Y1 = clamp(std::ceil((visible.Y1 - box.Y0) * per_y - kGraze), image.PixelHeight);
  if (r.Region.Width() <= 0 || r.Region.Height() <= 0) return {};
  r.Width = size(r.Region.Width(), per_x);
  r.Height = size(r.Region.Height(), per_y);
  return r;
}

}  // namespace

TPictureCache::TPlacement TPictureCache::Place(const std::shared_ptr<const TImageData>& image,
                                               TRect box, TRect visible, double pixels_per_point) {
  TPlacement placement;
  if (image == nullptr || box.X1 <= box.X0 || box.Y1 <= box.Y0 || image->PixelWidth <= 0 ||
      image->PixelHeight <= 0) {
    return placement;
  }
  const TDecodeRequest request = RequestFor(*image, box, visible, pixels_per_point);
  if (request.Width <= 0 || request.Height <= 0) return placement;

  const std::size_t need = DecodeBytes(*image, request);
  if (need > kMaxDecodedPictureBytes) {
    const double dpi = pixels_per_point * kPointsPerInch;
    throw ERenderError(Format(
        N_("A %s picture of %d x %d pixels printed %.0f x %.0f mm needs %d x %d pixels at %.0f "
           "dpi, %zu MB decoded, more than the %zu MB a picture may take: print it smaller"),
        image->Format == TImageFormat::Png ? "PNG" : "JPEG", image->PixelWidth, image->PixelHeight,
        PointsToMicrons(box.X1 - box.X0) / 1000, PointsToMicrons(box.Y1 - box.Y0) / 1000,
        request.Width, request.Height, dpi, (need + (1 << 20) - 1) >> 20,
        kMaxDecodedPictureBytes >> 20));
  }

  std::size_t hash = 0;
  placement.Surface = Find(image, request, hash);
  if (placement.Surface == nullptr) placement.Surface = Add(image, hash, request);
  const double per_x = image->PixelWidth / (box.X1 - box.X0);
  const double per_y = image->PixelHeight / (box.Y1 - box.Y0);
  placement.X = box.X0 + request.Region.X0 / per_x;
  placement.Y = box.Y0 + request.Region.Y0 / per_y;
  placement.ScaleX = request.Region.Width() / per_x / request.Width;
  placement.ScaleY = request.Region.Height() / per_y / request.Height;
  return placement;
}

cairo_surface_t* TPictureCache::Find(const std::shared_ptr<const TImageData>& image,
                                     const TDecodeRequest& request, std::size_t& hash) {
  auto use = [this](std::list<TEntry>::iterator it) {
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().Surface.get();
  };
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->Image == image && it->Request == request) return use(it);
  }
  // The same bytes from another source: a data field's picture is read anew for each record,
  // a cached page's pictures when the page is read back.
  hash = std::hash<std::string>{}(image->Bytes);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->Hash == hash && it->Request == request && it->Image->Bytes == image->Bytes) {
      return use(it);
    }
  }
  return nullptr;
}

cairo_surface_t* TPictureCache::Add(const std::shared_ptr<const TImageData>& image,
                                    std::size_t hash, const TDecodeRequest& request) {
  TEntry entry;
  entry.Image = image;
  entry.Hash = hash;
  entry.Request = request;
  entry.Surface = DecodeImage(*image, request);
  entry.Bytes = DecodeBytes(*image, request) + image->Bytes.size();
  // What was used longest ago goes first; the newest stays, whatever its size.
  while (!entries_.empty() && bytes_ + entry.Bytes > kMaxDecodedPictureBytes) {
    bytes_ -= entries_.back().Bytes;
    entries_.pop_back();
  }
  bytes_ += entry.Bytes;
  entries_.push_front(std::move(entry));
  return entries_.front().Surface.get();
}

}  // namespace zorv::render::detail
