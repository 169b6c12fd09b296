// SPDX-License-Identifier: Apache-2.0
// Outline: the menus and the commands they add; the page change that enables the canvas's
// commands; the band commands; the context menus.
#include "gui/designer/designer_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "gui/designer/component_palette.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_window.h"
#include "gui/designer/group_dialog.h"
#include "gui/designer/object_inspector.h"
#include "gui/message_box.h"
#include "gui/page_setup_dialog.h"
#include "report/band.h"
#include "report/design/data_catalog.h"
#include "report/design/report_fields.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

// Micrometres: a new band is 10 mm high, a new group band 8 mm.
constexpr TMicrons kNewBandHeight = 10000;
constexpr TMicrons kNewGroupBandHeight = 8000;

// The captions keep their & mnemonics; InsertBand strips the & for the undo step's caption.
QString BandKindCaption(TBandKind kind) {
  switch (kind) {
    case TBandKind::Title:
      return TDesignerCommands::tr("&Title band");
    case TBandKind::Header:
      return TDesignerCommands::tr("Page &header band");
    case TBandKind::Detail:
      return TDesignerCommands::tr("&Detail band");
    case TBandKind::Footer:
      return TDesignerCommands::tr("Page &footer band");
    case TBandKind::Summary:
      return TDesignerCommands::tr("&Summary band");
    case TBandKind::PageStyle:
      return TDesignerCommands::tr("Page st&yle band");
  }
  return {};
}

// Object names of the insert-band actions; the Insert menu's aboutToShow handler finds the same
// actions again through Command with these names.
const char* BandKindName(TBandKind kind) {
  switch (kind) {
    case TBandKind::Title:
      return "InsertTitleBand";
    case TBandKind::Header:
      return "InsertHeaderBand";
    case TBandKind::Detail:
      return "InsertDetailBand";
    case TBandKind::Footer:
      return "InsertFooterBand";
    case TBandKind::Summary:
      return "InsertSummaryBand";
    case TBandKind::PageStyle:
      return "InsertPageStyle";
  }
  return "";
}

}  // namespace

// "Cu&t" with Ctrl+X gives "Cut (Ctrl+X)", the key spelled as the platform shows it; with no key,
// just "Cut".
QString CommandToolTip(const QString& text, const QKeySequence& key) {
  QString name = text;
  name.remove(QLatin1Char('&'));
  if (key.isEmpty()) return name;
  return QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText));
}

// BuildMenus runs first so design_only_ is full before PageChanged sets it. The connection's
// context is the window, not this object, so the destructor cuts it to keep the lambda from
// reaching a destroyed TDesignerCommands.
TDesignerCommands::TDesignerCommands(TDesignerWindow& window) : window_(window) {
  BuildMenus();
  page_changed_ = QObject::connect(&window_.Pages(), &QTabWidget::currentChanged, &window_,
                                   [this] { PageChanged(); });
  PageChanged();
}

TDesignerCommands::~TDesignerCommands() { QObject::disconnect(page_changed_); }

// Looks through the whole window's tree by object name, so it finds actions Add made as well as
// ones made elsewhere; null when no action has the name.
QAction* TDesignerCommands::Command(const char* name) const {
  return window_.findChild<QAction*>(QString::fromLatin1(name));
}

// The action is created by the menu and also added to the window; the command runs through Guarded
// with the window.
QAction* TDesignerCommands::Add(QMenu* menu, const char* name, const QString& text,
                                const QKeySequence& key, const char* icon,
                                std::function<void()> run) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  if (icon != nullptr) a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
  a->setToolTip(CommandToolTip(text, key));
  window_.addAction(a);  // its shortcut works while the menu is closed
  QObject::connect(a, &QAction::triggered, &window_,
                   [this, run = std::move(run)] { Guarded(&window_, run); });
  return a;
}

// Takes over an existing action instead of making one, returning null when the window has none of
// that name. The old text moves to the icon text first, so buttons keep their short caption while
// the menu shows the new one.
QAction* TDesignerCommands::Take(QMenu* menu, const char* name, const QString& text,
                                 const char* icon) {
  QAction* a = Command(name);
  if (a == nullptr) return nullptr;
  a->setIconText(a->text());  // the button keeps its short caption, without the mnemonic
  a->setText(text);
  if (icon != nullptr) a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
  const QString tip = a->toolTip();
  // An explanatory tooltip of the toolbar's stays; a plain one gets the name and shortcut.
  if (a->shortcut().isEmpty() && !tip.isEmpty() && tip != QString(text).remove(QLatin1Char('&'))) {
    menu->addAction(a);
    return a;
  }
  a->setToolTip(CommandToolTip(text, a->shortcut()));
  menu->addAction(a);
  return a;
}

void TDesignerCommands::BuildMenus() {
  QMenuBar* bar = window_.menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  bar->setAccessibleName(tr("Menu bar"));

  QMenu* file = bar->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  Take(file, "Save", tr("&Save"), "document-save");
  file->addSeparator();
  Take(file, "Close", tr("&Close"), "window-close");

  QMenu* edit = bar->addMenu(tr("&Edit"));
  edit->setObjectName(QStringLiteral("EditMenu"));
  Take(edit, "Undo", tr("&Undo"), "edit-undo");
  Take(edit, "Redo", tr("&Redo"), "edit-redo");
  edit->addSeparator();
  // Take may return null here, so these four are pushed only when found.
  for (QAction* a :
       {Take(edit, "Cut", tr("Cu&t"), "edit-cut"), Take(edit, "Copy", tr("&Copy"), "edit-copy"),
        Take(edit, "Paste", tr("&Paste"), "edit-paste"),
        Take(edit, "Delete", tr("&Delete"), "edit-delete")}) {
    if (a != nullptr) design_only_.push_back(a);
  }
  design_only_.push_back(
      Add(edit, "SelectAll", tr("Select &all"), QKeySequence::SelectAll, "edit-select-all", [this] {
        std::vector<TppComponent*> all;
        for (const auto& [band, title] : window_.Canvas().Bands()) {
          for (int i = 0; i < band->ObjectCount(); ++i) {
            all.push_back(band->Objects(i));
          }
        }
        window_.Canvas().Select(all);
      }));
  edit->addSeparator();
  // On the canvas only: F2 in the tree and the inspector edits their items.
  QAction* edit_text = Add(edit, "EditText", tr("Edit te&xt"), QKeySequence(Qt::Key_F2), nullptr,
                           [this] { window_.Canvas().EditTextInPlace(); });
  // Add attached it to the window; moving it to the canvas with a widget context makes F2 fire
  // only while the canvas has the focus.
  window_.removeAction(edit_text);
  edit_text->setShortcutContext(Qt::WidgetShortcut);
  window_.Canvas().addAction(edit_text);
  design_only_.push_back(edit_text);
  design_only_.push_back(Add(edit, "Properties", tr("Pr&operties"),
                             QKeySequence(Qt::ALT | Qt::Key_Return), "document-properties", [this] {
                               // Once a context menu that chose this has given the focus back.
                               QTimer::singleShot(0, &window_.Inspector(), [this] {
                                 window_.Inspector().setFocus(Qt::OtherFocusReason);
                               });
                             }));

  QMenu* view = bar->addMenu(tr("&View"));
  view->setObjectName(QStringLiteral("ViewMenu"));
  // ZoomBy moves one zoom step in or out.
  design_only_.push_back(Add(view, "ZoomIn", tr("Zoom &in"), QKeySequence::ZoomIn, "zoom-in",
                             [this] { window_.ZoomBy(1); }));
  design_only_.push_back(Add(view, "ZoomOut", tr("Zoom &out"), QKeySequence::ZoomOut, "zoom-out",
                             [this] { window_.ZoomBy(-1); }));
  design_only_.push_back(Take(view, "ZoomPageWidth", tr("Zoom to page &width")));
  design_only_.push_back(Take(view, "ZoomWholePage", tr("Zoom to whole &page")));
  view->addSeparator();
  design_only_.push_back(Take(view, "ShowGrid", tr("&Grid")));
  design_only_.push_back(Take(view, "SnapToGrid", tr("&Snap to grid")));

  QMenu* insert = bar->addMenu(tr("&Insert"));
  insert->setObjectName(QStringLiteral("InsertMenu"));
  // One action per band kind, with no key and no icon, named by BandKindName.
  for (TBandKind kind : AllBandKinds()) {
    QAction* a = Add(insert, BandKindName(kind), BandKindCaption(kind), {}, nullptr,
                     [this, kind] { InsertBand(kind); });
    design_only_.push_back(a);
  }
  design_only_.push_back(Add(insert, "InsertGroup", tr("&Group..."),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), nullptr,
                             [this] { InsertGroup(); }));
  // Recomputed each time the menu opens, this overrides PageChanged for these actions: a kind is
  // offered only with a report shown, no band of that kind yet, and the canvas on the current
  // page.
  QObject::connect(insert, &QMenu::aboutToShow, &window_, [this] {
    TppReport* report = window_.Canvas().Report();
    for (TBandKind kind : AllBandKinds()) {
      if (QAction* a = Command(BandKindName(kind))) {
        a->setEnabled(report != nullptr && FindBandOfKind(*report, kind) == nullptr &&
                      window_.Pages().currentWidget()->isAncestorOf(&window_.Canvas()));
      }
    }
  });
  insert->addSeparator();
  QMenu* components = insert->addMenu(tr("&Component"));
  components->setObjectName(QStringLiteral("InsertComponentMenu"));
  // The palette's own action objects, so choosing one here chooses it in the palette; only the
  // separators are new.
  for (QAction* a : window_.Palette().actions()) {
    if (a->isSeparator()) {
      components->addSeparator();
    } else {
      components->addAction(a);
    }
  }

  QMenu* format = bar->addMenu(tr("F&ormat"));
  format->setObjectName(QStringLiteral("FormatMenu"));
  QMenu* align = format->addMenu(tr("&Align"));
  align->setObjectName(QStringLiteral("AlignMenu"));
  Take(align, "AlignLefts", tr("&Lefts"), "format-justify-left");
  Take(align, "AlignCentres", tr("&Centres"), "format-justify-center");
  Take(align, "AlignRights", tr("&Rights"), "format-justify-right");
  Take(align, "AlignTops", tr("&Tops"));
  Take(align, "AlignMiddles", tr("&Middles"));
  Take(align, "AlignBottoms", tr("&Bottoms"));
  Take(format, "SameWidth", tr("Same &width"));
  Take(format, "SameHeight", tr("Same &height"));
  Take(format, "DistributeHorizontally", tr("&Distribute across"));
  Take(format, "DistributeVertically", tr("Distribute d&own"));
  format->addSeparator();
  Take(format, "BringToFront", tr("Bring to &front"));
  Take(format, "SendToBack", tr("Send to &back"));
  // The format loop skips separators and the Align submenu's action, so the submenu itself is
  // never disabled; its actions come from the first loop.
  for (QAction* a : align->actions()) design_only_.push_back(a);
  for (QAction* a : format->actions()) {
    if (!a->isSeparator() && a->menu() == nullptr) design_only_.push_back(a);
  }

  QMenu* report = bar->addMenu(tr("&Report"));
  report->setObjectName(QStringLiteral("ReportMenu"));
  // Take may return null; the erase at the end removes it.
  design_only_.push_back(Take(report, "EditComponent", tr("&Edit chart or crosstab")));
  // Acts on the canvas's selected band; with none selected it does nothing.
  design_only_.push_back(Add(report, "RemoveBand", tr("&Remove band"), {}, "list-remove", [this] {
    if (TppBand* band = window_.Canvas().SelectedBand()) RemoveBand(*band);
  }));
  report->addSeparator();
  // Not design-only, so page setup stays enabled on every tab; it runs as one change with its own
  // undo caption.
  Add(report, "PageSetup", tr("&Page setup..."), {}, "document-page-setup", [this] {
    window_.Change(tr("Page setup"), [this] { EditPageSetup(&window_, window_.Report()); });
  });

  QMenu* help = bar->addMenu(tr("&Help"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  Add(help, "About", tr("&About the designer"), QKeySequence::HelpContents, "help-about", [this] {
    QMessageBox::about(&window_, tr("About the designer"),
                       tr("The report designer: lay out bands and components, bind them to the "
                          "data views' fields, and preview the report."));
  });
  // PageChanged dereferences every entry, so the nulls from Take must go.
  std::erase(design_only_, nullptr);
}

// A page is the design page when the canvas lies inside it; with no current page all design-only
// commands are disabled.
void TDesignerCommands::PageChanged() {
  QWidget* page = window_.Pages().currentWidget();
  const bool design = page != nullptr && page->isAncestorOf(&window_.Canvas());
  for (QAction* a : design_only_) a->setEnabled(design);
}

// --- Bands ------------------------------------------------------------------------------------

void TDesignerCommands::InsertBand(TBandKind kind) {
  TppReport* report = window_.Canvas().Report();
  // Without a report there is nothing to insert into.
  if (report == nullptr) return;
  TppBand* made = nullptr;
  // The undo caption drops the mnemonic: "&Title band" gives "Insert Title band". made stays null
  // unless the change callback ran, and then nothing is selected.
  window_.Change(tr("Insert %1").arg(BandKindCaption(kind).remove(QLatin1Char('&'))),
                 [&] { made = &AddBandOfKind(*report, kind, kNewBandHeight); });
  if (made != nullptr) window_.Canvas().SelectBand(made);
  window_.Canvas().setFocus();  // where the band is worked on next
}

void TDesignerCommands::InsertGroup() {
  TppReport* report = window_.Canvas().Report();
  if (report == nullptr) return;
  // Any Exception from the catalog leaves it null, and the dialog gets a null catalog.
  std::unique_ptr<TDataCatalog> catalog;
  try {
    catalog = std::make_unique<TDataCatalog>(window_.Designer());
  } catch (const Exception&) {
    // Without the database the fields show with their types unknown.
  }
  TGroupDialog dialog(ReportPipelines(window_.Report(), catalog.get()), &window_);
  // A cancelled dialog inserts nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  const TGroupSettings settings = dialog.Settings();
  window_.Change(tr("Insert group"), [&] { AddGroup(*report, settings, kNewGroupBandHeight); });
}

void TDesignerCommands::RemoveBand(TppBand& band) {
  // Qualified so it calls the namespace's RemoveBand; unqualified, the name would find this member
  // and call itself.
  window_.Change(tr("Remove band"), [&] { zorv::RemoveBand(band); });
  window_.Canvas().setFocus();
}

// --- Context menus ----------------------------------------------------------------------------

void TDesignerCommands::FillBandMenu(QMenu* menu) {
  // Unlike the Insert menu these are new actions that do not check the current page, since this
  // menu opens from the canvas; enabling them leaves the named commands alone. Group insertion
  // shares the named command.
  QMenu* insert = menu->addMenu(tr("&Insert band"));
  TppReport* report = window_.Canvas().Report();
  for (TBandKind kind : AllBandKinds()) {
    QAction* a = insert->addAction(BandKindCaption(kind), &window_,
                                   [this, kind] { Guarded(&window_, [&] { InsertBand(kind); }); });
    a->setEnabled(report != nullptr && FindBandOfKind(*report, kind) == nullptr);
  }
  insert->addAction(Command("InsertGroup"));
}

// With components selected: clipboard, stacking order, the Align submenu and text editing.
// Without: Paste and, when a band was clicked, removing that band. The band inserts and Properties
// always follow.
void TDesignerCommands::ShowCanvasMenu(QPoint at, TppBand* band) {
  QMenu menu(&window_);
  menu.setObjectName(QStringLiteral("CanvasMenu"));
  const bool components = !window_.Canvas().Selection().empty();
  if (components) {
    for (const char* name : {"Cut", "Copy", "Paste", "Delete"}) menu.addAction(Command(name));
    menu.addSeparator();
    menu.addAction(Command("BringToFront"));
    menu.addAction(Command("SendToBack"));
    // The same Align submenu the Format menu holds, found by its object name.
    menu.addMenu(window_.findChild<QMenu*>(QStringLiteral("AlignMenu")));
    if (QAction* edit_text = Command("EditText")) menu.addAction(edit_text);
    menu.addSeparator();
  } else {
    menu.addAction(Command("Paste"));
    menu.addSeparator();
    if (band != nullptr) {
      menu.addAction(tr("&Remove band"), &window_,
                     [this, band] { Guarded(&window_, [&] { RemoveBand(*band); }); });
    }
  }
  FillBandMenu(&menu);
  menu.addSeparator();
  menu.addAction(Command("Properties"));
  // exec blocks until the menu closes; the menu is on the stack, so its own new actions go with
  // it, while the shared commands it only listed stay with their owners.
  menu.exec(at);
}

}  // namespace zorv::gui
