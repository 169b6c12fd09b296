// TppHtmlDevice: writes the pages it receives to one self-contained HTML file, each page placed
// as on paper (render/html_writer.h). An owned component.
//
// The file is written under a temporary name beside FileName and put in place when the job
// ends, so a failed or cancelled print leaves FileName as it was.
#pragma once

#include <memory>
#include <string>

#include "report/engine/publisher.h"

namespace zorv::render {
class THtmlWriter;
}

namespace zorv {

class TppHtmlDevice : public TppDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppHtmlDevice(TComponent* owner);
  ~TppHtmlDevice() override;

  // Platform text. StartJob raises EInvalidOperation when it is empty, ERenderError naming it
  // when the file cannot be created.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string v) { file_name_ = std::move(v); }
  // The document's title (platform text).
  const std::string& Title() const { return title_; }
  void SetTitle(std::string v) { title_ = std::move(v); }

  void StartJob() override;
  void ReceivePage(const render::TPage& page) override;
  void EndJob() override;
  void CancelJob() override;

  // Pages written by the last job.
  int PageCount() const { return pages_; }

 private:
  std::string file_name_;
  std::string title_;
  std::unique_ptr<render::THtmlWriter> writer_;
  int pages_ = 0;
};

}  // namespace zorv
