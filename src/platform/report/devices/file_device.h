// SPDX-License-Identifier: Apache-2.0
// TppFileDevice: writes the pages it receives to a PDF file, with the title, author and subject
// in its document information. An owned component; the file is written as TppFileOutputDevice says.
#pragma once

#include <memory>

#include "core/export.h"
#include "report/devices/file_output_device.h"

namespace zorv::render {
class TPdfWriter;
}

namespace zorv {

class ZORV_API TppFileDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppFileDevice(TComponent* owner);
  ~TppFileDevice() override;

  void ReceivePage(const render::TPage& page) override;

  // Pages written by the last job.
  int PageCount() const { return pages_; }

 protected:
  void Open(const std::string& path, const std::string& title) override;
  void Finish() override;
  void Abandon() override;

 private:
  std::unique_ptr<render::TPdfWriter> writer_;
  int pages_ = 0;
};

}  // namespace zorv
