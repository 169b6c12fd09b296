// SPDX-License-Identifier: Apache-2.0
// The preview window's model: TppPreviewForm with its TppViewer, which holds the pages of the
// report being previewed and how they are zoomed.
//
// Printing a report to "Screen" makes the form (owned by the report, reachable as its
// PreviewForm), fires the report's OnPreviewFormCreate, lays the pages into the viewer, and
// shows the form through the UI driver; when it has been closed the report frees it and fires
// AfterPrint. The headless driver writes the pages to the application's preview output
// (ui/ui_driver.h) and closes the form.
//
// The viewer keeps every page (a window pages back and forth) in a page cache: a temporary file
// and the few pages used last (render/page_cache.h), so that a preview of any length holds flat
// memory. Pages are values in micrometres (render/page.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "render/page.h"
#include "render/page_cache.h"
#include "ui/form.h"

namespace zorv {

class TppReport;

// How the viewer scales a page: the whole page in the window, the page's width across it, the
// page's real size, or ZoomPercentage of it.
enum class TppZoomSettingType { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };
// The enumerators' names ("zsWholePage", ...): a value's name is at its index.
ZORV_API const std::vector<std::string>& ZoomSettingNames();

// The pages of a preview and how they are zoomed. An owned component of its preview form.
class ZORV_API TppViewer : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // With no page, zsWholePage and a ZoomPercentage of 100.
  explicit TppViewer(TComponent* owner) : TComponent(owner) {}

  // zsWholePage by default.
  TppZoomSettingType ZoomSetting() const { return zoom_setting_; }
  void SetZoomSetting(TppZoomSettingType v) { zoom_setting_ = v; }
  // The zoom in per cent with zsPercentage: 10..1000 (EConvertError otherwise).
  int ZoomPercentage() const { return zoom_percentage_; }
  void SetZoomPercentage(int v);
  // The scale (1 = the page's real size on a 96 dpi screen) at which a page shows in a
  // client area of that many pixels.
  double Scale(int client_width, int client_height) const;

  // The pages added since the last ClearPages.
  int PageCount() const { return pages_.Count(); }
  // Pages from 1; raises EListError out of range, Exception when the cache cannot read it
  // back. The reference stays valid until the pages change or several other pages were read.
  const render::TPage& Pages(int page_no) const;
  // The page shown, from 1 (0 while there are none); the first page added becomes it. The
  // setter raises EListError for a page out of range.
  int CurrentPage() const { return current_page_; }
  void SetCurrentPage(int page_no);

  // Raises Exception when the page cannot be cached.
  void AddPage(const render::TPage& page);
  // Drops every page; CurrentPage is then 0.
  void ClearPages();

 private:
  TppZoomSettingType zoom_setting_ = TppZoomSettingType::zsWholePage;
  int zoom_percentage_ = 100;
  render::TPageCache pages_;
  int current_page_ = 0;
};

// The preview window (see the outline above).
class ZORV_API TppPreviewForm : public TForm {
  ZORV_DECLARE_CLASS()
 public:
  // report: the report previewed (not owned), normally also the owner.
  TppPreviewForm(TComponent* owner, TppReport& report);

  // kPreviewWindow.
  const char* Kind() const override { return kPreviewWindow; }
  // The report previewed.
  TppReport& Report() const { return report_; }
  // The viewer, made with the form and owned by it.
  TppViewer& Viewer() const { return *viewer_; }

  // Writes the pages to the application's preview output (a PDF, PNG pages at the output's
  // resolution times the zoom of zs100Percent or zsPercentage, or both) and closes with mrOk.
  void RunUnattended() override;

  // The layout of the pages into the viewer, set by the print that made the form and run once
  // by LayOut: before the form shows, or, with a driver that shows pages as they are made
  // (TUiDriver::LaysOutWhileShowing), while it shows.
  void SetLayOut(std::function<void()> layout) { layout_ = std::move(layout); }
  // Whether a layout is set and LayOut has not started it.
  bool LayOutPending() const { return static_cast<bool>(layout_); }
  // Whether LayOut is running.
  bool LayingOut() const { return laying_out_; }
  // Runs the pending layout, if any; a failure passes on. A CancelLayOut meanwhile stops it
  // at its next progress report and keeps the pages made so far.
  void LayOut();
  // Asks the running layout to stop (the user's Cancel); nothing when none runs.
  void CancelLayOut();
  // Whether the last LayOut was asked to stop; reset when a LayOut starts.
  bool LayOutCancelled() const { return layout_cancelled_; }

 private:
  TppReport& report_;
  TppViewer* viewer_;
  std::function<void()> layout_;
  bool laying_out_ = false;
  bool layout_cancelled_ = false;
};

}  // namespace zorv
