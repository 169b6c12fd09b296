// SPDX-License-Identifier: Apache-2.0

#include "report/devices/html_device.h"

#include "render/html_writer.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppHtmlDevice, TppFileOutputDevice, nullptr, &NoProperties)

TppHtmlDevice::TppHtmlDevice(TComponent* owner) : TppFileOutputDevice(owner, "HTML") {}

TppHtmlDevice::~TppHtmlDevice() = default;

void TppHtmlDevice::Open(const std::string& path, const std::string& title) {
  // Unlike the PDF device, the writer gets only the title (UTF-8, empty for none).
  pages_ = 0;
  writer_ = std::make_unique<render::THtmlWriter>(path, title);
}

void TppHtmlDevice::ReceivePage(const render::TPage& page) {
  CheckInJob("a page");
  writer_->AddPage(page);
  ++pages_;
}

void TppHtmlDevice::Finish() {
  // The writer is moved out before Finish, so writer_ is empty afterwards whether Finish succeeds
  // or raises.
  std::unique_ptr<render::THtmlWriter> writer = std::move(writer_);
  writer->Finish();
}

void TppHtmlDevice::Abandon() { writer_.reset(); }

}  // namespace zorv
