/*
 * Writes a print job's pages into one PDF file: StartJob requires a file name and opens a writer
 * with the title and file name passed through GbkToUtf8, ReceivePage adds each page and counts it,
 * EndJob finishes the file, and CancelJob drops the writer without calling Finish.
 */
#include "report/engine/file_device.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "render/pdf_writer.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppFileDevice, TppDevice, nullptr, &NoProperties)

TppFileDevice::TppFileDevice(TComponent* owner) : TppDevice(owner) {}

TppFileDevice::~TppFileDevice() = default;

void TppFileDevice::StartJob() {
  writer_.reset();
  pages_ = 0;
  if (file_name_.empty()) {
    throw EInvalidOperation("No file name is set for the PDF output");
  }
  render::TPdfInfo info;
  info.Title = GbkToUtf8(title_);
  info.Creator = "ZorvMgr";
  writer_ = std::make_unique<render::TPdfWriter>(GbkToUtf8(file_name_), info);
}

void TppFileDevice::ReceivePage(const render::TPage& page) {
  if (!writer_) throw EInvalidOperation("The PDF output received a page outside a job");
  writer_->AddPage(page);
  ++pages_;
}

void TppFileDevice::EndJob() {
  if (!writer_) return;
  writer_->Finish();
  writer_.reset();
}

void TppFileDevice::CancelJob() { writer_.reset(); }

}  // namespace zorv
