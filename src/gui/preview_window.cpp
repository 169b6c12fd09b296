// SPDX-License-Identifier: Apache-2.0
// Outline: the toolbar and its keys; running the window (the layout while it shows, then the
// event loop until it closes); keeping what it shows in step with the viewer; print and save.
#include "gui/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>

#include "core/message_catalog.h"
#include "core/method.h"
#include "gui/designer/design_icons.h"
#include "gui/message_box.h"
#include "gui/page_image.h"
#include "gui/page_setup_dialog.h"
#include "gui/page_thumbnails.h"
#include "gui/page_view.h"
#include "gui/preview_find_bar.h"
#include "gui/preview_output.h"
#include "gui/qt_text.h"
#include "render/units.h"
#include "report/design/language_table.h"
#include "report/devices/file_format.h"
#include "report/devices/preview_form.h"
#include "report/engine/page_engine.h"
#include "report/engine/print_progress.h"
#include "report/report.h"

namespace zorv::gui {

namespace {

// Zoom box item data and SetZoom choices. They share the int range with percentages, and the
// listed percentages start at 25.
constexpr int kWholePage = 0;
constexpr int kPageWidth = 1;
// Must stay ascending: ZoomStep takes the first entry above the current zoom and the last entry
// below it.
constexpr int kZoomPercentages[] = {25, 50, 75, 100, 150, 200, 400};
constexpr int kZoomStep = 10;  // per wheel notch with Ctrl, in per cent

QString Text(TppLanguage language, TppLanguageText id) {
  return FromPlatform(LanguageText(language, id));
}

}  // namespace

// EAbort passes through unchanged. Any other Exception is thrown again with the report's title
// before its message, e.g. "Report 'Sales': Division by zero". Exceptions of other types leave the
// lambda as they are.
void TPreviewWindow::Act(const std::function<void()>& action) noexcept {
  Guarded(this, [&] {
    try {
      action();
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      // The box names the report: a preview may stand beside other windows and reports.
      throw Exception(
          Format(N_("Report '%s': %s"), ReportTitle(form_.Report()).c_str(), e.Message().c_str()));
    }
  });
}

// --- Commands, menus and toolbar --------------------------------------------------------------

TPreviewWindow::TPreviewWindow(TppPreviewForm& form) : form_(form), pages_(form) {
  setObjectName(QStringLiteral("PreviewWindow"));
  // The form's caption is the report component's name unless a host chose another; the
  // person knows the report by the name it is stored under.
  const TppReport& report = form.Report();
  setWindowTitle(
      FromPlatform(form.Caption() == report.Name() ? ReportTitle(report) : form.Caption()));
  // Kept for Refresh and SaveAs, which build texts long after construction.
  language_ = report.Language();
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PageScroll"));
  scroll_->setAccessibleName(tr("Page"));
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new TPageView(pages_, scroll_);
  // The paint hook is installed only when timing is enabled, so an ordinary run does no timing
  // work while painting.
  if (timing_.Enabled()) view_->SetOnPainted([this](int) { timing_.Painted(); });
  view_->setAccessibleName(tr("Page"));
  scroll_->setWidget(view_);
  // The viewport's wheel events go through eventFilter, which handles Ctrl+wheel zoom and turning
  // pages past a page's end.
  scroll_->viewport()->installEventFilter(this);
  setCentralWidget(scroll_);
  // Order matters. The menus and toolbar add the actions made here, and BuildThumbnails appends to
  // view_menu_, which BuildMenus sets.
  BuildActions(language_);
  BuildMenus(language_);
  BuildToolBar(language_);
  BuildThumbnails();
  SetCommandIcons(*this);
  resize(900, 1000);
}

TPreviewWindow::~TPreviewWindow() = default;

void TPreviewWindow::BuildActions(TppLanguage language) {
  // Each command is an action of the window itself, so its keys work whether or not a menu
  // or the toolbar shows it.
  auto add = [&](const char* name, const QString& text, QList<QKeySequence> keys, auto slot) {
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    // The tooltip names only the first key, e.g. "Close (Ctrl+W)" even though Esc also works.
    a->setToolTip(keys.isEmpty() ? text
                                 : QStringLiteral("%1 (%2)").arg(
                                       text, keys.front().toString(QKeySequence::NativeText)));
    // The slot is copied into the connection, and each trigger runs through Act so a failure is
    // reported rather than escaping the event loop.
    connect(a, &QAction::triggered, this, [this, slot] { Act([&] { slot(); }); });
    addAction(a);
    return a;
  };
  print_ = add("Print", Text(language, TppLanguageText::ltPrintReport), {QKeySequence::Print},
               [this] { Print(); });
  save_ = add("SaveAs", Text(language, TppLanguageText::ltSaveAs), {QKeySequence::Save},
              [this] { SaveAs(); });
  page_setup_ = add("PageSetup", tr("Page setup..."), {}, [this] { PageSetup(); });
  close_ =
      add("Close", Text(language, TppLanguageText::ltClose),
          {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}, [this] { close(); });
  cancel_ =
      add("Cancel", Text(language, TppLanguageText::ltCancel), {}, [this] { CancelLayOut(); });
  cancel_->setToolTip(tr("Stop laying out the report and keep the pages made so far"));
  whole_page_ = add("WholePage", Text(language, TppLanguageText::ltWholePage), {},
                    [this] { SetZoom(kWholePage); });
  page_width_ = add("PageWidth", Text(language, TppLanguageText::ltPageWidth), {},
                    [this] { SetZoom(kPageWidth); });
  actual_size_ = add("ActualSize", tr("Actual size (100 %)"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                     [this] { SetZoom(100); });
  zoom_in_ = add("ZoomIn", tr("Zoom in"), {QKeySequence::ZoomIn}, [this] { ZoomStep(1); });
  zoom_out_ = add("ZoomOut", tr("Zoom out"), {QKeySequence::ZoomOut}, [this] { ZoomStep(-1); });
  first_ = add("FirstPage", Text(language, TppLanguageText::ltFirstPage),
               {QKeySequence(Qt::Key_Home)}, [this] { GoToPage(1); });
  prior_ = add("PriorPage", Text(language, TppLanguageText::ltPriorPage),
               {QKeySequence(Qt::Key_PageUp)}, [this] { Step(-1); });
  next_ = add("NextPage", Text(language, TppLanguageText::ltNextPage),
              {QKeySequence(Qt::Key_PageDown)}, [this] { Step(1); });
  last_ = add("LastPage", Text(language, TppLanguageText::ltLastPage), {QKeySequence(Qt::Key_End)},
              [this] { GoToPage(pages_.Count()); });
  find_ = add("Find", tr("Find..."), {QKeySequence::Find}, [this] { find_bar_->Open(); });
  find_next_ =
      add("FindNext", tr("Find next"), {QKeySequence::FindNext}, [this] { FindStep(true); });
  find_previous_ = add("FindPrevious", tr("Find previous"), {QKeySequence::FindPrevious},
                       [this] { FindStep(false); });
  // The bar shows the find actions as its buttons. Text changes go straight to FindTextChanged,
  // while Enter searches forward through Act.
  find_bar_ = new TPreviewFindBar(
      find_previous_, find_next_, [this](const QString& text) { FindTextChanged(text); },
      [this] { Act([&] { FindStep(true); }); }, this);
  addToolBar(Qt::BottomToolBarArea, find_bar_);
}

void TPreviewWindow::BuildMenus(TppLanguage language) {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("PreviewMenuBar"));
  bar->setAccessibleName(tr("Menu bar"));
  QMenu* file = bar->addMenu(Text(language, TppLanguageText::ltFileMenu));
  file->setObjectName(QStringLiteral("FileMenu"));
  file->addAction(save_);
  file->addAction(print_);
  file->addAction(page_setup_);
  file->addSeparator();
  file->addAction(close_);
  QMenu* view = bar->addMenu(tr("&View"));
  view->setObjectName(QStringLiteral("ViewMenu"));
  // Kept so BuildThumbnails can add the dock's toggle to this menu.
  view_menu_ = view;
  for (QAction* a : {whole_page_, page_width_, actual_size_, zoom_in_, zoom_out_})
    view->addAction(a);
  view->addSeparator();
  for (QAction* a : {first_, prior_, next_, last_}) view->addAction(a);
  edit_menu_ = bar->addMenu(tr("&Edit"));
  edit_menu_->setObjectName(QStringLiteral("EditMenu"));
  for (QAction* a : {find_, find_next_, find_previous_}) edit_menu_->addAction(a);
}

void TPreviewWindow::BuildToolBar(TppLanguage language) {
  QToolBar* bar = addToolBar(tr("Preview"));
  bar->setObjectName(QStringLiteral("PreviewToolBar"));
  bar->setAccessibleName(tr("Preview toolbar"));
  bar->setMovable(false);
  bar->addAction(print_);
  bar->addAction(save_);
  bar->addSeparator();
  zoom_box_ = new QComboBox(bar);
  zoom_box_->setObjectName(QStringLiteral("ZoomBox"));
  zoom_box_->setAccessibleName(tr("Zoom"));
  zoom_box_->setToolTip(tr("Zoom: choose one or type a percentage"));
  zoom_box_->setEditable(true);
  // Typed percentages never become list items; Refresh shows a zoom that is not in the list as
  // edit text instead.
  zoom_box_->setInsertPolicy(QComboBox::NoInsert);
  zoom_box_->addItem(Text(language, TppLanguageText::ltWholePage), kWholePage);
  zoom_box_->addItem(Text(language, TppLanguageText::ltPageWidth), kPageWidth);
  for (int p : kZoomPercentages) zoom_box_->addItem(QStringLiteral("%1 %").arg(p), p);
  connect(zoom_box_, &QComboBox::activated, this,
          [this](int index) { Act([&] { SetZoom(zoom_box_->itemData(index).toInt()); }); });
  // Typed text is read only on Enter, not on each keystroke.
  connect(zoom_box_->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Act([&] { ZoomTyped(zoom_box_->currentText()); }); });
  bar->addWidget(zoom_box_);
  bar->addSeparator();
  bar->addAction(first_);
  bar->addAction(prior_);
  page_box_ = new QSpinBox(bar);
  page_box_->setObjectName(QStringLiteral("PageBox"));
  page_box_->setAccessibleName(tr("Page number"));
  page_box_->setToolTip(tr("Page number: type one and press Enter"));
  // 0 to 0 until pages exist; Refresh widens the range to 1..count.
  page_box_->setRange(0, 0);
  // valueChanged fires on Enter or loss of focus, so typing "12" does not jump to page 1 first.
  page_box_->setKeyboardTracking(false);
  connect(page_box_, &QSpinBox::valueChanged, this, [this](int n) {
    // Refresh's own setRange and setValue emit valueChanged; without this guard they would call
    // GoToPage back.
    if (!refreshing_) Act([&] { GoToPage(n); });
  });
  bar->addWidget(page_box_);
  page_count_ = new QLabel(bar);
  page_count_->setObjectName(QStringLiteral("PageCount"));
  page_count_->setAccessibleName(tr("Page count"));
  // Wide enough for any count from the start, so the buttons after it never move while the
  // count grows.
  page_count_->setMinimumWidth(page_count_->fontMetrics().horizontalAdvance(
      FromPlatform(LanguageMessage(language, TppLanguageText::ltPageOf, "9999999"))));
  bar->addWidget(page_count_);
  bar->addAction(next_);
  bar->addAction(last_);
  bar->addSeparator();
  bar->addAction(cancel_);
  bar->addAction(close_);
}

void TPreviewWindow::BuildThumbnails() {
  thumbnail_dock_ = new QDockWidget(tr("Pages"), this);
  thumbnail_dock_->setObjectName(QStringLiteral("ThumbnailDock"));
  thumbnail_dock_->setAccessibleName(tr("Page thumbnails"));
  thumbnail_dock_->setFeatures(QDockWidget::DockWidgetClosable);
  thumbnails_ = new TPageThumbnails(pages_, thumbnail_dock_);
  thumbnail_list_ = new QListView(thumbnail_dock_);
  thumbnail_list_->setObjectName(QStringLiteral("Thumbnails"));
  thumbnail_list_->setAccessibleName(tr("Page thumbnails"));
  thumbnail_list_->setViewMode(QListView::IconMode);
  thumbnail_list_->setFlow(QListView::TopToBottom);
  thumbnail_list_->setWrapping(false);
  thumbnail_list_->setMovement(QListView::Static);
  // Same-sized rows: the view asks only for the pictures it shows.
  thumbnail_list_->setUniformItemSizes(true);
  // The multiplication comes first. In integer arithmetic 297 / 210 alone would be 1 and give
  // square icons.
  thumbnail_list_->setIconSize(QSize(TPageThumbnails::kWidth, TPageThumbnails::kWidth * 297 / 210));
  thumbnail_list_->setSpacing(6);
  thumbnail_list_->setModel(thumbnails_);
  thumbnail_list_->setFixedWidth(TPageThumbnails::kWidth + 40);
  const auto show = [this](const QModelIndex& index) {
    // List rows start at 0 and pages at 1.
    if (index.isValid()) Act([&] { GoToPage(index.row() + 1); });
  };
  connect(thumbnail_list_, &QListView::clicked, this, show);
  connect(thumbnail_list_, &QListView::activated, this, show);
  thumbnail_dock_->setWidget(thumbnail_list_);
  addDockWidget(Qt::LeftDockWidgetArea, thumbnail_dock_);
  // The dock's own toggle action shows and hides it from the View menu.
  QAction* toggle = thumbnail_dock_->toggleViewAction();
  toggle->setObjectName(QStringLiteral("ShowThumbnails"));
  toggle->setText(tr("Page thumbnails"));
  view_menu_->addSeparator();
  view_menu_->addAction(toggle);
}

void TPreviewWindow::ZoomStep(int direction) {
  // Current zoom as a whole percentage, e.g. a scale of 1.1 gives 110.
  const int now = static_cast<int>(std::lround(view_->Scale() * 100));
  // Fallback when no listed step lies beyond the current zoom: up from 400 stays at 400, and down
  // from 25 stays at 25.
  int to = direction > 0 ? kZoomPercentages[std::size(kZoomPercentages) - 1] : kZoomPercentages[0];
  // Worked example at 110: going up stops at the first entry above it, 150; going down keeps the
  // last entry below it, 100.
  for (int p : kZoomPercentages) {
    if (direction > 0 && p > now) {
      to = p;
      break;
    }
    if (direction < 0 && p < now) to = p;
  }
  SetZoom(to);
}

// --- Running ----------------------------------------------------------------------------------

bool TPreviewWindow::LayingOut() const { return form_.LayingOut(); }

void TPreviewWindow::ShowEmbedded() {
  embedded_ = true;
  // A page of another window: its menus are that window's, and its keys work only while the
  // focus is in it, so they never clash with the host window's.
  menuBar()->hide();
  thumbnail_dock_->hide();
  // Every action the window holds, including the find actions, now fires only while the focus is
  // inside this widget.
  for (QAction* a : actions()) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  close_->setVisible(false);
  close_->setEnabled(false);
  cancel_->setVisible(false);
  page_setup_->setEnabled(false);  // the designer lays its preview out itself
  // An embedded view with no current page starts on page 1 once there are pages.
  if (form_.Viewer().CurrentPage() == 0 && pages_.Count() > 0) form_.Viewer().SetCurrentPage(1);
  Refresh();
}

void TPreviewWindow::Run(const std::function<void(TPreviewWindow&)>& ready) {
  // Reset so a window run again does not return at once.
  closed_ = false;
  setWindowModality(Qt::ApplicationModal);
  switch (form_.WindowState()) {
    case TWindowState::wsMaximized:
      showMaximized();
      break;
    case TWindowState::wsMinimized:
      showMinimized();
      break;
    case TWindowState::wsNormal:
      show();
      break;
  }
  // Shows the empty state (no pages, Cancel enabled) before the layout starts.
  Refresh();
  // Lets the window paint before the layout takes over the thread.
  QApplication::processEvents();
  try {
    LayOutShowing();
  } catch (...) {
    // The window is hidden before the failure passes on, so no empty modal window is left behind.
    hide();
    throw;
  }
  Refresh();
  // closeEvent may run during the layout's event-loop turns and set closed_; ready is called only
  // if the window is still open.
  if (!closed_ && ready) {
    // Lets the final refresh paint before ready looks at the window.
    QApplication::processEvents();
    ready(*this);
  }
  if (closed_) return;
  QEventLoop loop;
  // closeEvent quits the loop through loop_. It is cleared after exec returns so a later close
  // does not touch a loop that is gone.
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

void TPreviewWindow::LayOutShowing() {
  // Each page made (and every so many records) turns the event loop: the page count grows,
  // the first page paints, and the user may page, zoom, cancel or close meanwhile.
  TppPrintProgressHandler host = PrintProgressHandler();
  SetPrintProgressHandler([this, host](const TppPrintProgress& progress) {
    // The host's answer alone decides whether the layout goes on; with no host it always goes on.
    const bool go_on = !host || host(progress);
    // While pages are only being counted, no page is shown, so the display is left alone.
    if (!progress.CountingPages) Refresh();
    QApplication::processEvents();
    timing_.Turned();
    return go_on;
  });
  timing_.LayOutStarted();
  try {
    form_.LayOut();
  } catch (...) {
    // Restored on failure too, so later layouts never call into this window's handler.
    SetPrintProgressHandler(host);
    throw;
  }
  SetPrintProgressHandler(host);
  timing_.LayOutEnded(pages_.Count());
}

void TPreviewWindow::CancelLayOut() {
  // The form decides when the layout actually stops; Refresh shows the new state right away.
  form_.CancelLayOut();
  Refresh();
}

void TPreviewWindow::closeEvent(QCloseEvent* event) {
  // Cancelling first stops a running layout. Run then sees closed_ once LayOutShowing returns;
  // during the layout loop_ is null, so only the flag reaches Run.
  form_.CancelLayOut();
  form_.Close();
  closed_ = true;
  if (loop_ != nullptr) loop_->quit();
  event->accept();
}

// --- Showing ----------------------------------------------------------------------------------

void TPreviewWindow::Refresh() {
  // Suppresses the page box's valueChanged feedback into GoToPage while the widgets are set.
  refreshing_ = true;
  TppViewer& viewer = form_.Viewer();
  const int count = pages_.Count();
  const int current = viewer.CurrentPage();
  const bool busy = form_.LayingOut();
  // With no pages the range is 0..0 and current is 0, so every navigation action below is
  // disabled.
  page_box_->setRange(count > 0 ? 1 : 0, count);
  page_box_->setValue(current);
  page_count_->setText(
      FromPlatform(LanguageMessage(language_, TppLanguageText::ltPageOf, std::to_string(count))));
  first_->setEnabled(current > 1);
  prior_->setEnabled(current > 1);
  next_->setEnabled(current < count);
  last_->setEnabled(current < count);
  print_->setEnabled(!busy && count > 0);
  save_->setEnabled(!busy && count > 0);
  page_setup_->setEnabled(!busy && !embedded_);
  // Cancel keeps its place when the layout ends; only its state changes.
  cancel_->setEnabled(busy);
  // Maps the viewer's setting to zoom box data, e.g. zsPercentage at 120 gives 120. That value is
  // not listed, so the edit text becomes "120 %".
  const int zoom = viewer.ZoomSetting() == TppZoomSettingType::zsWholePage   ? kWholePage
                   : viewer.ZoomSetting() == TppZoomSettingType::zsPageWidth ? kPageWidth
                   : viewer.ZoomSetting() == TppZoomSettingType::zs100Percent
                       ? 100
                       : viewer.ZoomPercentage();
  const int index = zoom_box_->findData(zoom);
  if (index >= 0) {
    zoom_box_->setCurrentIndex(index);
  } else {
    zoom_box_->setEditText(QStringLiteral("%1 %").arg(zoom));
  }
  // The space the page can fill, less the view's margins on both sides.
  const QSize client =
      scroll_->maximumViewportSize() - QSize(2 * TPageView::kMargin, 2 * TPageView::kMargin);
  // At least 1 by 1, so a tiny window never hands the viewer a zero or negative size.
  view_->ShowPage(current, viewer.Scale(std::max(client.width(), 1), std::max(client.height(), 1)));
  thumbnails_->Sync();
  // Moves the thumbnail selection only when it differs from the current page.
  if (current > 0 && thumbnail_list_->currentIndex().row() != current - 1) {
    thumbnail_list_->setCurrentIndex(thumbnails_->index(current - 1));
  }
  const std::optional<TSearchHit>& hit = search_.Current();
  // The current hit is marked only when it lies on the page shown; otherwise -1.
  view_->SetHighlights(search_.HitsOn(current), hit && hit->Page == current ? hit->Index : -1);
  refreshing_ = false;
}

void TPreviewWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Refresh();
}

void TPreviewWindow::GoToPage(int page_no) {
  const int count = pages_.Count();
  if (count == 0) return;
  // Clamped, e.g. page 0 becomes 1, and page 50 of 12 becomes 12. With no pages the call does
  // nothing.
  form_.Viewer().SetCurrentPage(std::clamp(page_no, 1, count));
  Refresh();
}

// Relies on GoToPage's clamp at the first and last page.
void TPreviewWindow::Step(int delta) { GoToPage(form_.Viewer().CurrentPage() + delta); }

void TPreviewWindow::SetZoom(int choice) {
  TppViewer& viewer = form_.Viewer();
  if (choice == kWholePage) {
    viewer.SetZoomSetting(TppZoomSettingType::zsWholePage);
  } else if (choice == kPageWidth) {
    viewer.SetZoomSetting(TppZoomSettingType::zsPageWidth);
  } else if (choice == 100) {
    // 100 is kept as zs100Percent so Refresh maps it back to the listed "100 %" item.
    viewer.SetZoomSetting(TppZoomSettingType::zs100Percent);
  } else {
    viewer.SetZoomPercentage(choice);  // checks the range first
    viewer.SetZoomSetting(TppZoomSettingType::zsPercentage);
  }
  Refresh();
}

void TPreviewWindow::ZoomTyped(const QString& text) {
  QString digits = text;
  // "150 %" becomes "150 ", which trimmed converts to 150.
  digits.remove(QLatin1Char('%'));
  bool ok = false;
  const int percent = digits.trimmed().toInt(&ok);
  if (!ok) {
    // Puts back the zoom box text before the error, so the bad entry does not stay in the box; Act
    // reports the EConvertError.
    Refresh();
    throw EConvertError(Format(N_("'%s' is not a zoom percentage"), ToPlatform(text).c_str()));
  }
  SetZoom(percent);
}

bool TPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != scroll_->viewport() || event->type() != QEvent::Wheel) {
    return QMainWindow::eventFilter(watched, event);
  }
  auto* wheel = static_cast<QWheelEvent*>(event);
  // 120 angle units per notch. Smaller touchpad deltas give 0 and are left to the scroll area.
  const int notches = wheel->angleDelta().y() / 120;
  if (notches == 0) return false;
  if (wheel->modifiers() & Qt::ControlModifier) {
    Act([&] {
      const int now = static_cast<int>(std::lround(view_->Scale() * 100));
      // E.g. 100 % and two notches up give 120 %, kept within 10..1000.
      SetZoom(std::clamp(now + notches * kZoomStep, 10, 1000));
    });
    return true;
  }
  // Past the end of a page the wheel turns it.
  QScrollBar* bar = scroll_->verticalScrollBar();
  // A negative y delta is the wheel turned down. At the bottom of a page it shows the next page
  // from its top.
  if (notches < 0 && bar->value() >= bar->maximum() &&
      form_.Viewer().CurrentPage() < pages_.Count()) {
    Act([&] { Step(1); });
    bar->setValue(bar->minimum());
    return true;
  }
  // Wheel up at the top of a page shows the previous page from its bottom.
  if (notches > 0 && bar->value() <= bar->minimum() && form_.Viewer().CurrentPage() > 1) {
    Act([&] { Step(-1); });
    bar->setValue(bar->maximum());
    return true;
  }
  return false;
}

void TPreviewWindow::PageSetup() {
  TppReport& report = form_.Report();
  // A cancelled dialog leaves the pages and the layout untouched.
  if (!EditPageSetup(this, report)) return;
  // The preview's own device is still attached to the report (it is showing): the layout
  // starts its pages afresh.
  form_.SetLayOut([&report] {
    CallNotify(report.BeforePrint(), &report);
    TppPageEngine(report).Generate();
  });
  // What was drawn and found on the old pages goes with them.
  form_.Viewer().ClearPages();
  // The thumbnails follow the now empty page list before new pages arrive.
  thumbnails_->Sync();
  // Setting the same text again makes the search start over on the pages to come.
  search_.SetText(search_.Text());
  // Runs the new layout with the window showing, as Run does.
  LayOutShowing();
  Refresh();
}

// --- Finding -----------------------------------------------------------------------------------

void TPreviewWindow::FindTextChanged(const QString& text) {
  search_.SetText(text);
  // The previous search's status no longer applies; Refresh redraws the highlights for the new
  // text.
  find_bar_->SetStatus(QString());
  Refresh();
}

void TPreviewWindow::FindStep(bool forward) {
  // F3 with no text, or with the bar hidden, opens the bar instead of searching.
  if (!find_bar_->isVisible() || find_bar_->Text().isEmpty()) {
    find_bar_->Open();
    return;
  }
  // Searches from the page shown, not from the last hit.
  const std::optional<TSearchHit> hit = search_.Step(forward, form_.Viewer().CurrentPage());
  if (!hit) {
    find_bar_->SetStatus(tr("No page holds \"%1\"").arg(search_.Text()));
    Refresh();
    return;
  }
  find_bar_->SetStatus(tr("Page %1: hit %2 of %3")
                           .arg(hit->Page)
                           .arg(hit->Index + 1)
                           .arg(search_.HitsOn(hit->Page).size()));
  GoToPage(hit->Page);
  Refresh();
  // The hit in view, wherever the zoom put it on the page.
  const render::TBox& box = search_.HitsOn(hit->Page)[static_cast<size_t>(hit->Index)];
  // Scale times the screen resolution gives the pixels per inch of the zoomed page.
  const double dpi = kScreenDpi * view_->Scale();
  const QRect page = view_->PageRect();
  // The centre of the hit's box, converted from microns to pixels and offset by where the page
  // sits in the view, scrolled into sight with a 50-pixel margin.
  scroll_->ensureVisible(page.left() + render::MicronsToPixels(box.Left + box.Width / 2, dpi),
                         page.top() + render::MicronsToPixels(box.Top + box.Height / 2, dpi), 50,
                         50);
}

// --- Print and save ---------------------------------------------------------------------------

void TPreviewWindow::Print() { PrintPreviewPages(form_, pages_); }

void TPreviewWindow::SaveAs() {
  QStringList filters;
  for (const TSaveFormat& f : SaveFormats()) {
    QStringList globs;
    for (const char* suffix : f.Suffixes) globs << QStringLiteral("*") + QLatin1String(suffix);
    filters << QStringLiteral("%1 (%2)").arg(tr(f.Label), globs.join(QLatin1Char(' ')));
  }
  // Preselects the first format; the dialog writes the chosen filter back here.
  QString filter = filters.front();
  // Qt's own dialog, not the desktop's: it speaks the report's language, as the window does.
  QString path = QFileDialog::getSaveFileName(
      this, Text(language_, TppLanguageText::ltSaveAs), FromPlatform(ReportTitle(form_.Report())),
      filters.join(QStringLiteral(";;")), &filter, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  // An unmatched filter (indexOf gives -1) falls back to the first format.
  const auto index = static_cast<size_t>(std::max<qsizetype>(filters.indexOf(filter), 0));
  const TSaveFormat& format = SaveFormats()[index];
  bool has_suffix = false;
  for (const char* suffix : format.Suffixes) {
    // Case-insensitive, so "report.PDF" keeps its name while "report" gets the format's first
    // suffix.
    has_suffix = has_suffix || path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
  }
  if (!has_suffix) path += QLatin1String(format.Suffixes.front());
  // The path is passed on as UTF-8.
  SavePreviewPages(form_, pages_, path.toStdString(), format.Kind);
}

}  // namespace zorv::gui
