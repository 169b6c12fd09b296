// SPDX-License-Identifier: Apache-2.0
// The device's job; the workbook itself is written by the output back end (libxlsxwriter).
#include "report/devices/xlsx_device.h"

#include "backend/output_backend.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppXlsxDevice, TppFileOutputDevice, nullptr, &NoProperties)

struct TppXlsxDevice::TImpl {
  std::unique_ptr<backend::TWorkbookWriter> Workbook;
};

TppXlsxDevice::TppXlsxDevice(TComponent* owner) : TppFileOutputDevice(owner, "XLSX") {}

TppXlsxDevice::~TppXlsxDevice() = default;

void TppXlsxDevice::Open(const std::string& path, const std::string& /*title*/) {
  // Reset at Open, so an abandoned job leaves RowCount at 0.
  rows_ = 0;
  // The writer is built into a local TImpl first. If NewWorkbookWriter throws, impl_ is left
  // unchanged.
  auto impl = std::make_unique<TImpl>();
  impl->Workbook = backend::OutputBackend().NewWorkbookWriter(path, DocumentInfo());
  impl_ = std::move(impl);
}

void TppXlsxDevice::ReceiveBand(const TppPrintedBand& band) {
  // Checked before impl_ is dereferenced.
  CheckInJob("a band");
  impl_->Workbook->Receive(band);
}

void TppXlsxDevice::Finish() {
  // impl_ is moved out before Close, so it is null after Finish even if Close throws. The writer
  // is destroyed when this method returns.
  std::unique_ptr<TImpl> impl = std::move(impl_);
  rows_ = impl->Workbook->Close();
}

// Drops the writer without calling Close, so rows_ keeps the 0 set by Open.
void TppXlsxDevice::Abandon() { impl_.reset(); }

}  // namespace zorv
