// SPDX-License-Identifier: Apache-2.0
// TPreviewWindow: the preview form shown as a window, titled with the report's stored name.
// Pages appear as the report is laid out (the layout runs while the window shows, the event
// loop turning at each page); Cancel stops the layout and keeps the pages made. Zoom (whole
// page, page width, 100 %, a typed percentage, Ctrl+wheel), page navigation (buttons, the page
// box, PgUp/PgDn/Home/End, the wheel past a page's end), Print, Save as (every format the
// engine writes), Page setup (the report laid out again after it), Close (Ctrl+W, Esc). Every
// command is in the menus with its key; the toolbar keeps its buttons in place while the layout
// runs and after it ends. Ctrl+F finds a text in the pages (F3, Shift+F3 on), marking where it
// stands and showing the page of each hit. A strip of page thumbnails beside the pages shows a page
// at a click.
//
// Zoom and the current page live in the form's viewer; the window only presents them.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <functional>

#include "gui/preview_pages.h"
#include "gui/preview_search.h"
#include "gui/preview_timing.h"
#include "report/report_types.h"

class QAction;
class QComboBox;
class QDockWidget;
class QListView;
class QEventLoop;
class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;

namespace zorv {
class TppPreviewForm;
}

namespace zorv::gui {

class TPageView;
class TPreviewFindBar;
class TPageThumbnails;

class TPreviewWindow : public QMainWindow {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TPreviewWindow)

 public:
  explicit TPreviewWindow(TppPreviewForm& form);
  ~TPreviewWindow() override;

  // Shows the window, lays the pages out while it shows, calls ready (if any) once they are
  // there and painted, and returns when the window has been closed. A failure of the layout
  // passes out with the window hidden.
  void Run(const std::function<void(TPreviewWindow&)>& ready);

  TppPreviewForm& Form() const { return form_; }
  const TPreviewPages& Pages() const { return pages_; }
  TPageView& View() const { return *view_; }
  bool LayingOut() const;

  // Shows the pages the form holds as a part of another window (the designer's preview
  // page): no Close, no Cancel, and no layout or event loop of its own.
  void ShowEmbedded();

  // What the toolbar does, for the keys and for whoever drives the window.
  void GoToPage(int page_no);
  // Zoom choices as the zoom box lists them: 0 whole page, 1 page width, else a percentage.
  void SetZoom(int choice);
  void CancelLayOut();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a user's action; a failure shows in a box that names the report.
  void Act(const std::function<void()>& action) noexcept;
  void BuildActions(TppLanguage language);
  void BuildMenus(TppLanguage language);
  void BuildToolBar(TppLanguage language);
  void BuildThumbnails();
  void LayOutShowing();
  // Brings the page count, the page box, the zoom box and the page shown up to date.
  void Refresh();
  void ZoomTyped(const QString& text);
  void Step(int delta);
  // To the next zoom percentage up (direction > 0) or down the zoom box's list.
  void ZoomStep(int direction);
  void Print();
  void SaveAs();
  // The page setup dialog; after OK the report is laid out again into the window.
  void PageSetup();
  // The next (forward) or previous hit of the find bar's text, its page shown.
  void FindStep(bool forward);
  void FindTextChanged(const QString& text);

  TppPreviewForm& form_;
  TPreviewPages pages_;
  QScrollArea* scroll_ = nullptr;
  TPageView* view_ = nullptr;
  QSpinBox* page_box_ = nullptr;
  QLabel* page_count_ = nullptr;
  QComboBox* zoom_box_ = nullptr;
  QAction* first_ = nullptr;
  QAction* prior_ = nullptr;
  QAction* next_ = nullptr;
  QAction* last_ = nullptr;
  QAction* print_ = nullptr;
  QAction* save_ = nullptr;
  QAction* cancel_ = nullptr;
  QAction* close_ = nullptr;
  QAction* page_setup_ = nullptr;
  QAction* whole_page_ = nullptr;
  QAction* page_width_ = nullptr;
  QAction* actual_size_ = nullptr;
  QAction* zoom_in_ = nullptr;
  QAction* zoom_out_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QMenu* view_menu_ = nullptr;
  QAction* find_ = nullptr;
  QAction* find_next_ = nullptr;
  QAction* find_previous_ = nullptr;
  TPreviewFindBar* find_bar_ = nullptr;
  TPreviewSearch search_{pages_};
  TPreviewTiming timing_;
  QDockWidget* thumbnail_dock_ = nullptr;
  QListView* thumbnail_list_ = nullptr;
  TPageThumbnails* thumbnails_ = nullptr;
  bool embedded_ = false;
  TppLanguage language_ = TppLanguage::lgEnglish;
  QEventLoop* loop_ = nullptr;
  bool closed_ = false;
  bool refreshing_ = false;
};

}  // namespace zorv::gui
