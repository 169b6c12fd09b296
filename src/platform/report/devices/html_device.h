// SPDX-License-Identifier: Apache-2.0
// TppHtmlDevice: writes the pages it receives to one self-contained HTML file, each page placed
// as on paper (render/html_writer.h), the title as the document's. An owned component; the
// file is written as TppFileOutputDevice says.
#pragma once

#include <memory>

#include "core/export.h"
#include "report/devices/file_output_device.h"

namespace zorv::render {
class THtmlWriter;
}

namespace zorv {

class ZORV_API TppHtmlDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppHtmlDevice(TComponent* owner);
  ~TppHtmlDevice() override;

  void ReceivePage(const render::TPage& page) override;

  // Pages written by the last job.
  int PageCount() const { return pages_; }

 protected:
  void Open(const std::string& path, const std::string& title) override;
  void Finish() override;
  void Abandon() override;

 private:
  std::unique_ptr<render::THtmlWriter> writer_;
  int pages_ = 0;
};

}  // namespace zorv
