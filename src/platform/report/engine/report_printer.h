// SPDX-License-Identifier: Apache-2.0
// Printing a report: what TppReport::Print() runs (installed with SetReportPrintEngine when the
// platform library loads), and printing to the devices a caller attached itself.
//
// Print follows the report's DeviceType:
// - "Screen": makes the preview form (report.PreviewForm()), fires OnPreviewFormCreate, lays
//   the pages into its viewer (BeforePrint first), shows it through the UI driver (modally
//   when ModalPreview) and, once it has been closed, frees it and fires AfterPrint. A driver
//   that shows pages as they are made runs the layout itself while the form shows.
// - "Printer": shows the print dialog through the UI driver when ShowPrintDialog (a result
//   other than mrOk prints nothing and fires nothing), then prints on a TppPrinterDevice that
//   takes the report's PrinterSetup with the dialog's printer, copies and pages.
// - "PDF": writes the pages to the report's OutputFileName; "XLSX", "CSV" and "HTML" write
//   the report in that format there (report/devices/file_format.h).
// - A preview also exports the report while laying it out when the application's preview
//   export names a file (ui/ui_driver.h).
// BeforePrint fires before the first page is laid out, AfterPrint after the last page has
// reached the printer or the file. A failure frees the preview form, cancels what the devices
// had and passes on without AfterPrint; a cancel from the progress handler is an EAbort.
#pragma once

#include "core/export.h"

namespace zorv {

class TppReport;

// Prints report to its DeviceType, as above. Raises what the devices, the layout and the UI
// driver raise, EAbort when the progress handler cancels.
ZORV_API void PrintReport(TppReport& report);

// Lays the report out to the devices attached to its publisher, with no dialog and no preview:
// BeforePrint, the pages, AfterPrint.
ZORV_API void PrintToDevices(TppReport& report);

}  // namespace zorv
