// SPDX-License-Identifier: Apache-2.0

#include "report/devices/file_device.h"

#include "render/pdf_writer.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppFileDevice, TppFileOutputDevice, nullptr, &NoProperties)

TppFileDevice::TppFileDevice(TComponent* owner) : TppFileOutputDevice(owner, "PDF") {}

TppFileDevice::~TppFileDevice() = default;

void TppFileDevice::Open(const std::string& path, const std::string& /*title*/) {
  // The page count restarts each job. The writer takes the device's title, author and subject as
  // document information, so the title argument is not used.
  pages_ = 0;
  writer_ = std::make_unique<render::TPdfWriter>(path, DocumentInfo());
}

void TppFileDevice::ReceivePage(const render::TPage& page) {
  CheckInJob("a page");
  writer_->AddPage(page);
  ++pages_;
}

void TppFileDevice::Finish() {
  // The writer is moved out before Finish, so writer_ is empty afterwards whether Finish succeeds
  // or raises.
  std::unique_ptr<render::TPdfWriter> writer = std::move(writer_);
  writer->Finish();
}

void TppFileDevice::Abandon() { writer_.reset(); }

}  // namespace zorv
