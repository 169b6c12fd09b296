// SPDX-License-Identifier: Apache-2.0
// The designer's menus and band commands, driven by keys and the mouse: every toolbar command
// sits in a menu with its shortcut in its tooltip; on no page does a key mean two commands, and
// Ctrl+S saves from the preview page; Ctrl+A selects every component; bands inserted from the
// Insert menu stand in print order and go with one undo; a band's context menu removes it; the
// group dialog makes a group with its options.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "design/design_fixture.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_window.h"
#include "gui/designer/object_inspector.h"
#include "gui_fixture.h"
#include "report/detail_band.h"
#include "report/group.h"
#include "report/label.h"
#include "report/memo.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Before each test, one report layout is stored in the rbItem table under kReport and then opened
// through the explorer. The designer window's ready callback runs the test's actions on the live
// window. The DesignerCommands fixture adds a GUI scope and a Qt message handler on top of
// DesignTest, and the handler gathers messages into g_warnings so a test can check them after the
// window has closed. Helpers click page tabs, open menus by key or by click, answer popups and
// modal dialogs from a timer, and read the canvas's band order. Each test runs once per database
// engine.
constexpr const char* kReport = "Commands";

// Qt's warnings while a test runs, to see that no key was ambiguous.
QStringList g_warnings;
// Keeps every message whatever its type, and passes none on to the previous handler while
// installed.
void NoteWarning(QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings << text; }

class DesignerCommands : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    // When the base setup fails or skips, nothing is stored and no handler is installed; TearDown
    // then hands nullptr to qInstallMessageHandler, which restores Qt's default handler.
    if (HasFatalFailure() || IsSkipped()) return;
    // The layout has to be in the table before any test calls explorer_->Open with kReport.
    StoreLayout();
    gui_ = std::make_unique<TGuiScope>();
    // Warnings left from an earlier test are dropped before capture starts, and the old handler is
    // kept for TearDown.
    g_warnings.clear();
    previous_handler_ = qInstallMessageHandler(NoteWarning);
  }
  void TearDown() override {
    // Undoes SetUp in reverse order: the handler goes back first, then the GUI scope, then the
    // base fixture.
    qInstallMessageHandler(previous_handler_);
    gui_.reset();
    DesignTest::TearDown();
  }

  // A report in millimetres with a detail band 20 mm high holding two labels and a memo.
  void StoreLayout() {
    // The report lives only on this stack frame; only its layout bytes outlast the function. Every
    // component is owned by r.
    TppReport r(nullptr);
    r.SetName("rptReport");
    auto* detail = new TppDetailBand(&r);
    detail->SetName("bndDetail");
    detail->SetReport(&r);
    // Sizes below are in microns whatever the units, so 20000 is the 20 mm band.
    r.SetUnits(TppUnitType::utMillimeters);
    detail->SetHeightMicrons(20000);
    for (int i = 0; i < 2; ++i) {
      auto* label = new TppLabel(&r);
      label->SetName("lbl" + std::to_string(i));
      label->SetCaption("Text");
      label->SetBand(detail);
      // Lefts of 10 mm and 50 mm with 30 mm widths leave a 10 mm gap between lbl0 and lbl1.
      label->SetLeftMicrons(10000 + 40000 * i);
      label->SetTopMicrons(2000);
      label->SetWidthMicrons(30000);
      label->SetHeightMicrons(5000);
    }
    auto* memo = new TppMemo(&r);
    memo->SetName("memNote");
    // The single line "first" is what the in-place edit test expects back, as "first\n", after its
    // undo.
    memo->Lines().SetText("first");
    memo->SetBand(detail);
    memo->SetLeftMicrons(10000);
    memo->SetTopMicrons(9000);
    memo->SetWidthMicrons(60000);
    memo->SetHeightMicrons(10000);
    // The ASCII layout text goes into Template, and its byte count goes into Size.
    const std::string text = r.Template().LayoutBytes(TppFormatType::ftASCII);
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    // Folder 1 matches the folder passed to explorer_->Open in Design.
    q.SQL().Add(
        "insert into rbItem (FolderId, Name, ItemType, Size, Template) values (1, :N, 1, :S, "
        ":X)");
    q.ParamByName("N").SetAsString(kReport);
    q.ParamByName("S").SetAsInteger(static_cast<int>(text.size()));
    q.ParamByName("X").SetAsString(text);
    q.ExecSQL();
  }

  // The callback has to be registered before Open, because Open shows the window and the driver
  // calls back once it is ready. After act, a still-visible window gets a clean undo stack before
  // it closes.
  void Design(const std::function<void(gui::TDesignerWindow&)>& act) {
    bool acted = false;
    gui_->Driver().SetOnWindowReady([&](QWidget& w) {
      auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
      window.activateWindow();
      // A failing assert returns only from this lambda, before acted is set, so the EXPECT after
      // Open fails too.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      acted = true;
      act(window);
      if (window.isVisible()) {
        window.UndoStack().setClean();
        window.close();
      }
    });
    ASSERT_TRUE(explorer_->Open(kReport, 1));
    EXPECT_TRUE(acted);
  }

  // Clicks the tab at its centre instead of setting the index, so the page changes through the
  // mouse path, and then checks that the click took effect.
  static void ClickTab(gui::TDesignerWindow& window, const char* page) {
    QTabWidget& pages = window.Pages();
    QWidget* widget = pages.findChild<QWidget*>(QString::fromLatin1(page));
    ASSERT_NE(widget, nullptr) << page;
    const int index = pages.indexOf(widget);
    QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {}, pages.tabBar()->tabRect(index).center());
    ASSERT_EQ(pages.currentIndex(), index) << page;
  }

  // Opens the menu bar's menu by its Alt key (the first time) or a click on its title, then
  // picks the item by its mnemonic.
  static void PickFromMenu(gui::TDesignerWindow& window, Qt::Key menu, Qt::Key item,
                           bool by_click) {
    // Menus open only for the active window, and an earlier popup may have taken the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenuBar* bar = window.menuBar();
    if (by_click) {
      for (QAction* top : bar->actions()) {
        // Compares the title's mnemonic with Alt plus the letter; for example "&Insert" matches
        // Qt::Key_I.
        if (QKeySequence::mnemonic(top->text()) == QKeySequence(Qt::ALT | menu)) {
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        }
      }
    } else {
      // Alt is pressed alone, then the letter with Alt held, then Alt is released, in the order a
      // keyboard sends them.
      QTest::keyPress(&window, Qt::Key_Alt);
      QTest::keyClick(&window, menu, Qt::AltModifier);
      QTest::keyRelease(&window, Qt::Key_Alt, Qt::AltModifier);
    }
    // Either way, the opened menu must now be the active popup; the item key then picks an entry
    // by its mnemonic.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu opened";
    QTest::keyClick(popup, item);
    // The offscreen platform leaves the closed menu the active window; a window system gives
    // the activation back to the window.
    window.activateWindow();
    QApplication::processEvents();
  }

  // Acts on the next popup menu or modal dialog once it shows, from inside its event loop.
  static void WhenShown(bool popup, std::function<void(QWidget&)> act) {
    // A popup's or dialog's exec blocks the caller, so a 5 ms timer parented to qApp polls from
    // inside the nested event loop.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, popup, act = std::move(act)] {
      QWidget* w = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
      // The designer window itself can be the active modal widget, so only another window counts;
      // stopping and deleting the timer makes act run once.
      if (w == nullptr || (!popup && w->objectName() == QStringLiteral("DesignerWindow"))) return;
      timer->stop();
      timer->deleteLater();
      act(*w);
    });
    timer->start();
  }

  // Band class names in the canvas's order, which the tests compare with print order.
  static std::vector<std::string> BandClasses(gui::TDesignCanvas& canvas) {
    std::vector<std::string> out;
    for (const auto& [band, title] : canvas.Bands()) out.push_back(band->ClassName());
    return out;
  }

  std::unique_ptr<TGuiScope> gui_;
  QtMessageHandler previous_handler_ = nullptr;
};
// Every test of the suite runs against both SQLite and Postgres.
INSTANTIATE_TEST_SUITE_P(Engines, DesignerCommands,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

// Walks submenus recursively; the set keeps each action once.
void CollectMenuActions(const QMenu& menu, std::set<const QAction*>& out) {
  for (QAction* a : menu.actions()) {
    out.insert(a);
    if (a->menu() != nullptr) CollectMenuActions(*a->menu(), out);
  }
}

TEST_P(DesignerCommands, EveryToolbarCommandIsInAMenuAndNoKeyMeansTwoCommandsOnAnyPage) {
  Design([&](gui::TDesignerWindow& window) {
    QMenuBar* bar = window.menuBar();
    std::set<const QAction*> in_menus;
    QStringList titles;
    for (QAction* top : bar->actions()) {
      ASSERT_NE(top->menu(), nullptr);
      titles << top->text();
      // Each menu title needs an ampersand mnemonic for the Alt keys that PickFromMenu sends.
      EXPECT_TRUE(top->text().contains(QLatin1Char('&'))) << top->text().toStdString();
      CollectMenuActions(*top->menu(), in_menus);
    }
    EXPECT_GE(titles.size(), 6) << titles.join(QLatin1Char(' ')).toStdString();
    for (QToolBar* toolbar : window.findChildren<QToolBar*>()) {
      for (QAction* a : toolbar->actions()) {
        // Separators and widget actions are not commands and are not looked for in the menus.
        if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) != nullptr) continue;
        EXPECT_TRUE(in_menus.count(a)) << a->objectName().toStdString() << " is in no menu";
      }
    }
    // A command with a key says so in its tooltip, and its menu item shows the key.
    for (const QAction* a : in_menus) {
      if (a->shortcut().isEmpty()) continue;
      const QString key = a->shortcut().toString(QKeySequence::NativeText);
      // For example, a Ctrl+S shortcut needs a tooltip ending in " (Ctrl+S)" in native text.
      EXPECT_TRUE(a->toolTip().endsWith(QStringLiteral(" (%1)").arg(key)))
          << a->objectName().toStdString() << ": " << a->toolTip().toStdString();
      EXPECT_TRUE(a->isShortcutVisibleInContextMenu() ||
                  !QApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus));
    }
    // Fails only when the theme has document-save and Save still has no icon.
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("Save"))->icon().isNull() &&
                 QIcon::hasThemeIcon(QStringLiteral("document-save")));

    // With a step undone, so that redo is enabled too.
    ClickTab(window, "tshDesign");
    // The band test makes the same click, 5 px in from the canvas's bottom-left corner, before
    // using the Insert menu.
    QTest::mouseClick(&window.Canvas(), Qt::LeftButton, {},
                      QPoint(5, window.Canvas().height() - 5));
    // Insert then T adds a title band as one step, so Ctrl+Z has a step to undo and Redo becomes
    // enabled.
    PickFromMenu(window, Qt::Key_I, Qt::Key_T, false);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(window.findChild<QAction*>(QStringLiteral("Redo"))->isEnabled());
    // On each page, the enabled commands' keys are all different.
    for (const char* page : {"tshData", "tshCalc", "tshDesign", "tshPreview"}) {
      ClickTab(window, page);
      QApplication::processEvents();
      std::map<QString, QString> owner;
      for (QAction* a : window.findChildren<QAction*>()) {
        // A disabled or hidden action's key does not fire, so only enabled, visible actions can
        // clash.
        if (!a->isEnabled() || !a->isVisible()) continue;
        for (const QKeySequence& key : a->shortcuts()) {
          // PortableText gives each key a single spelling, so a second action with that key fails
          // emplace.
          const QString k = key.toString(QKeySequence::PortableText);
          auto [at, fresh] = owner.emplace(k, a->objectName());
          EXPECT_TRUE(fresh) << page << ": " << k.toStdString() << " is "
                             << at->second.toStdString() << " and "
                             << a->objectName().toStdString();
        }
      }
    }

    // Ctrl+A on the design page selects every component; Delete deletes them as one step.
    ClickTab(window, "tshDesign");
    window.Canvas().setFocus();
    QTest::keyClick(&window.Canvas(), Qt::Key_A, Qt::ControlModifier);
    // Three is the two labels plus the memo.
    EXPECT_EQ(window.Canvas().Selection().size(), 3u);
    QTest::keyClick(&window.Canvas(), Qt::Key_Delete);
    // The title band was undone, so the front band is the detail band again.
    EXPECT_EQ(window.Canvas().Bands().front().first->ObjectCount(), 0);
    // The undone title step sat at index 0; the delete pushes a new step in its place, so the
    // index is 1.
    EXPECT_EQ(window.UndoStack().index(), 1);

    // Ctrl+S on the preview page saves the report.
    ClickTab(window, "tshPreview");
    QApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // Saving clears the modified flag, and exactly one save-start entry is logged.
    EXPECT_FALSE(window.Modified());
    EXPECT_EQ(log_.Count("save-start"), 1);
  });
  // Runs after the window has closed, over every message the handler gathered during the test.
  for (const QString& w : g_warnings) {
    EXPECT_FALSE(w.contains(QStringLiteral("Ambiguous"))) << w.toStdString();
  }
}

TEST_P(DesignerCommands, BandsFromTheInsertMenuStandInPrintOrderAndAContextMenuRemovesOne) {
  Design([&](gui::TDesignerWindow& window) {
    ClickTab(window, "tshDesign");
    gui::TDesignCanvas& canvas = window.Canvas();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(5, canvas.height() - 5));
    // Summary (S), title (T), page footer (F), page header (H), from the Insert menu.
    bool by_click = false;
    // by_click alternates, so S and F open the menu by Alt key and T and H by clicking its title.
    for (Qt::Key key : {Qt::Key_S, Qt::Key_T, Qt::Key_F, Qt::Key_H}) {
      const int steps = window.UndoStack().count();
      PickFromMenu(window, Qt::Key_I, key, by_click);
      by_click = !by_click;
      EXPECT_EQ(window.UndoStack().count(), steps + 1);
    }
    // The bands are in print order whatever the insertion order: H added the page header and F the
    // page footer.
    const std::vector<std::string> expected{"TppTitleBand", "TppHeaderBand", "TppDetailBand",
                                            "TppFooterBand", "TppSummaryBand"};
    EXPECT_EQ(BandClasses(canvas), expected);
    // One undo takes the last band out again; redo puts it back.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    // The undone step was the last insert, the page header, which leaves four bands with the
    // detail band second after the title.
    EXPECT_EQ(BandClasses(canvas).size(), 4u);
    EXPECT_EQ(BandClasses(canvas)[1], "TppDetailBand");
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(BandClasses(canvas), expected);

    // The title band's context menu: Remove band.
    TppBand* title = canvas.Bands().front().first;
    // 5 px above the band's area, on the title bar that sits over it.
    const QPoint on_bar(20, canvas.BandArea(*title).top() - 5);
    // Armed before sending the event, because the context menu blocks inside sendEvent until R is
    // clicked.
    WhenShown(true, [](QWidget& menu) { QTest::keyClick(&menu, Qt::Key_R); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, on_bar, canvas.mapToGlobal(on_bar));
    QApplication::sendEvent(&canvas, &event);
    QApplication::processEvents();
    // Only the title band is gone, and the other four stay in order.
    EXPECT_EQ(BandClasses(canvas), std::vector<std::string>(expected.begin() + 1, expected.end()));
  });
}

TEST_P(DesignerCommands, TheGroupDialogMakesAGroupWithItsOptionsInOneStep) {
  Design([&](gui::TDesignerWindow& window) {
    ClickTab(window, "tshDesign");
    bool shown = false;
    // Armed before Ctrl+Shift+G, since the dialog runs modally inside keyClick and returns only
    // after Ok.
    WhenShown(false, [&](QWidget& dialog) {
      shown = true;
      auto* expression = dialog.findChild<QLineEdit*>(QStringLiteral("BreakExpression"));
      ASSERT_NE(expression, nullptr);
      QTest::keyClicks(expression, QStringLiteral("Copy(Caption, 1, 1)"));
      for (const char* option : {"KeepTogether", "ReprintHeader"}) {
        auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(option));
        ASSERT_NE(box, nullptr);
        // 4 px in from the left at mid height, so the click lands on the check box's indicator.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
      }
      auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Ok"));
      ASSERT_NE(ok, nullptr);
      ASSERT_TRUE(ok->isEnabled());
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    const int steps = window.UndoStack().count();
    // When keyClick returns the dialog has closed and its step has been pushed.
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.UndoStack().count(), steps + 1);
    ASSERT_EQ(window.Report().GroupCount(), 1);
    const TppGroup& group = *window.Report().Groups(0);
    // A typed expression gives a custom-field break, and its text is stored as the break name.
    EXPECT_EQ(group.BreakType(), TppGroupBreakType::btCustomField);
    EXPECT_EQ(group.BreakName(), "Copy(Caption, 1, 1)");
    EXPECT_TRUE(group.KeepTogether());
    EXPECT_TRUE(group.ReprintOnSubsequentPage());
    EXPECT_FALSE(group.NewPage());
    EXPECT_FALSE(group.ResetPageNo());
    // The group's header and footer bands wrap the detail band.
    const std::vector<std::string> expected{"TppGroupHeaderBand", "TppDetailBand",
                                            "TppGroupFooterBand"};
    EXPECT_EQ(BandClasses(window.Canvas()), expected);
  });
}

// Searches every band shown on the canvas and returns nullptr when no object has that name, which
// is how a cut is seen.
TppComponent* Named(gui::TDesignerWindow& window, const char* name) {
  for (const auto& [band, title] : window.Canvas().Bands()) {
    for (int i = 0; i < band->ObjectCount(); ++i) {
      if (band->Objects(i)->Name() == name) return band->Objects(i);
    }
  }
  return nullptr;
}

TEST_P(DesignerCommands, TextEditedInPlaceCommitsAsOneStepAndEscCancels) {
  Design([&](gui::TDesignerWindow& window) {
    ClickTab(window, "tshDesign");
    gui::TDesignCanvas& canvas = window.Canvas();
    // The focus widget, but only while it is the in-place text editor; otherwise nullptr.
    auto editor = [] {
      QWidget* w = QApplication::focusWidget();
      return w != nullptr && w->objectName() == QStringLiteral("TextInPlace") ? w : nullptr;
    };
    // Double-click, type, Esc: nothing changes.
    QTest::mouseDClick(&canvas, Qt::LeftButton, {},
                       canvas.ComponentRect(*Named(window, "lbl0")).center());
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("Dropped"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(static_cast<TppLabel*>(Named(window, "lbl0"))->Caption(), "Text");
    // A cancelled edit pushes nothing, so the count stays 0.
    EXPECT_EQ(window.UndoStack().count(), 0);

    // F2 on the selected label, type, Enter: one step.
    QTest::mouseClick(&canvas, Qt::LeftButton, {},
                      canvas.ComponentRect(*Named(window, "lbl1")).center());
    QTest::keyClick(&canvas, Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("Amount"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(static_cast<TppLabel*>(Named(window, "lbl1"))->Caption(), "Amount");
    // Enter commits the label as a single step, so the count is 1.
    EXPECT_EQ(window.UndoStack().count(), 1);

    // A memo: Enter starts a line, Ctrl+Enter commits both lines as one step.
    QTest::mouseClick(&canvas, Qt::LeftButton, {},
                      canvas.ComponentRect(*Named(window, "memNote")).center());
    // Return on a selected memo opens the editor, in the same way as F2 on a label.
    QTest::keyClick(&canvas, Qt::Key_Return);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("one"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), QStringLiteral("two"));
    QTest::keyClick(editor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(editor(), nullptr);
    // Two lines, each ending in a newline.
    EXPECT_EQ(static_cast<TppMemo*>(Named(window, "memNote"))->Lines().Text(), "one\ntwo\n");
    EXPECT_EQ(window.UndoStack().count(), 2);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back both lines together, restoring "first\n".
    EXPECT_EQ(static_cast<TppMemo*>(Named(window, "memNote"))->Lines().Text(), "first\n");
  });
}

TEST_P(DesignerCommands, ContextMenusOfAComponentAndOfTheTreeCutAndFocusTheInspector) {
  Design([&](gui::TDesignerWindow& window) {
    ClickTab(window, "tshDesign");
    gui::TDesignCanvas& canvas = window.Canvas();
    // A component's context menu: Cut takes it out as one step.
    const QPoint on_label = canvas.ComponentRect(*Named(window, "lbl0")).center();
    // T picks Cut from the component's context menu.
    WhenShown(true, [](QWidget& menu) { QTest::keyClick(&menu, Qt::Key_T); });
    QContextMenuEvent on_component(QContextMenuEvent::Mouse, on_label,
                                   canvas.mapToGlobal(on_label));
    QApplication::sendEvent(&canvas, &on_component);
    QApplication::processEvents();
    EXPECT_EQ(Named(window, "lbl0"), nullptr);
    EXPECT_EQ(window.UndoStack().count(), 1);

    // The report tree's context menu on a component: Properties puts the focus in the inspector.
    auto& tree = *window.findChild<QTreeWidget*>(QStringLiteral("ReportTree"));
    const QList<QTreeWidgetItem*> found =
        tree.findItems(QStringLiteral("lbl1"), Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    const QPoint on_item = tree.visualItemRect(found.front()).center();
    // Clicking the item first selects it, and the context menu then acts on that selection.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, on_item);
    window.activateWindow();
    // O picks Properties from the tree's context menu.
    WhenShown(true, [](QWidget& menu) { QTest::keyClick(&menu, Qt::Key_O); });
    QContextMenuEvent on_tree(QContextMenuEvent::Mouse, on_item,
                              tree.viewport()->mapToGlobal(on_item));
    QApplication::sendEvent(tree.viewport(), &on_tree);
    window.activateWindow();
    // Gives the queued focus change time to be processed before focus is read.
    QTest::qWait(20);
    // Selecting in the tree also selects the component on the canvas.
    ASSERT_EQ(window.Canvas().Selection().size(), 1u);
    EXPECT_EQ(window.Canvas().Selection().front()->Name(), "lbl1");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == &window.Inspector() || window.Inspector().isAncestorOf(focus))
        << focus->objectName().toStdString();
  });
}

}  // namespace
}  // namespace zorv
