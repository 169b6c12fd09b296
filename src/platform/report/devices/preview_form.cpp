// SPDX-License-Identifier: Apache-2.0

#include "report/devices/preview_form.h"

#include <algorithm>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "report/devices/file_format.h"
#include "report/engine/print_progress.h"
#include "report/report.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppViewer, TComponent, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppPreviewForm, TForm, nullptr, &NoProperties)

const std::vector<std::string>& ZoomSettingNames() {
  // Listed in the enumerators' order, so a setting's integer value is the index of its name.
  static const std::vector<std::string> names{"zsWholePage", "zsPageWidth", "zs100Percent",
                                              "zsPercentage"};
  return names;
}

void TppViewer::SetZoomPercentage(int v) {
  // Both ends are accepted (10 and 1000); 5 or 1001 raise, and the stored percentage stays as it
  // was.
  if (v < 10 || v > 1000) throw EConvertError(Format(N_("%d is not a valid zoom percentage"), v));
  zoom_percentage_ = v;
}

double TppViewer::Scale(int client_width, int client_height) const {
  // With no pages there is no page to measure; std::max keeps a CurrentPage of 0 from reaching
  // Pages, which would raise.
  const render::TPage* page = PageCount() == 0 ? nullptr : &Pages(std::max(current_page_, 1));
  // Micrometres to inches (25400 per inch), then to pixels at 96 dpi: an A4 width of 210000 µm
  // gives about 793.7 px; with no page both sides count as 1 px.
  const double width = page != nullptr ? page->Width / 25400.0 * 96 : 1;  // pixels at 100 %
  const double height = page != nullptr ? page->Height / 25400.0 * 96 : 1;
  switch (zoom_setting_) {
    case TppZoomSettingType::zsWholePage:
      // The smaller ratio makes both sides fit: an A4 page (793.7 × 1122.5 px) in a 1000 × 800
      // client gives min(1.26, 0.713) = 0.713.
      return std::min(client_width / width, client_height / height);
    case TppZoomSettingType::zsPageWidth:
      return client_width / width;
    case TppZoomSettingType::zs100Percent:
      return 1;
    case TppZoomSettingType::zsPercentage:
      break;
  }
  // Reached only by zsPercentage: 150 gives 1.5.
  return zoom_percentage_ / 100.0;
}

const render::TPage& TppViewer::Pages(int page_no) const {
  if (page_no < 1 || page_no > PageCount()) {
    throw EListError(
        Format(N_("Page %d is not among the %d pages previewed"), page_no, PageCount()));
  }
  // The cache counts pages from 0.
  return pages_.Page(page_no - 1);
}

void TppViewer::SetCurrentPage(int page_no) {
  // Pages is called only for its EListError, so the setter's message matches the getter's.
  if (page_no < 1 || page_no > PageCount()) Pages(page_no);  // raises
  current_page_ = page_no;
}

void TppViewer::AddPage(const render::TPage& page) {
  pages_.Add(page);
  // Only the first page added becomes current; later pages leave the page shown alone.
  if (current_page_ == 0) current_page_ = 1;
}

void TppViewer::ClearPages() {
  pages_.Clear();
  current_page_ = 0;
}

TppPreviewForm::TppPreviewForm(TComponent* owner, TppReport& report)
    : TForm(owner), report_(report), viewer_(new TppViewer(this)) {
  SetCaption(report.Name());
}

void TppPreviewForm::LayOut() {
  if (!layout_) return;
  // The layout is taken out and cleared before it runs, so it runs once and a LayOut reached from
  // inside it finds nothing pending; the explicit nullptr is needed because a moved-from
  // std::function is left in an unspecified state.
  std::function<void()> layout = std::move(layout_);
  layout_ = nullptr;
  layout_cancelled_ = false;
  // The cancel rides on the progress report, after whatever handler the host has set.
  TppPrintProgressHandler previous = PrintProgressHandler();
  // The host's handler is asked first, and its refusal stops the layout as before; only then does
  // the cancel flag count.
  SetPrintProgressHandler([this, previous](const TppPrintProgress& progress) {
    if (previous && !previous(progress)) return false;
    return !layout_cancelled_;
  });
  laying_out_ = true;
  try {
    layout();
  } catch (const EAbort&) {
    // Each way out restores the host's handler, so the wrapper, which captures this, never
    // outlives the run.
    laying_out_ = false;
    SetPrintProgressHandler(previous);
    // An EAbort with no cancel (for example one the host's handler caused) passes on; after a
    // cancel it is swallowed and the pages made so far stay in the viewer.
    if (!layout_cancelled_) throw;
    return;
  } catch (...) {
    laying_out_ = false;
    SetPrintProgressHandler(previous);
    throw;
  }
  laying_out_ = false;
  SetPrintProgressHandler(previous);
}

void TppPreviewForm::CancelLayOut() {
  // Outside a layout a Cancel does nothing, so a stale one cannot stop the next layout.
  if (laying_out_) layout_cancelled_ = true;
}

void TppPreviewForm::RunUnattended() {
  // Runs a pending layout first; if it has already run, this does nothing.
  LayOut();
  const TPreviewOutput& out = Application().PreviewOutput();
  const TppViewer& viewer = Viewer();
  if (viewer.PageCount() > 0) {
    // Both outputs are written before either is put in place, so a failure leaves neither.
    std::unique_ptr<render::TPdfWriter> pdf;
    std::unique_ptr<render::TPngWriter> png;
    if (!out.PdfPath.empty()) {
      pdf = std::make_unique<render::TPdfWriter>(out.PdfPath, ReportPdfInfo(report_));
    }
    if (!out.PngFolder.empty()) {
      double dpi = out.PngDpi;
      // Only zsPercentage scales the resolution: PngDpi 96 at 150 % gives 144 dpi; the other
      // settings keep the output's dpi.
      if (viewer.ZoomSetting() == TppZoomSettingType::zsPercentage) {
        dpi = dpi * viewer.ZoomPercentage() / 100.0;
      }
      png = std::make_unique<render::TPngWriter>(out.PngFolder, dpi);
    }
    for (int n = 1; n <= viewer.PageCount(); ++n) {
      // Pages is called afresh for each writer, because a reference it returned may go stale once
      // other pages are read.
      if (pdf) pdf->AddPage(viewer.Pages(n));
      if (png) png->AddPage(viewer.Pages(n));
    }
    if (pdf) pdf->Finish();
    if (png) png->Finish();
  }
  // Closes with mrOk even when there were no pages to write.
  SetModalResult(mrOk);
}

}  // namespace zorv
