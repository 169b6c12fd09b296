// SPDX-License-Identifier: Apache-2.0
// Outline: building the window (pages, toolbars); running it; the session (changes, undo,
// what every page shows after one); the edit actions; save and close.
#include "gui/designer/designer_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "gui/designer/chart_editor.h"
#include "gui/designer/component_clipboard.h"
#include "gui/designer/component_palette.h"
#include "gui/designer/cross_tab_editor.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/design_icons.h"
#include "gui/designer/design_page.h"
#include "gui/designer/design_preview.h"
#include "gui/designer/designer_commands.h"
#include "gui/designer/field_list.h"
#include "gui/designer/layout_commands.h"
#include "gui/designer/layout_step.h"
#include "gui/designer/object_inspector.h"
#include "gui/designer/report_tree.h"
#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/band.h"
#include "report/chart/chart.h"
#include "report/crosstab/cross_tab.h"
#include "report/design/designer_form.h"
#include "report/design/language_table.h"
#include "report/design/layout_edits.h"
#include "report/design/layout_text.h"
#include "report/display_format.h"
#include "report/report.h"
#include "report/sub_report.h"

namespace zorv::gui {

namespace {

// Builds the designer window from its form model and keeps every page in step with the report. The
// constructor makes the pages, then the toolbars, then the menus that take the toolbars' actions,
// then shows the model's tabs and the report on the canvas. Every report edit goes through Change,
// which records the layout text before and after as one undo step; undo and redo replay a text
// through Restore, and both end in LayoutChanged, which refreshes the tabs, canvas, preview,
// workspaces and inspector. Run shows the window and spins its own event loop until closeEvent
// ends it. The zoom box offers these percentages in this order, and ZoomBy steps through them by
// index.
constexpr int kZoomPercentages[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// The report's subreports, depth first, in band order.
void CollectSubReports(const TppReport& report, std::vector<TppSubReport*>& out) {
  // Each subreport is pushed before the subreports of its own child report, so a nested subreport
  // always follows the one that holds it; this order is the order of the report tabs.
  for (TppBand* band : report.AllBands()) {
    for (int i = 0; i < band->ObjectCount(); ++i) {
      if (auto* sub = dynamic_cast<TppSubReport*>(band->Objects(i))) {
        out.push_back(sub);
        CollectSubReports(sub->ChildReport(), out);
      }
    }
  }
}

// Translated in the window's context, so it shares the catalog entry with the window's own tr()
// texts.
QString SaveQuestion() {
  return QCoreApplication::translate("zorv::gui::TDesignerWindow",
                                     "The report has changed. Save the changes?");
}

// Page width minus both margins, never below 10000 microns: 210000 - 20000 - 20000 gives 170000,
// and margins wider than the page give 10000. The callers pass the main report's width for
// subreports too.
TMicrons PrintableWidth(const TppReport& report) {
  const TppPrinterSetup& s = report.PrinterSetup();
  return std::max<TMicrons>(s.PageWidthMicrons() - s.MarginLeftMicrons() - s.MarginRightMicrons(),
                            10000);
}

}  // namespace

// --- Building ---------------------------------------------------------------------------------

TDesignerWindow::TDesignerWindow(TppDesignerForm& form) : form_(form) {
  setObjectName(QStringLiteral("DesignerWindow"));
  // Past 500 steps the oldest steps are dropped from the stack.
  undo_.setUndoLimit(500);
  // Pages come first: the toolbars' lambdas and the zoom fit use Canvas() and design_, and the
  // commands take actions from the built toolbars.
  BuildPages();
  BuildToolBars();
  commands_ = std::make_unique<TDesignerCommands>(*this);
  Canvas().SetOnContextMenu(
      [this](QPoint at, TppBand* band) { commands_->ShowCanvasMenu(at, band); });
  field_list_->SetOnHint([this](const QString& hint) { statusBar()->showMessage(hint); });
  Canvas().SetOnFieldDropped([this](const QMimeData& mime, TppBand& band, TMicrons left,
                                    TMicrons top, bool heading, QPoint at) {
    // Only a drag that carries a field of this report places anything; any other drop is ignored.
    if (const std::optional<TFieldRef> field = DraggedField(mime, Report())) {
      DropField(*this, Canvas(), *field, band, left, top, heading, at);
    }
  });
  // The tree's menu is the canvas's menu for whatever band the canvas has selected.
  tree_->SetOnContextMenu(
      [this](QPoint at) { commands_->ShowCanvasMenu(at, Canvas().SelectedBand()); });
  SetCommandIcons(*this);
  connect(&undo_, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
  ShowTabs();
  Canvas().SetReport(&Report(), PrintableWidth(Report()));
  design_->UpdateRulers();
  ShowSelection();
  UpdateTitle();
  statusBar()->showMessage(tr("Ready"));
  resize(1280, 860);
}

TDesignerWindow::~TDesignerWindow() {
  // The inspector lets go of the objects it shows before the undo steps are deleted.
  inspector_->Forget();
  undo_.clear();
}

void TDesignerWindow::ZoomBy(int steps) {
  // Clamped to the box: from index 3 (100 %) two steps give index 5 (150 %), while a step past
  // index 8 (400 %) stays at 400 %.
  const int index = std::clamp(zoom_box_->currentIndex() + steps, 0, zoom_box_->count() - 1);
  zoom_box_->setCurrentIndex(index);
  Canvas().SetZoom(zoom_box_->itemData(index).toInt() / 100.0);
  design_->UpdateRulers();
}

TppDesigner& TDesignerWindow::Designer() { return form_.Designer(); }
TppReport& TDesignerWindow::Report() const { return form_.Report(); }
TDesignCanvas& TDesignerWindow::Canvas() const { return design_->Canvas(); }

void TDesignerWindow::BuildPages() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  report_tabs_ = new QTabBar(central);
  report_tabs_->setObjectName(QStringLiteral("tbsReport"));
  report_tabs_->setShape(QTabBar::RoundedNorth);
  report_tabs_->setDrawBase(false);
  report_tabs_->setExpanding(false);
  connect(report_tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // Ignored while ShowReportTabs rebuilds the bar, and for the -1 sent when the last tab goes.
    // Tab 0 is the main report and has no tab data, so it clears the name.
    if (showing_tabs_ || index < 0) return;
    shown_subreport_ = index == 0 ? QString() : report_tabs_->tabData(index).toString();
    Guarded(this, [&] {
      // The old selection belongs to the report that was shown before, so it is cleared before the
      // canvas switches.
      Canvas().Select({});
      Canvas().SetReport(ShownReport(), PrintableWidth(Report()));
      design_->UpdateRulers();
      ShowSelection();
    });
  });
  layout->addWidget(report_tabs_);
  pages_ = new QTabWidget(central);
  pages_->setObjectName(QStringLiteral("pgcDesigner"));
  pages_->setDocumentMode(true);
  layout->addWidget(pages_);
  setCentralWidget(central);

  // Added below in the model's page order (data, calc, design, preview), because ShowTabs and
  // PageChosen match model pages to widgets by index.
  data_ = MakeDataWorkspace(*this, pages_);
  calc_ = MakeCalcWorkspace(*this, pages_);
  auto* design = new QSplitter(Qt::Horizontal, pages_);
  design->setObjectName(QStringLiteral("tshDesign"));
  design_ = new TDesignPage(*this, design);
  auto* side = new QSplitter(Qt::Vertical, design);
  field_list_ = new TFieldList(*this, side);
  tree_ = new TReportTree(side);
  inspector_ = new TObjectInspector(*this, side);
  // The inspector gets twice the height of the field list and the tree.
  side->setStretchFactor(0, 1);
  side->setStretchFactor(1, 1);
  side->setStretchFactor(2, 2);
  design->addWidget(design_);
  design->addWidget(side);
  design->setStretchFactor(0, 1);
  design->setSizes({960, 320});
  preview_ = new TDesignPreview(Report(), pages_);
  preview_->setObjectName(QStringLiteral("tshPreview"));
  data_->setObjectName(QStringLiteral("tshData"));
  calc_->setObjectName(QStringLiteral("tshCalc"));
  pages_->addTab(data_, QString());
  pages_->addTab(calc_, QString());
  pages_->addTab(design, QString());
  pages_->addTab(preview_, QString());
  connect(pages_, &QTabWidget::currentChanged, this, [this](int i) { PageChosen(i); });

  TDesignCanvas& canvas = Canvas();
  // Deferred through QueueShowSelection, so several changes in one turn of the event loop update
  // the inspector once.
  canvas.SetOnSelectionChanged([this] { QueueShowSelection(); });
  // The selection is kept by name: the renamed one stays selected under its new name.
  inspector_->SetOnRenamed([this](const std::string& /*old*/, const std::string& name) {
    Canvas().SelectByNames({name});
  });
  tree_->SetOnPicked([this](const std::vector<std::string>& names, int band) {
    // A band index counts into Canvas().Bands(); an index past its end selects nothing. A negative
    // index means the components named.
    if (band >= 0) {
      const auto bands = Canvas().Bands();
      if (band < static_cast<int>(bands.size())) {
        Canvas().SelectBand(bands[static_cast<size_t>(band)].first);
      }
    } else {
      Canvas().SelectByNames(names);
    }
  });
}

QAction* TDesignerWindow::AddAction(QToolBar* bar, const char* name, const QString& text,
                                    const QKeySequence& key, const std::function<void()>& run) {
  QAction* a = bar->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  // The shortcut and its "Text (Shortcut)" tooltip are set only when a key is given; the arrange
  // actions pass none and keep the plain caption.
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
  }
  // Each trigger runs inside Guarded with the window, so no command runs outside it.
  connect(a, &QAction::triggered, this, [this, run] { Guarded(this, run); });
  return a;
}

void TDesignerWindow::BuildToolBars() {
  QToolBar* file = addToolBar(tr("File"));
  file->setObjectName(QStringLiteral("FileToolBar"));
  file->setMovable(false);
  AddAction(file, "Save", tr("Save"), QKeySequence::Save, [this] { Save(); });
  AddAction(file, "Close", tr("Close"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
  QToolBar* edit = addToolBar(tr("Edit"));
  edit->setObjectName(QStringLiteral("EditToolBar"));
  edit->setMovable(false);
  // Short captions on the buttons; the step they undo or redo in the tooltip.
  QAction* undo = AddAction(edit, "Undo", tr("Undo"), QKeySequence::Undo, [this] { undo_.undo(); });
  QAction* redo = AddAction(edit, "Redo", tr("Redo"), QKeySequence::Redo, [this] { undo_.redo(); });
  // Ctrl+Y too, where the platform's redo keys lack it (listed twice, a key is ambiguous).
  QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
  if (!redo_keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) {
    redo_keys << QKeySequence(Qt::CTRL | Qt::Key_Y);
  }
  redo->setShortcuts(redo_keys);
  // Disabled by hand at first: the stack's canUndoChanged and canRedoChanged signals fire only
  // when the state changes.
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(&undo_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
  connect(&undo_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
  connect(&undo_, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
    // The tooltip names the step, e.g. "Undo Paste (Ctrl+Z)", rebuilt whenever the top step
    // changes.
    undo->setToolTip(CommandToolTip(tr("Undo %1").arg(text), undo->shortcut()));
  });
  connect(&undo_, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
    redo->setToolTip(CommandToolTip(tr("Redo %1").arg(text), redo->shortcut()));
  });
  edit->addSeparator();
  AddAction(edit, "Cut", tr("Cut"), QKeySequence::Cut, [this] { Cut(); });
  AddAction(edit, "Copy", tr("Copy"), QKeySequence::Copy, [this] { Copy(); });
  AddAction(edit, "Paste", tr("Paste"), QKeySequence::Paste, [this] { Paste(); });
  AddAction(edit, "Delete", tr("Delete"), QKeySequence::Delete, [this] { Delete(); });

  QToolBar* arrange = arrange_ = addToolBar(tr("Arrange"));
  arrange->setObjectName(QStringLiteral("ArrangeToolBar"));
  arrange->setMovable(false);
  struct TAlignAction {
    const char* Name;
    const char* Text;
    TAlignEdge Edge;
  };
  // QT_TR_NOOP only marks the captions for translation; tr() translates them when the actions are
  // built.
  const TAlignAction aligns[] = {
      {"AlignLefts", QT_TR_NOOP("Lefts"), TAlignEdge::Lefts},
      {"AlignCentres", QT_TR_NOOP("Centres"), TAlignEdge::HorizontalCentres},
      {"AlignRights", QT_TR_NOOP("Rights"), TAlignEdge::Rights},
      {"AlignTops", QT_TR_NOOP("Tops"), TAlignEdge::Tops},
      {"AlignMiddles", QT_TR_NOOP("Middles"), TAlignEdge::VerticalCentres},
      {"AlignBottoms", QT_TR_NOOP("Bottoms"), TAlignEdge::Bottoms},
  };
  for (const TAlignAction& a : aligns) {
    // The edge is copied, because the lambda outlives the local array that a refers to.
    const TAlignEdge edge = a.Edge;
    QAction* action = AddAction(arrange, a.Name, tr(a.Text), {}, [this, edge] {
      EditSelection(tr("Align"), [this, edge] { AlignComponents(Canvas().Selection(), edge); });
    });
    action->setToolTip(tr("Align %1 with the first selected").arg(tr(a.Text)));
  }
  arrange->addSeparator();
  AddAction(arrange, "SameWidth", tr("Same width"), {}, [this] {
    EditSelection(tr("Same width"),
                  [this] { MakeSameSize(Canvas().Selection(), TSameSize::Width); });
  });
  AddAction(arrange, "SameHeight", tr("Same height"), {}, [this] {
    EditSelection(tr("Same height"),
                  [this] { MakeSameSize(Canvas().Selection(), TSameSize::Height); });
  });
  for (const TDistribution how : {TDistribution::Horizontally, TDistribution::Vertically}) {
    AddAction(arrange, CommandName(how), CommandCaption(how), {}, [this, how] {
      EditSelection(CommandCaption(how),
                    [this, how] { DistributeComponents(Canvas().Selection(), how); });
    });
  }
  arrange->addSeparator();
  AddAction(arrange, "BringToFront", tr("To front"), {}, [this] {
    EditSelection(tr("Bring to front"), [this] { BringToFront(Canvas().Selection()); });
  });
  AddAction(arrange, "SendToBack", tr("To back"), {}, [this] {
    EditSelection(tr("Send to back"), [this] { SendToBack(Canvas().Selection()); });
  });
  arrange->addSeparator();
  AddAction(arrange, "EditComponent", tr("Edit chart or crosstab"),
            QKeySequence(Qt::CTRL | Qt::Key_E), [this] { EditChartOrCrossTab(); });

  QToolBar* view = addToolBar(tr("View"));
  view->setObjectName(QStringLiteral("ViewToolBar"));
  view->setMovable(false);
  zoom_box_ = new QComboBox(view);
  zoom_box_->setObjectName(QStringLiteral("ZoomBox"));
  // Each item's data is its percentage, which the handlers divide by 100 for the canvas; the box
  // starts at 100 %.
  for (int p : kZoomPercentages) zoom_box_->addItem(QStringLiteral("%1 %").arg(p), p);
  zoom_box_->setCurrentIndex(zoom_box_->findData(100));
  // activated fires only on the user's choice, not on setCurrentIndex, so ZoomBy setting the box
  // does not zoom a second time.
  connect(zoom_box_, &QComboBox::activated, this, [this](int i) {
    Guarded(this, [&] {
      Canvas().SetZoom(zoom_box_->itemData(i).toInt() / 100.0);
      design_->UpdateRulers();
    });
  });
  view->addWidget(zoom_box_);
  for (const TZoomFit fit : {TZoomFit::PageWidth, TZoomFit::WholePage}) {
    AddAction(view, CommandName(fit), CommandCaption(fit), {}, [this, fit] {
      // The fit is measured against the scroll area's visible viewport, and the result is then
      // shown in the zoom box.
      const double zoom = FitZoom(Canvas(), design_->Scroll().viewport()->size(), fit);
      Canvas().SetZoom(zoom);
      design_->UpdateRulers();
      ShowZoom(*zoom_box_, zoom);
    });
  }
  // The trigger does nothing: the toggled signal drives the grid. The action is checked before
  // that connection exists, so the initial state reaches the canvas by no signal.
  QAction* grid = AddAction(view, "ShowGrid", tr("Grid"), {}, [] {});
  grid->setCheckable(true);
  grid->setChecked(true);
  connect(grid, &QAction::toggled, this, [this](bool on) {
    TDesignGrid g = Canvas().Grid();
    g.Shown = on;
    Canvas().SetGrid(g);
  });
  QAction* snap = AddAction(view, "SnapToGrid", tr("Snap"), {}, [] {});
  snap->setCheckable(true);
  snap->setChecked(true);
  connect(snap, &QAction::toggled, this, [this](bool on) {
    TDesignGrid g = Canvas().Grid();
    g.Snap = on;
    Canvas().SetGrid(g);
  });

  // The break puts the component palette on a row of its own below the command toolbars.
  addToolBarBreak();
  palette_ = new TComponentPalette(form_.Palette(), this);
  palette_->setMovable(false);
  addToolBar(palette_);
  palette_->SetOnChosen([this](std::optional<TppShowComponent> kind) {
    // The chosen kind goes to the canvas for its next placement, and focus moves to the canvas;
    // once a component is placed, the palette resets.
    Canvas().SetPlacing(kind);
    Canvas().setFocus();
  });
  Canvas().SetOnPlaced([this] { palette_->Reset(); });
  Canvas().SetOnDragStatus([this](const QString& text) { statusBar()->showMessage(text); });
  // Wheel notches on the canvas step through the same zoom list as ZoomBy.
  Canvas().SetOnZoomStep([this](int notches) { ZoomBy(notches); });
}

// --- Tabs -------------------------------------------------------------------------------------

void TDesignerWindow::ShowTabs() {
  // The model refreshes first, so the captions, visibility and active page read below are its
  // current ones.
  form_.Refresh();
  TppPageControl& model = form_.pgcDesigner();
  // Set while the tabs are filled, so the setCurrentIndex below does not reach PageChosen and
  // write back into the model.
  showing_tabs_ = true;
  // Bounded by both counts: model pages beyond the four widgets are not shown.
  for (int i = 0; i < model.PageCount() && i < pages_->count(); ++i) {
    pages_->setTabText(i, FromPlatform(model.Pages(i).Caption()));
    pages_->setTabVisible(i, model.Pages(i).TabVisible());
  }
  if (TppTabSheet* active = model.ActivePage()) {
    for (int i = 0; i < model.PageCount(); ++i) {
      if (&model.Pages(i) == active) pages_->setCurrentIndex(i);
    }
  }
  showing_tabs_ = false;
  ShowReportTabs();
}

void TDesignerWindow::ShowReportTabs() {
  showing_tabs_ = true;
  while (report_tabs_->count() > 0) report_tabs_->removeTab(0);
  const QString name = FromPlatform(Report().Template().DatabaseSettings().Name());
  // The first tab is named after the template's saved name, or after the report's own name when
  // that is empty.
  report_tabs_->addTab(name.isEmpty() ? FromPlatform(Report().Name()) : name);
  std::vector<TppSubReport*> subs;
  CollectSubReports(Report(), subs);
  int current = 0;
  for (TppSubReport* sub : subs) {
    const int i = report_tabs_->addTab(FromPlatform(sub->Name()));
    // The raw name goes into the tab data and is what the tab-change handler and ShownReport
    // compare against.
    report_tabs_->setTabData(i, QString::fromStdString(sub->Name()));
    if (QString::fromStdString(sub->Name()) == shown_subreport_) current = i;
  }
  // When the subreport that was shown no longer exists, the main report is shown again and its
  // name is forgotten.
  if (current == 0) shown_subreport_.clear();
  report_tabs_->setCurrentIndex(current);
  report_tabs_->setVisible(form_.ReportTabsShown());
  showing_tabs_ = false;
}

TppReport* TDesignerWindow::ShownReport() const {
  // An empty name, or a name that no subreport has any more, means the main report. With duplicate
  // names, the first one in tab order wins.
  if (shown_subreport_.isEmpty()) return &Report();
  std::vector<TppSubReport*> subs;
  CollectSubReports(Report(), subs);
  for (TppSubReport* sub : subs) {
    if (QString::fromStdString(sub->Name()) == shown_subreport_) return &sub->ChildReport();
  }
  return &Report();
}

void TDesignerWindow::PageChosen(int index) {
  if (showing_tabs_ || index < 0) return;
  Guarded(this, [&] {
    TppPageControl& model = form_.pgcDesigner();
    // Only an index within the model's pages is passed back as its active page.
    if (index < model.PageCount()) model.SetActivePage(&model.Pages(index));
    if (pages_->widget(index) == preview_) preview_->ShowCurrent();
  });
  // The palette and the arrange tools work on the design page only.
  const bool design = pages_->widget(index)->isAncestorOf(design_);
  palette_->setVisible(design);
  arrange_->setEnabled(design);
}

// --- Running ----------------------------------------------------------------------------------

void TDesignerWindow::Run(const std::function<void(TDesignerWindow&)>& ready) {
  // Reset, because closeEvent sets it and ready may close the window before the loop starts.
  closed_ = false;
  setWindowModality(Qt::ApplicationModal);
  if (form_.WindowState() == TWindowState::wsMaximized) {
    showMaximized();
  } else {
    show();
  }
  // Lets the window paint before ready runs.
  QApplication::processEvents();
  if (!closed_ && ready) ready(*this);
  // When ready closes the window, no loop starts and Run returns at once.
  if (closed_) return;
  QEventLoop loop;
  loop_ = &loop;
  // Blocks until closeEvent quits this loop through loop_.
  loop.exec();
  loop_ = nullptr;
}

// --- The session ------------------------------------------------------------------------------

void TDesignerWindow::Change(const QString& label, const std::function<void()>& change) {
  TppReport& report = Report();
  // The whole layout as text is the undo record: a step holds the texts before and after it.
  std::string before = LayoutText(report);
  try {
    change();
  } catch (...) {
    // When the change fails, the report is put back from the text taken before it, and the error
    // still passes out.
    Restore(before);
    throw;
  }
  std::string after = LayoutText(report);
  // A change that leaves the text as it was adds no step, but the pages are still refreshed.
  if (after != before) {
    undo_.push(new TLayoutStep(label, std::move(before), std::move(after),
                               [this](const std::string& text) { Restore(text); }));
  }
  LayoutChanged();
}

void TDesignerWindow::Restore(const std::string& text) {
  // Forget and ForgetUnnamed come before RestoreLayout, which replaces the report's objects.
  inspector_->Forget();  // its objects are about to go
  Canvas().ForgetUnnamed();
  RestoreLayout(Report(), text);
  LayoutChanged();
}

void TDesignerWindow::LayoutChanged() {
  // Report tabs come first: ShowReportTabs clears the name of a vanished subreport, and
  // ShownReport reads it next.
  ShowReportTabs();
  Canvas().SetReport(ShownReport(), PrintableWidth(Report()));
  design_->UpdateRulers();
  preview_->MarkStale();
  if (data_ != nullptr) data_->Reload();
  if (calc_ != nullptr) calc_->Reload();
  field_list_->MarkStale();
  inspector_->Forget();
  QueueShowSelection();
  // The preview is only marked stale unless it is the current page; PageChosen rebuilds it when
  // the page is shown.
  if (pages_->currentWidget() == preview_) preview_->ShowCurrent();
  UpdateTitle();
}

void TDesignerWindow::QueueShowSelection() {
  // One pending show at most: further calls before it runs are folded into it.
  if (selection_queued_) return;
  selection_queued_ = true;
  // Later: the inspector's editors may be the ones whose signal is running now.
  QTimer::singleShot(0, this, [this] {
    selection_queued_ = false;
    Guarded(this, [this] { ShowSelection(); });
  });
}

void TDesignerWindow::ShowSelection() {
  TDesignCanvas& canvas = Canvas();
  const std::vector<TppComponent*> selection = canvas.Selection();
  // The inspector shows the selected components, else the selected band, else the canvas's report.
  std::vector<TPersistent*> objects(selection.begin(), selection.end());
  TppBand* band = canvas.SelectedBand();
  if (objects.empty() && band != nullptr) objects.push_back(band);
  if (objects.empty() && canvas.Report() != nullptr) objects.push_back(canvas.Report());
  inspector_->Show(objects, &Report());
  tree_->Show(canvas.Bands(), selection, band);
  // The status bar changes only when something is selected: one component by name and class,
  // several by count.
  if (!selection.empty()) {
    const TppComponent& c = *selection.front();
    statusBar()->showMessage(
        selection.size() == 1
            ? QStringLiteral("%1 (%2)").arg(FromPlatform(c.Name()), FromPlatform(c.ClassName()))
            : tr("%1 components selected").arg(selection.size()));
  }
}

void TDesignerWindow::UpdateTitle() {
  // "[*]" is where Qt puts the modified mark, shown while the undo stack is not at its clean
  // index.
  setWindowTitle(FromPlatform(form_.Caption()) + QStringLiteral("[*]"));
  setWindowModified(!undo_.isClean());
}

// --- Edits ------------------------------------------------------------------------------------

void TDesignerWindow::EditSelection(const QString& label, const std::function<void()>& edit) {
  // Without a selection no step is made and the edit never runs.
  if (Canvas().Selection().empty()) return;
  Change(label, edit);
}

void TDesignerWindow::EditChartOrCrossTab() {
  const std::vector<TppComponent*> selection = Canvas().Selection();
  // Only one selected component opens an editor; a cancelled editor makes no step.
  if (selection.size() != 1) return;
  if (auto* chart = dynamic_cast<TppChart*>(selection.front())) {
    TChartEditor editor(*chart, this);
    if (editor.exec() != QDialog::Accepted) return;
    Change(tr("Edit chart"), [&] { chart->Assign(editor.Result()); });
  } else if (auto* crosstab = dynamic_cast<TppCrossTab*>(selection.front())) {
    TCrossTabEditor editor(*crosstab, this);
    if (editor.exec() != QDialog::Accepted) return;
    Change(tr("Edit crosstab"), [&] { crosstab->Assign(editor.Result()); });
  }
}

void TDesignerWindow::Copy() {
  const std::vector<TppComponent*> selection = Canvas().Selection();
  if (selection.empty()) return;
  const std::string text = ComponentsText(selection);
  auto* mime = new QMimeData;
  // The components go out both in the designer's own format and as plain text for other programs.
  mime->setData(QString::fromLatin1(kComponentsMimeType), QByteArray::fromStdString(text));
  mime->setText(FromPlatform(text));
  QApplication::clipboard()->setMimeData(mime);
}

void TDesignerWindow::Cut() {
  if (Canvas().Selection().empty()) return;
  Copy();
  // The delete is one undo step of its own.
  Delete();
}

void TDesignerWindow::Paste() {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (mime == nullptr) return;
  std::string text;
  // The designer's own format is preferred when present; plain text is the fallback, and anything
  // else pastes nothing.
  if (mime->hasFormat(QString::fromLatin1(kComponentsMimeType))) {
    text = mime->data(QString::fromLatin1(kComponentsMimeType)).toStdString();
  } else if (mime->hasText()) {
    text = ToPlatform(mime->text());
  } else {
    return;
  }
  // Into the band of the first selected, else the selected band, else the detail band.
  TppBand* band = Canvas().SelectedBand();
  const std::vector<TppComponent*> selection = Canvas().Selection();
  if (!selection.empty()) band = selection.front()->Band();
  // With no band chosen, the first band is taken, and any later band whose Rank() is 2 replaces
  // it, so the last such band wins.
  if (band == nullptr) {
    for (const auto& [b, title] : Canvas().Bands()) {
      if (band == nullptr || b->Rank() == 2) band = b;
    }
  }
  if (band == nullptr) throw EInvalidOperation(N_("The report has no band to paste into"));
  // Pasted where it was copied from would hide behind the original: one grid step off it.
  const TMicrons offset = selection.empty() ? 0 : Canvas().Grid().Step * 2;
  std::vector<std::string> names;
  Change(tr("Paste"), [&] {
    for (TppComponent* c : PasteComponents(text, *band, offset)) names.push_back(c->Name());
  });
  // Selected by name after Change, whose LayoutChanged has given the canvas the report anew.
  Canvas().SelectByNames(names);
}

void TDesignerWindow::Delete() {
  EditSelection(tr("Delete"), [this] { DeleteComponents(Canvas().Selection()); });
}

// --- Save and close ---------------------------------------------------------------------------

bool TDesignerWindow::CommitWorkspaces() {
  for (TDesignerWorkspace* workspace : {data_, calc_}) {
    // The first workspace that refuses stops the loop, so any workspace after it is not committed.
    if (workspace != nullptr && !workspace->Commit()) return false;
  }
  return true;
}

bool TDesignerWindow::Save() {
  // Text typed just before Ctrl+S is still in an editor: the save takes it.
  if (!CommitWorkspaces()) return false;
  try {
    // Errors other than the changed-elsewhere conflict pass out to the caller.
    form_.Save();
  } catch (const ETemplateChangedError& changed) {
    if (!SaveOverOtherSave(changed)) return false;
  }
  // The current step becomes the saved state, so the modified mark goes until the next change.
  undo_.setClean();
  UpdateTitle();
  statusBar()->showMessage(
      FromPlatform(LanguageText(Report().Language(), TppLanguageText::ltSaved)), 4000);
  return true;
}

bool TDesignerWindow::SaveOverOtherSave(const ETemplateChangedError& changed) {
  const TppLanguage language = Report().Language();
  auto text = [language](TppLanguageText id) { return FromPlatform(LanguageText(language, id)); };
  QMessageBox box(
      QMessageBox::Warning, FromPlatform(form_.Caption()),
      FromPlatform(LanguageMessage(language, TppLanguageText::ltChangedElsewhere,
                                   FormatDateTimeValue("yyyy-mm-dd hh:nn", changed.Modified()))),
      QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("SaveConflict"));
  QPushButton* overwrite =
      box.addButton(text(TppLanguageText::ltOverwrite), QMessageBox::DestructiveRole);
  overwrite->setObjectName(QStringLiteral("Overwrite"));
  QPushButton* save_as = box.addButton(text(TppLanguageText::ltSaveAsNew), QMessageBox::AcceptRole);
  save_as->setObjectName(QStringLiteral("SaveAsNew"));
  QPushButton* cancel = box.addButton(text(TppLanguageText::ltCancel), QMessageBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Cancel"));
  // Cancel is the default, so Enter neither overwrites the other save nor writes a copy.
  box.setDefaultButton(cancel);
  box.exec();
  if (box.clickedButton() == overwrite) {
    form_.Save(TppSaveConflict::scOverwrite);
    return true;
  }
  if (box.clickedButton() != save_as) return false;
  bool ok = false;
  const QString name = QInputDialog::getText(
      this, text(TppLanguageText::ltSaveAsNew), text(TppLanguageText::ltSaveAsNewName),
      QLineEdit::Normal, FromPlatform(Report().Template().DatabaseSettings().Name()), &ok);
  // A cancelled dialog or a blank name writes nothing; the name is saved without surrounding
  // spaces.
  if (!ok || name.trimmed().isEmpty()) return false;
  form_.SaveAs(ToPlatform(name.trimmed()));
  UpdateTitle();
  return true;
}

void TDesignerWindow::closeEvent(QCloseEvent* event) {
  // A workspace that cannot store its text keeps the window open.
  if (!CommitWorkspaces()) {
    event->ignore();
    return;
  }
  if (Modified()) {
    QMessageBox box(QMessageBox::Question, FromPlatform(form_.Caption()), SaveQuestion(),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
      case QMessageBox::Save: {
        bool saved = false;
        // Save runs inside Guarded here, so a failed save leaves the window open instead of
        // raising out of the close.
        Guarded(this, [&] { saved = Save(); });
        if (!saved) {
          event->ignore();
          return;
        }
        // The form gets mrOk only when the close went through a save.
        form_.SetModalResult(mrOk);
        break;
      }
      case QMessageBox::Discard:
        break;
      // Cancel, and Escape in the box, keep the window open.
      default:
        event->ignore();
        return;
    }
  }
  form_.Close();
  closed_ = true;
  // Ends the loop that Run spins, so Run returns; loop_ is null when no loop is running.
  if (loop_ != nullptr) loop_->quit();
  event->accept();
}

}  // namespace zorv::gui
