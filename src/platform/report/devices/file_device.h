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

// Writes a job's pages to a PDF file (see the outline above).
class ZORV_API TppFileDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  // With no file name. Freed during a job, it drops the job's temporary file: FileName stays
  // as it was.
  explicit TppFileDevice(TComponent* owner);
  ~TppFileDevice() override;

  // Draws the page into the PDF at its own size. Raises EInvalidOperation outside a job, and
  // ERenderError for a page size the PDF cannot take or a failed write.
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
