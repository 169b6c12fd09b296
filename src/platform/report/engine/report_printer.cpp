// SPDX-License-Identifier: Apache-2.0

#include "report/engine/report_printer.h"

#include <memory>
#include <optional>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "report/devices/csv_device.h"
#include "report/devices/file_format.h"
#include "report/devices/preview_form.h"
#include "report/devices/printer_device.h"
#include "report/devices/screen_device.h"
#include "report/engine/page_engine.h"
#include "report/report.h"
#include "ui/print_dialog.h"
#include "ui/ui_driver.h"

namespace zorv {

namespace {

void Generate(TppReport& report) {
  CallNotify(report.BeforePrint(), &report);
  TppPageEngine engine(report);
  engine.Generate();
}

// Attaches a device to the report's publisher for one scope.
class TAttached {
 public:
  TAttached(TppDevice& device, TppReport& report) : device_(device) {
    device_.SetPublisher(&report.Publisher());
  }
  ~TAttached() { device_.SetPublisher(nullptr); }
  TAttached(const TAttached&) = delete;
  TAttached& operator=(const TAttached&) = delete;

 private:
  TppDevice& device_;
};

// The device for the export a host asked of its previews (the command line's --out FILE.xlsx,
// say), or null.
std::unique_ptr<TppDevice> PreviewExportDevice(const TppReport& report) {
  const TPreviewExport& out = Application().PreviewExport();
  if (out.Path.empty()) return nullptr;
  const std::optional<TppFileFormat> format = FindFileFormat(out.Format);
  if (!format) {
    throw EInvalidOperation(Format(N_("'%s' is not a file format to export to (%s)"),
                                   out.Format.c_str(), FileFormatList().c_str()));
  }
  std::unique_ptr<TppDevice> device = MakeFileDevice(*format, Utf8ToGbk(out.Path), report);
  // The host's settings for this export add to the report's own.
  if (auto* csv = dynamic_cast<TppCsvDevice*>(device.get())) {
    csv->SetByteOrderMark(csv->ByteOrderMark() || out.CsvByteOrderMark);
    csv->SetRawCells(csv->RawCells() || out.CsvRawCells);
  }
  return device;
}

void PrintToScreen(TppReport& report) {
  std::unique_ptr<TppDevice> export_device = PreviewExportDevice(report);
  // The report owns the form; this scope frees it on every way out.
  std::unique_ptr<TppPreviewForm> form(new TppPreviewForm(&report, report));
  report.SetPreviewForm(form.get());
  CallNotify(report.OnPreviewFormCreate(), &report);
  TUiDriver& driver = Application().UiDriver();
  {
    TppScreenDevice device(nullptr);
    device.SetPreviewForm(form.get());
    TAttached attached(device, report);
    // Written as the pages are laid out, so a data export keeps no pages of its own.
    std::optional<TAttached> exporting;
    if (export_device) exporting.emplace(*export_device, report);
    form->SetLayOut([&report] { Generate(report); });
    if (!driver.LaysOutWhileShowing()) form->LayOut();
    if (report.ModalPreview()) {
      driver.ShowModal(*form);
    } else {
      driver.Show(*form);
    }
    form->SetLayOut(nullptr);  // the devices go with this scope
  }
  if (!form->Closed()) {
    // A GUI driver's window that stays open: it stays the report's (freed with it); the
    // driver that closes it later frees it and fires AfterPrint.
    form.release();
    return;
  }
  form.reset();
  CallNotify(report.AfterPrint(), &report);
}

void PrintToPrinter(TppReport& report) {
  TppPrinterDevice device(nullptr);
  device.Printer().Assign(report.PrinterSetup());
  device.SetJobTitle(report.Name());
  if (report.ShowPrintDialog()) {
    // Owned by the report while it shows, so that a window finds the report's language.
    TPrintDialog dialog(&report);
    dialog.SetPrinterName(report.PrinterSetup().PrinterName());
    dialog.SetCopies(report.PrinterSetup().Copies());
    if (Application().UiDriver().ShowModal(dialog) != mrOk) return;
    device.Printer().SetPrinterName(dialog.PrinterName());
    device.Printer().SetCopies(dialog.Copies());
    device.SetCollate(dialog.Collate());
    if (dialog.PrintRange() == TPrintRange::prPageNums) {
      device.SetPageSetting(TppPageSettingType::psPageRange);
      device.SetPageRange(dialog.FromPage(), dialog.ToPage());
    }
  }
  TAttached attached(device, report);
  PrintToDevices(report);
}

void PrintToFile(TppReport& report) {
  if (report.OutputFileName().empty()) {
    throw EInvalidOperation(
        Format(N_("Report %s has no output file name to print to"), report.Name().c_str()));
  }
  const std::unique_ptr<TppDevice> device =
      MakeFileDevice(FindFileFormat(report.DeviceType()).value_or(TppFileFormat::ffPDF),
                     report.OutputFileName(), report);
  TAttached attached(*device, report);
  PrintToDevices(report);
}

// The engine is there as soon as the library is loaded.
[[maybe_unused]] const bool kInstalled = [] {
  SetReportPrintEngine(&PrintReport);
  return true;
}();

}  // namespace

void PrintToDevices(TppReport& report) {
  Generate(report);
  CallNotify(report.AfterPrint(), &report);
}

void PrintReport(TppReport& report) {
  const std::string& device = report.DeviceType();
  if (device == kDeviceScreen) {
    PrintToScreen(report);
  } else if (device == kDevicePrinter) {
    PrintToPrinter(report);
  } else {
    PrintToFile(report);
  }
}

}  // namespace zorv
