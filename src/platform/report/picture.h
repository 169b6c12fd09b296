// SPDX-License-Identifier: Apache-2.0
// TPicture: a PNG or JPEG picture kept as its file's bytes, as templates store it. A value-like
// persistent: owners embed it and copy with Assign.
#pragma once

#include <memory>
#include <string>

#include "core/component.h"
#include "core/export.h"
#include "core/method.h"
#include "render/page.h"

namespace zorv {

// A PNG or JPEG picture kept as its file's bytes, with the image pages draw. A value-like
// persistent embedded in its owner; copy with Assign.
class ZORV_API TPicture : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TPicture() = default;

  // The file's bytes; empty for no picture. Setting them checks the header: EConvertError
  // when they are not a PNG or JPEG picture a page can hold (the picture is then unchanged).
  const std::string& Data() const { return data_; }
  void SetData(std::string bytes);
  // Reads a PNG or JPEG file (path UTF-8); EFilerError naming the path when it cannot be
  // read, EConvertError when it is no such picture.
  void LoadFromFile(const std::string& path);
  // No picture: Data is empty.
  bool Empty() const { return data_.empty(); }
  // The picture as pages draw it; null when empty. Shared by every page that shows it.
  const std::shared_ptr<const render::TImageData>& Image() const { return image_; }

  void Assign(const TPersistent& source) override;

  // Called with the picture as sender after its bytes change.
  TNotifyEvent OnChange;

 private:
  std::string data_;
  std::shared_ptr<const render::TImageData> image_;
};

}  // namespace zorv
