/*
 * Drives one HTML writer per job: StartJob checks the file name and creates the writer, each
 * ReceivePage adds a page and counts it, and EndJob or CancelJob releases the writer, so pages are
 * accepted only between StartJob and one of those two calls.
 */
#include "report/engine/html_device.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "render/html_writer.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppHtmlDevice, TppDevice, nullptr, &NoProperties)

TppHtmlDevice::TppHtmlDevice(TComponent* owner) : TppDevice(owner) {}

TppHtmlDevice::~TppHtmlDevice() = default;

void TppHtmlDevice::StartJob() {
  // Dropped before the file-name check, so a failed start leaves no writer from an earlier job.
  writer_.reset();
  pages_ = 0;
  if (file_name_.empty()) throw EInvalidOperation("No file name is set for the HTML output");
  std::string title;
  try {
    title = GbkToUtf8(title_);
  } catch (const EConvertError&) {
    title.clear();  // a title that is not platform text is left out
  }
  writer_ = std::make_unique<render::THtmlWriter>(GbkToUtf8(file_name_), title);
}

void TppHtmlDevice::ReceivePage(const render::TPage& page) {
  if (!writer_) throw EInvalidOperation("The HTML output received a page outside a job");
  writer_->AddPage(page);
  ++pages_;
}

void TppHtmlDevice::EndJob() {
  if (!writer_) return;
  // Moved out first so writer_ is null even if Finish throws, and a later page is refused.
  std::unique_ptr<render::THtmlWriter> writer = std::move(writer_);
  writer->Finish();
}

void TppHtmlDevice::CancelJob() { writer_.reset(); }

}  // namespace zorv
