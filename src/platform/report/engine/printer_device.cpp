/*
 * Prints a report on a CUPS printer by gathering its pages into a PDF and submitting that file as
 * one job. StartJob finds the named or default printer and opens a PDF writer in a new temporary
 * folder. ReceivePage adds each page that falls within the page range, and EndJob finishes the PDF
 * and sends it with copies, media and collation options. Cleanup drops the writer and deletes the
 * folder; it runs on cancel, on any failure and after each job. Pages must arrive between StartJob
 * and EndJob.
 */
#include "report/engine/printer_device.h"

#include <cups/cups.h>
#include <stdlib.h>

#include <filesystem>

#include "core/exception.h"
#include "core/gbk.h"
#include "render/pdf_writer.h"

namespace zorv {

ZORV_IMPLEMENT_EXCEPTION(EPrinterError);

ZORV_IMPLEMENT_CLASS(TppPrinterDevice, TppDevice, nullptr, &NoProperties)

namespace {

// The media name CUPS knows a paper by: the paper's own name, or its size.
std::string MediaOf(const TppPrinterSetup& setup) {
  // Paper names are compared with SameText and give back the known spelling. Any other paper
  // becomes a custom size in millimetres, so 210000 by 297000 microns gives
  // "Custom.210.00x297.00mm".
  for (const char* known : {"A3", "A4", "A5", "A6", "Letter", "Legal"}) {
    if (SameText(setup.PaperName(), known)) return known;
  }
  return Format("Custom.%.2fx%.2fmm", setup.PaperWidthMicrons() / 1000.0,
                setup.PaperHeightMicrons() / 1000.0);
}

}  // namespace

TppPrinterDevice::TppPrinterDevice(TComponent* owner) : TppDevice(owner) {}

TppPrinterDevice::~TppPrinterDevice() { Cleanup(); }

void TppPrinterDevice::SetPageRange(int from, int to) {
  // A range must start at page 1 or later and must not end before it starts; for example, 3 to 2
  // throws.
  if (from < 1 || to < from) {
    throw EConvertError(Format("Pages %d to %d are not a valid page range", from, to));
  }
  from_page_ = from;
  to_page_ = to;
}

void TppPrinterDevice::Cleanup() noexcept {
  writer_.reset();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }
}

void TppPrinterDevice::StartJob() {
  // Clears any earlier job's folder, job id, counters and printer name, so one device can run
  // several jobs.
  Cleanup();
  job_id_ = 0;
  pages_received_ = 0;
  pages_printed_ = 0;
  printer_used_.clear();

  const std::string wanted = GbkToUtf8(printer_.PrinterName());
  cups_dest_t* dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, wanted.empty() ? nullptr : wanted.c_str(), nullptr);
  if (dest == nullptr) {
    if (wanted.empty()) {
      throw EPrinterError(
          "No printer to print on: the printer setup names none and there is no default printer");
    }
    throw EPrinterError(Format("Printer '%s' is not installed", printer_.PrinterName().c_str()));
  }
  printer_used_ = dest->name;
  // Only the destination's name is kept, so the destination is freed at once.
  cupsFreeDests(1, dest);

  std::string pattern = (std::filesystem::temp_directory_path() / "zorv-print-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside the buffer itself, which is why the string's own data is
  // passed.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw EPrinterError(
        Format("Cannot make a temporary folder to print on '%s'", printer_used_.c_str()));
  }
  folder_ = pattern;
  render::TPdfInfo info;
  info.Title = GbkToUtf8(job_title_);
  info.Creator = "ZorvMgr";
  try {
    writer_ = std::make_unique<render::TPdfWriter>(folder_ + "/job.pdf", info);
  } catch (...) {
    Cleanup();
    throw;
  }
}

void TppPrinterDevice::ReceivePage(const render::TPage& page) {
  if (!writer_) throw EInvalidOperation("The printer received a page outside a job");
  ++pages_received_;
  // Pages are counted from 1 as they arrive. In range mode, pages outside from..to are counted but
  // not written, so a range of 2 to 3 writes only the second and third pages.
  if (page_setting_ == TppPageSettingType::psPageRange &&
      (pages_received_ < from_page_ || pages_received_ > to_page_)) {
    return;
  }
  writer_->AddPage(page);
  ++pages_printed_;
}

void TppPrinterDevice::EndJob() {
  // With no job open there is nothing to finish.
  if (!writer_) return;
  try {
    // Throws when the range selected none of the pages received.
    if (pages_printed_ == 0) {
      throw EPrinterError(Format("Pages %d to %d are not among the %d pages of the report",
                                 from_page_, to_page_, pages_received_));
    }
    writer_->Finish();
    const std::string path = folder_ + "/job.pdf";
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", std::to_string(printer_.Copies()).c_str(), count, &options);
    count = cupsAddOption("media", MediaOf(printer_).c_str(), count, &options);
    // Collation is only sent when more than one copy is printed.
    if (printer_.Copies() > 1) {
      count = cupsAddOption(
          "multiple-document-handling",
          collate_ ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies",
          count, &options);
    }
    const std::string title = job_title_.empty() ? "ZorvMgr report" : GbkToUtf8(job_title_);
    job_id_ = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer_used_.c_str(), path.c_str(), title.c_str(),
                             count, options);
    cupsFreeOptions(count, options);
    // cupsPrintFile2 returns 0 when CUPS refused the job, and the error text comes from
    // cupsLastErrorString.
    if (job_id_ == 0) {
      throw EPrinterError(Format("Printer '%s' did not take the job: %s", printer_used_.c_str(),
                                 cupsLastErrorString()));
    }
  } catch (...) {
    Cleanup();
    throw;
  }
  Cleanup();
}

void TppPrinterDevice::CancelJob() { Cleanup(); }

}  // namespace zorv
