// SPDX-License-Identifier: Apache-2.0
// TppPrinterDevice: prints the pages it receives on a CUPS printer. An owned component.
//
// The pages are drawn into a PDF in a private temporary folder as they come; when the job ends
// the PDF is submitted to the printer named in Printer() (the system's default printer when no
// name is set) with the copies and paper of that setup, and the temporary folder is removed.
// The printer is looked up when the job starts, so a missing one fails before anything is
// laid out or sent. A cancelled or failed job submits nothing.
#pragma once

#include <memory>
#include <string>

#include "core/exception.h"
#include "core/export.h"
#include "report/devices/publisher.h"
#include "report/printer_setup.h"

namespace zorv::render {
class TPdfWriter;
}

namespace zorv {

// No printer to print on, or a printer that refused the job; the message names the printer.
ZORV_EXCEPTION_CLASS(EPrinterError, Exception);

// The installed printer a name (UTF-8) stands for, the system's default printer for an empty
// name: its name as the printing system knows it (UTF-8), empty when there is none.
ZORV_API std::string FindPrinter(const std::string& name);

// Which pages of a job a device takes.
enum class TppPageSettingType { psAll, psPageRange };

// Prints a job's pages on an installed printer (see the outline above).
class ZORV_API TppPrinterDevice : public TppDevice {
  ZORV_DECLARE_CLASS()
 public:
  // With the default printer setup, every page, collated, and no job title. Freed during a
  // job, it submits nothing and removes the job's temporary folder.
  explicit TppPrinterDevice(TComponent* owner);
  ~TppPrinterDevice() override;

  // The printer, paper, margins and copies of the job: Assign the report's PrinterSetup.
  TppPrinterSetup& Printer() { return printer_; }
  const TppPrinterSetup& Printer() const { return printer_; }

  // Every page (psAll, the default), or those of SetPageRange (psPageRange).
  TppPageSettingType PageSetting() const { return page_setting_; }
  void SetPageSetting(TppPageSettingType v) { page_setting_ = v; }
  // The pages (from 1, both included) printed with psPageRange; EConvertError for an empty
  // range or one below page 1.
  void SetPageRange(int from, int to);
  int FromPage() const { return from_page_; }
  int ToPage() const { return to_page_; }

  // With several copies: whole sets one after the other (true, the default), or each page's
  // copies together.
  bool Collate() const { return collate_; }
  void SetCollate(bool v) { collate_ = v; }

  // The title the job carries in the printer's queue (platform text).
  const std::string& JobTitle() const { return job_title_; }
  void SetJobTitle(std::string v) { job_title_ = std::move(v); }

  // The job. StartJob finds the printer (EPrinterError when there is none) and opens the
  // job's PDF; ReceivePage draws the pages PageSetting takes into it (EInvalidOperation
  // outside a job); EndJob submits it with the setup's copies and paper (EPrinterError when
  // no page was taken or the printer refuses the job). EndJob and CancelJob remove the
  // temporary folder.
  void StartJob() override;
  void ReceivePage(const render::TPage& page) override;
  void EndJob() override;
  void CancelJob() override;

  // After a job: the printer it went to (UTF-8), its CUPS job id, the pages sent.
  const std::string& PrinterUsed() const { return printer_used_; }
  int JobId() const { return job_id_; }
  int PagesPrinted() const { return pages_printed_; }

 private:
  void Cleanup() noexcept;

  TppPrinterSetup printer_;
  TppPageSettingType page_setting_ = TppPageSettingType::psAll;
  int from_page_ = 1;
  int to_page_ = 1;
  bool collate_ = true;
  std::string job_title_;
  std::string printer_used_;
  int job_id_ = 0;
  int pages_received_ = 0;
  int pages_printed_ = 0;
  std::string folder_;  // the temporary folder of the job's PDF
  std::unique_ptr<render::TPdfWriter> writer_;
};

}  // namespace zorv
