// SPDX-License-Identifier: Apache-2.0

#include "report/picture.h"

#include <fstream>
#include <sstream>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "render/image_data.h"
#include "render/render_error.h"

namespace zorv {

namespace {
// Property table for TPicture: the single Data property is stored as raw bytes and read and
// written through Data and SetData.
const std::vector<TPropInfo>& PictureProps() {
  static const std::vector<TPropInfo> p{
      props::Bytes<TPicture>("Data", &TPicture::Data, &TPicture::SetData),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TPicture, TPersistent, &CreateObjectOf<TPicture>, &PictureProps)

void TPicture::SetData(std::string bytes) {
  // Empty bytes clear the picture without parsing anything: Image() becomes null and OnChange
  // still fires.
  if (bytes.empty()) {
    data_.clear();
    image_.reset();
    CallNotify(OnChange, this);
    return;
  }
  std::shared_ptr<const render::TImageData> image;
  // The image is parsed into a local first. A failed read therefore leaves data_ and image_ as
  // they were, and the render error goes on as EConvertError with its message.
  try {
    image = render::ReadImageData(bytes);
  } catch (const render::ERenderError& e) {
    throw EConvertError(e.Message());
  }
  // Both fields are replaced only after a successful parse, so Data and Image always describe the
  // same picture.
  data_ = std::move(bytes);
  image_ = std::move(image);
  CallNotify(OnChange, this);
}

void TPicture::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  // !in covers a file that could not be opened, before any bytes reach SetData.
  if (!in || in.bad())
    throw EFilerError(Format(N_("Cannot read the picture file %s"), path.c_str()));
  // Content checks happen in SetData, so a readable file that is not a picture raises
  // EConvertError there.
  SetData(bytes.str());
}

void TPicture::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TPicture*>(&source)) {
    data_ = other->data_;
    // The parsed image is shared rather than read again, so Assign never parses and never raises
    // EConvertError.
    image_ = other->image_;
    CallNotify(OnChange, this);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
