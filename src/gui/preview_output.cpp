// SPDX-License-Identifier: Apache-2.0

#include "gui/preview_output.h"

#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/method.h"
#include "gui/page_image.h"
#include "gui/preview_pages.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "report/devices/file_format.h"
#include "report/devices/preview_form.h"
#include "report/devices/printer_device.h"
#include "report/engine/page_engine.h"
#include "report/report.h"
#include "ui/print_dialog.h"

namespace zorv::gui {

namespace {

// The pages made, through one of the engine's file devices.
void WritePages(const TPreviewPages& pages, TppDevice& device) {
  // Prints and saves the preview's pages. Printing, PDF, PNG and HTML read the pages already made.
  // The printer and HTML devices go through WritePages, which starts a job, feeds each page, ends
  // the job and cancels it on any throw; PDF and PNG use their own writers. XLSX and CSV detach
  // every device from the report's publisher, attach only the file device and generate the report
  // again. The original devices are reattached whether generation succeeds or throws.
  device.StartJob();
  try {
    for (int n = 1; n <= pages.Count(); ++n) device.ReceivePage(pages.Page(n));
    device.EndJob();
  } catch (...) {
    device.CancelJob();
    throw;
  }
}

// The report laid out again with only device attached: the preview's own device stays off
// meanwhile, so its pages are left as they are.
void LayOutTo(TppReport& report, TppDevice& device) {
  TppPublisher& publisher = report.Publisher();
  const std::vector<TppDevice*> attached = publisher.Devices();
  // Detaching first keeps the preview's own device from receiving the new layout's pages.
  for (TppDevice* d : attached) d->SetPublisher(nullptr);
  device.SetPublisher(&publisher);
  try {
    CallNotify(report.BeforePrint(), &report);
    TppPageEngine(report).Generate();
  } catch (...) {
    device.SetPublisher(nullptr);
    for (TppDevice* d : attached) d->SetPublisher(&publisher);
    throw;
  }
  device.SetPublisher(nullptr);
  // The same restore as on the throw path, so both ways leave the earlier devices attached and the
  // file device detached.
  for (TppDevice* d : attached) d->SetPublisher(&publisher);
}

}  // namespace

// Built once, on the first call; the labels are only marked for translation here, in the preview
// window's context.
const std::vector<TSaveFormat>& SaveFormats() {
  static const std::vector<TSaveFormat> formats{
      {TSaveKind::skPdf, QT_TRANSLATE_NOOP("zorv::gui::TPreviewWindow", "PDF document"), {".pdf"}},
      {TSaveKind::skPng, QT_TRANSLATE_NOOP("zorv::gui::TPreviewWindow", "PNG pictures"), {".png"}},
      {TSaveKind::skXlsx,
       QT_TRANSLATE_NOOP("zorv::gui::TPreviewWindow", "XLSX workbook"),
       {".xlsx"}},
      {TSaveKind::skCsv, QT_TRANSLATE_NOOP("zorv::gui::TPreviewWindow", "CSV values"), {".csv"}},
      {TSaveKind::skHtml,
       QT_TRANSLATE_NOOP("zorv::gui::TPreviewWindow", "HTML page"),
       {".html", ".htm"}},
  };
  return formats;
}

bool PrintPreviewPages(TppPreviewForm& form, const TPreviewPages& pages) {
  // With no pages there is nothing to print and no dialog is shown.
  if (pages.Count() == 0) return false;
  TppReport& report = form.Report();
  TPrintDialog dialog(&report);
  dialog.SetPrinterName(report.PrinterSetup().PrinterName());
  dialog.SetCopies(report.PrinterSetup().Copies());
  dialog.SetPageRange(1, pages.Count());
  if (Application().UiDriver().ShowModal(dialog) != mrOk) return false;
  TppPrinterDevice device(nullptr);
  // The device's printer starts from the report's setup and then takes the dialog's printer and
  // copies; the report's setup itself is not written.
  device.Printer().Assign(report.PrinterSetup());
  device.Printer().SetPrinterName(dialog.PrinterName());
  device.Printer().SetCopies(dialog.Copies());
  device.SetCollate(dialog.Collate());
  device.SetJobTitle(ReportTitle(report));
  // Only a page-numbers range narrows the job; otherwise every page goes to the device.
  if (dialog.PrintRange() == TPrintRange::prPageNums) {
    device.SetPageSetting(TppPageSettingType::psPageRange);
    device.SetPageRange(dialog.FromPage(), dialog.ToPage());
  }
  WritePages(pages, device);
  return true;
}

void SavePreviewPages(TppPreviewForm& form, const TPreviewPages& pages, const std::string& path,
                      TSaveKind kind) {
  if (pages.Count() == 0) throw Exception(N_("There are no pages to save"));
  TppReport& report = form.Report();
  switch (kind) {
    case TSaveKind::skPdf: {
      render::TPdfWriter pdf(path, ReportPdfInfo(report));
      for (int n = 1; n <= pages.Count(); ++n) pdf.AddPage(pages.Page(n));
      pdf.Finish();
      return;
    }
    case TSaveKind::skPng: {
      // One page goes to path itself; more pages go to files named after path's stem in its
      // folder.
      if (pages.Count() == 1) {
        render::WritePagePng(pages.Page(1), path, kScreenDpi);
        return;
      }
      const std::filesystem::path p(path);
      // A bare file name has an empty parent path, so the current folder is used.
      const std::string folder = p.parent_path().empty() ? "." : p.parent_path().string();
      render::TPngWriter png(folder, kScreenDpi, p.stem().string());
      for (int n = 1; n <= pages.Count(); ++n) png.AddPage(pages.Page(n));
      png.Finish();
      return;
    }
    case TSaveKind::skHtml:
      // The device takes the path converted to GBK and is freed at the end of this statement,
      // after writing.
      WritePages(pages, *MakeFileDevice(TppFileFormat::ffHTML, Utf8ToGbk(path), report));
      return;
    case TSaveKind::skXlsx:
    case TSaveKind::skCsv: {
      const std::unique_ptr<TppDevice> device =
          MakeFileDevice(kind == TSaveKind::skXlsx ? TppFileFormat::ffXLSX : TppFileFormat::ffCSV,
                         Utf8ToGbk(path), report);
      // These formats come from a fresh layout, not from the pages shown.
      LayOutTo(report, *device);
      return;
    }
  }
}

}  // namespace zorv::gui
