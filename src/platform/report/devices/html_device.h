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

// Writes a job's pages to one HTML file (see the outline above).
class ZORV_API TppHtmlDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  // With no file name. Freed during a job, it drops the job's temporary file: FileName stays
  // as it was.
  explicit TppHtmlDevice(TComponent* owner);
  ~TppHtmlDevice() override;

  // Writes the page into the file. Raises EInvalidOperation outside a job, and ERenderError
  // for a page size it cannot take or a failed write.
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
