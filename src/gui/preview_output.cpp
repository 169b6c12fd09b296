// SPDX-License-Identifier: Apache-2.0

#include "gui/preview_output.h"

#include <filesystem>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "gui/page_image.h"
#include "gui/preview_pages.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "report/devices/file_format.h"
#include "report/devices/preview_form.h"
#include "report/devices/printer_device.h"
#include "report/report.h"
#include "ui/print_dialog.h"

namespace zorv::gui {

bool PrintPreviewPages(TppPreviewForm& form, const TPreviewPages& pages) {
  if (pages.Count() == 0) return false;
  TppReport& report = form.Report();
  TPrintDialog dialog(&report);
  dialog.SetPrinterName(report.PrinterSetup().PrinterName());
  dialog.SetCopies(report.PrinterSetup().Copies());
  dialog.SetPageRange(1, pages.Count());
  if (Application().UiDriver().ShowModal(dialog) != mrOk) return false;
  TppPrinterDevice device(nullptr);
  device.Printer().Assign(report.PrinterSetup());
  device.Printer().SetPrinterName(dialog.PrinterName());
  device.Printer().SetCopies(dialog.Copies());
  device.SetCollate(dialog.Collate());
  device.SetJobTitle(report.Name());
  if (dialog.PrintRange() == TPrintRange::prPageNums) {
    device.SetPageSetting(TppPageSettingType::psPageRange);
    device.SetPageRange(dialog.FromPage(), dialog.ToPage());
  }
  device.StartJob();
  try {
    for (int n = 1; n <= pages.Count(); ++n) device.ReceivePage(pages.Page(n));
    device.EndJob();
  } catch (...) {
    device.CancelJob();
    throw;
  }
  return true;
}

void SavePreviewPages(TppPreviewForm& form, const TPreviewPages& pages, const std::string& path,
                      TSaveKind kind) {
  if (pages.Count() == 0) throw Exception(N_("There are no pages to save"));
  if (kind == TSaveKind::skPdf) {
    render::TPdfWriter pdf(path, ReportPdfInfo(form.Report()));
    for (int n = 1; n <= pages.Count(); ++n) pdf.AddPage(pages.Page(n));
    pdf.Finish();
    return;
  }
  if (pages.Count() == 1) {
    render::WritePagePng(pages.Page(1), path, kScreenDpi);
    return;
  }
  const std::filesystem::path p(path);
  const std::string folder = p.parent_path().empty() ? "." : p.parent_path().string();
  render::TPngWriter png(folder, kScreenDpi, p.stem().string());
  for (int n = 1; n <= pages.Count(); ++n) png.AddPage(pages.Page(n));
  png.Finish();
}

}  // namespace zorv::gui
