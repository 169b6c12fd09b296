// SPDX-License-Identifier: Apache-2.0

#include "report/devices/printer_device.h"

#include <stdlib.h>

#include <filesystem>

#include "backend/output_backend.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "render/pdf_writer.h"

namespace zorv {

ZORV_IMPLEMENT_EXCEPTION(EPrinterError);

ZORV_IMPLEMENT_CLASS(TppPrinterDevice, TppDevice, nullptr, &NoProperties)

namespace {

// The media name CUPS knows a paper by: the paper's own name, or its size.
std::string MediaOf(const TppPrinterSetup& setup) {
  // The match ignores case and returns the spelling listed, so "a4" gives "A4".
  for (const char* known : {"A3", "A4", "A5", "A6", "Letter", "Legal"}) {
    if (SameText(setup.PaperName(), known)) return known;
  }
  // Any other paper is named by its size in millimetres: 210000 × 297000 µm gives
  // "Custom.210.00x297.00mm".
  return Format("Custom.%.2fx%.2fmm", setup.PaperWidthMicrons() / 1000.0,
                setup.PaperHeightMicrons() / 1000.0);
}

}  // namespace

TppPrinterDevice::TppPrinterDevice(TComponent* owner) : TppDevice(owner) {}

// Freeing the device during a job drops its PDF and removes the temporary folder.
TppPrinterDevice::~TppPrinterDevice() { Cleanup(); }

void TppPrinterDevice::SetPageRange(int from, int to) {
  // A single page (from == to) is a valid range; from 3 to 2 or from 0 raise, and the range stays
  // as it was.
  if (from < 1 || to < from) {
    throw EConvertError(Format(N_("Pages %d to %d are not a valid page range"), from, to));
  }
  from_page_ = from;
  to_page_ = to;
}

void TppPrinterDevice::Cleanup() noexcept {
  // The writer goes first, before the folder that holds its file is removed.
  writer_.reset();
  if (!folder_.empty()) {
    std::error_code ignored;
    // The error_code overload does not throw, which this noexcept function relies on.
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }
}

void TppPrinterDevice::StartJob() {
  // Drops whatever a job that never ended left behind before the new job starts.
  Cleanup();
  job_id_ = 0;
  pages_received_ = 0;
  pages_printed_ = 0;
  printer_used_.clear();

  const std::string wanted = GbkToUtf8(printer_.PrinterName());
  // An empty name asks for the system's default printer.
  printer_used_ = FindPrinter(wanted);
  if (printer_used_.empty()) {
    if (wanted.empty()) {
      throw EPrinterError(N_(
          "No printer to print on: the printer setup names none and there is no default printer"));
    }
    throw EPrinterError(
        Format(N_("Printer '%s' is not installed"), printer_.PrinterName().c_str()));
  }

  std::string pattern = (std::filesystem::temp_directory_path() / "zorv-print-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder only the user can enter.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw EPrinterError(
        Format(N_("Cannot make a temporary folder to print on '%s'"), printer_used_.c_str()));
  }
  folder_ = pattern;
  render::TPdfInfo info;
  info.Title = GbkToUtf8(job_title_);
  info.Creator = "ZorvMgr";
  try {
    writer_ = std::make_unique<render::TPdfWriter>(folder_ + "/job.pdf", info);
  } catch (...) {
    // A writer that fails to open leaves no folder behind.
    Cleanup();
    throw;
  }
}

void TppPrinterDevice::ReceivePage(const render::TPage& page) {
  if (!writer_) throw EInvalidOperation(N_("The printer received a page outside a job"));
  ++pages_received_;
  // Skipped pages are still counted, so the range uses the report's page numbers: with a range of
  // 2 to 3 and five pages, only pages 2 and 3 are drawn.
  if (page_setting_ == TppPageSettingType::psPageRange &&
      (pages_received_ < from_page_ || pages_received_ > to_page_)) {
    return;
  }
  writer_->AddPage(page);
  ++pages_printed_;
}

void TppPrinterDevice::EndJob() {
  if (!writer_) return;
  try {
    // With psAll this happens only when the job received no page.
    if (pages_printed_ == 0) {
      throw EPrinterError(Format(N_("Pages %d to %d are not among the %d pages of the report"),
                                 from_page_, to_page_, pages_received_));
    }
    writer_->Finish();
    backend::TPrintJob job;
    job.Printer = printer_used_;
    job.Path = folder_ + "/job.pdf";
    job.Title = job_title_.empty() ? "ZorvMgr report" : GbkToUtf8(job_title_);
    job.Options.emplace_back("copies", std::to_string(printer_.Copies()));
    job.Options.emplace_back("media", MediaOf(printer_));
    // The collation option is sent only when there is more than one copy.
    if (printer_.Copies() > 1) {
      job.Options.emplace_back(
          "multiple-document-handling",
          collate_ ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    }
    job_id_ = backend::OutputBackend().SubmitPrintJob(job);
  } catch (...) {
    // On any failure the folder is removed before the error passes on, and job_id_ stays 0.
    Cleanup();
    throw;
  }
  // Once the job is submitted, the writer and folder go as well.
  Cleanup();
}

// Cancelling drops the unfinished PDF; nothing is submitted.
void TppPrinterDevice::CancelJob() { Cleanup(); }

std::string FindPrinter(const std::string& name) {
  return backend::OutputBackend().FindPrinter(name);
}

}  // namespace zorv
