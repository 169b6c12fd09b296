// SPDX-License-Identifier: Apache-2.0
// The designer window over a real store (SQLite and PostgreSQL), driven through its widgets:
// a label placed on the detail band and dragged is saved with exactly the drag's offsets, and
// undo restores the exact layout before the drag; a handle's resize and a font set in the
// inspector are saved; closing with changes asks, and Cancel or Discard write nothing.
#include "gui/designer/designer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "design/design_fixture.h"
#include "gui/designer/calc_code_editor.h"
#include "gui/designer/calc_workspace.h"
#include "gui/designer/component_palette.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/object_inspector.h"
#include "gui_fixture.h"
#include "report/code_module.h"
#include "report/design/layout_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/variable.h"

namespace zorv {
namespace {

using namespace zorv::testing;

constexpr const char* kReport = "Layout";

// Each test starts with exactly one stored report, kReport, in folder 1; its template bytes are
// kept in stored_ so a test can check whether anything was written back. The GUI scope is created
// after the store row exists and is reset first in TearDown, before the database fixture goes.
class DesignerWindow : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // StoreLayout must run before StoredTemplate, which reads the first row of rbItem with no
    // filter on name.
    StoreLayout();
    stored_ = StoredTemplate();
    gui_ = std::make_unique<TGuiScope>();
  }
  void TearDown() override {
    gui_.reset();
    DesignTest::TearDown();
  }

  // A report in millimetres: a title with the variable varTotal, and a detail band 20 mm high with
  // the label lblName at 10 mm, 2 mm, 30 x 5 mm.
  void StoreLayout() {
    // The report is only built in memory to produce its layout bytes; it is never shown or run.
    TppReport r(nullptr);
    r.SetName("rptReport");
    auto* title = new TppTitleBand(&r);
    title->SetName("bndTitle");
    title->SetReport(&r);
    auto* detail = new TppDetailBand(&r);
    detail->SetName("bndDetail");
    detail->SetReport(&r);
    // Sizes below are in microns, so 15000 is 15 mm and 20000 is 20 mm.
    r.SetUnits(TppUnitType::utMillimeters);
    title->SetHeightMicrons(15000);
    detail->SetHeightMicrons(20000);
    auto* label = new TppLabel(&r);
    label->SetName("lblName");
    label->SetCaption("Name");
    label->SetBand(detail);
    // lblName sits at 10 mm left and 2 mm top, 30 x 5 mm; the resize and paste tests check these
    // exact values (10000 left, 30000 wide, 5000 high).
    label->SetLeftMicrons(10000);
    label->SetTopMicrons(2000);
    label->SetWidthMicrons(30000);
    label->SetHeightMicrons(5000);
    // varTotal is found by name in the script test, which checks that its calc program holds the
    // typed text after a save.
    auto* variable = new TppVariable(&r);
    variable->SetName("varTotal");
    variable->SetBand(title);
    variable->SetDataType(TppDataType::dtInteger);
    variable->SetLeftMicrons(50000);
    variable->SetWidthMicrons(30000);
    const std::string text = r.Template().LayoutBytes(TppFormatType::ftASCII);
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    // FolderId 1 and ItemType 1 match explorer_->Open(kReport, 1) in Design; Size is the byte
    // length of the ASCII template written as Template.
    q.SQL().Add(
        "insert into rbItem (FolderId, Name, ItemType, Size, Template) values (1, :N, 1, :S, "
        ":X)");
    q.ParamByName("N").SetAsString(kReport);
    q.ParamByName("S").SetAsInteger(static_cast<int>(text.size()));
    q.ParamByName("X").SetAsString(text);
    q.ExecSQL();
  }

  // Column returns every row of the query; index 0 is the first row, and no name filter is
  // applied.
  std::string StoredTemplate() { return Column("select Template from rbItem", "Template")[0]; }

  // The stored report read back, as a fresh report.
  std::unique_ptr<TppReport> Stored() {
    // Gets the same name, rptReport, that the report had when its template was stored.
    auto r = std::make_unique<TppReport>(nullptr);
    r->SetName("rptReport");
    r->Template().LoadFromBytes(StoredTemplate());
    return r;
  }

  // Searches every band's objects and returns the first component with that name, or nullptr when
  // no band holds one.
  static TppComponent* ComponentIn(TppReport& r, const std::string& name) {
    for (TppBand* band : r.AllBands()) {
      for (int i = 0; i < band->ObjectCount(); ++i) {
        if (band->Objects(i)->Name() == name) return band->Objects(i);
      }
    }
    return nullptr;
  }

  // Opens the stored report in the designer with act inside its window; act closes it.
  void Design(const std::function<void(gui::TDesignerWindow&)>& act) {
    // acted proves the window callback ran; if Open returned without showing a designer window,
    // the EXPECT after it fails.
    bool acted = false;
    gui_->Driver().SetOnWindowReady([&](QWidget& w) {
      auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      acted = true;
      act(window);
      // When act left the window open, the undo stack is marked clean first, so the close below
      // does not stop on the unsaved-changes question.
      if (window.isVisible()) {
        window.UndoStack().setClean();
        window.close();
      }
    });
    ASSERT_TRUE(explorer_->Open(kReport, 1));
    EXPECT_TRUE(acted);
  }

  // Press and release carry the left button as their own; a move carries no button of its own but
  // reports the buttons still held. The global position is mapped from the widget point.
  static void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
  // A press at from, the mouse moved in steps to to, released there.
  static void Drag(QWidget& w, QPoint from, QPoint to) {
    // Four moves in equal steps; from (0,0) to (40,20) they land at (10,5), (20,10), (30,15) and
    // (40,20), so the last move is exactly at to before the release.
    Send(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
      Send(w, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
    }
    Send(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  // Throws, rather than returning null, when the canvas lists no band of the detail rank.
  static TppBand& DetailOf(gui::TDesignCanvas& canvas) {
    for (const auto& [band, title] : canvas.Bands()) {
      if (band->Rank() == kDetailBandRank) return *band;
    }
    throw Exception("no detail band");
  }

  std::string stored_;
  std::unique_ptr<TGuiScope> gui_;
};
INSTANTIATE_TEST_SUITE_P(Engines, DesignerWindow,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST_P(DesignerWindow, APlacedLabelDraggedIsSavedWithTheDragsOffsetsAndUndoRestoresTheLayout) {
  std::string placed_name;
  TMicrons left = 0, top = 0;
  Design([&](gui::TDesignerWindow& window) {
    gui::TDesignCanvas& canvas = window.Canvas();
    const gui::TDesignScale scale = canvas.Scale();
    // Placed by a click on the detail band, with the palette's label chosen.
    QAction* label_button = window.Palette().Button("scLabel");
    ASSERT_NE(label_button, nullptr);
    ASSERT_TRUE(label_button->isEnabled());
    label_button->trigger();
    const QRect detail = canvas.BandArea(DetailOf(canvas));
    // The click is 60 mm right and 4 mm down from the detail band's top left, turned into pixels
    // by the canvas scale; the label is expected at exactly 60000 and 4000 microns.
    QTest::mouseClick(&canvas, Qt::LeftButton, {},
                      detail.topLeft() + QPoint(scale.ToPixels(60000), scale.ToPixels(4000)));
    ASSERT_EQ(canvas.Selection().size(), 1u);
    TppComponent* placed = canvas.Selection().front();
    placed_name = placed->Name();
    EXPECT_EQ(placed->Band(), &DetailOf(canvas));
    left = placed->LeftMicrons();
    top = placed->TopMicrons();
    EXPECT_EQ(left, 60000);
    EXPECT_EQ(top, 4000);
    EXPECT_TRUE(window.Modified());
    // While modified, the title still holds Qt's "[*]" placeholder for the modified mark.
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("[*]")));

    // Dragged 10 mm right and 5 mm down, then saved with Ctrl+S.
    const std::string before_drag = LayoutText(window.Report());
    const QPoint grip = canvas.ComponentRect(*placed).center();
    Drag(canvas, grip, grip + QPoint(scale.ToPixels(10000), scale.ToPixels(5000)));
    placed = canvas.Selection().front();
    EXPECT_EQ(placed->LeftMicrons(), left + 10000);
    EXPECT_EQ(placed->TopMicrons(), top + 5000);
    // Ctrl+S saves the dragged layout, which is the state the store keeps; the log shows one save
    // started.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.Modified());
    EXPECT_EQ(log_.Count("save-start"), 1);

    // Undo puts back exactly the layout there was before the drag.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LayoutText(window.Report()), before_drag);
    EXPECT_TRUE(window.Modified());
    // Closed unsaved: Discard leaves the saved drag in the store.
    TBoxSeen asked;
    // Discard closes without another save, so the store keeps the dragged label checked below.
    AnswerNextBox(asked, QMessageBox::Discard);
    window.close();
    EXPECT_TRUE(asked.Seen);
    EXPECT_FALSE(window.isVisible());
  });
  std::unique_ptr<TppReport> saved = Stored();
  TppComponent* label = ComponentIn(*saved, placed_name);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->ClassName(), "TppLabel");
  EXPECT_EQ(label->LeftMicrons(), left + 10000);
  EXPECT_EQ(label->TopMicrons(), top + 5000);
  EXPECT_EQ(label->Band()->Rank(), kDetailBandRank);
}

TEST_P(DesignerWindow, AResizeWithAHandleAndAFontSetInTheInspectorAreSaved) {
  Design([&](gui::TDesignerWindow& window) {
    gui::TDesignCanvas& canvas = window.Canvas();
    const gui::TDesignScale scale = canvas.Scale();
    TppComponent* label = ComponentIn(window.Report(), "lblName");
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.ComponentRect(*label).center());
    ASSERT_EQ(canvas.Selection(), std::vector<TppComponent*>{label});
    // The bottom-right handle, 10 mm right and 3 mm down.
    const QRect r = canvas.ComponentRect(*label);
    // Dragging the bottom-right handle by 10 mm and 3 mm gives 30000 + 10000 = 40000 wide and 5000
    // + 3000 = 8000 high, with the left edge unchanged at 10000.
    Drag(canvas, r.bottomRight(),
         r.bottomRight() + QPoint(scale.ToPixels(10000), scale.ToPixels(3000)));
    // The label is read again from the selection after the drag instead of reusing the earlier
    // pointer.
    label = canvas.Selection().front();
    EXPECT_EQ(label->WidthMicrons(), 40000);
    EXPECT_EQ(label->HeightMicrons(), 8000);
    EXPECT_EQ(label->LeftMicrons(), 10000);

    // The short wait lets the inspector rebuild its editors for the selection; editors are looked
    // up by property path, such as Font.Size.
    QTest::qWait(10);  // the inspector shows the selection anew
    auto* size = qobject_cast<QSpinBox*>(window.Inspector().Editor(QStringLiteral("Font.Size")));
    ASSERT_NE(size, nullptr);
    size->setValue(14);
    QTest::qWait(10);
    auto* bold =
        qobject_cast<QCheckBox*>(window.Inspector().Editor(QStringLiteral("Font.Style/fsBold")));
    ASSERT_NE(bold, nullptr);
    bold->click();
    QTest::qWait(10);
    window.findChild<QAction*>(QStringLiteral("Save"))->trigger();
    EXPECT_FALSE(window.Modified());
  });
  std::unique_ptr<TppReport> saved = Stored();
  auto* label = dynamic_cast<TppLabel*>(ComponentIn(*saved, "lblName"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->WidthMicrons(), 40000);
  EXPECT_EQ(label->HeightMicrons(), 8000);
  EXPECT_EQ(label->Font().Size(), 14);
  EXPECT_TRUE(label->Font().Style().Contains(TFontStyle::fsBold));
}

// With the data tab hidden and the RAP interface cleared, only the third page, Design, stays
// visible and is current.
TEST_P(DesignerWindow, ClosingWithChangesAsksAndCancelOrDiscardWriteNothing) {
  // Laid out only: the data and calc pages are hidden.
  designer_->Form().tshData().SetTabVisible(false);
  designer_->SetRAPInterface({});
  Design([&](gui::TDesignerWindow& window) {
    EXPECT_FALSE(window.Pages().isTabVisible(0));
    EXPECT_FALSE(window.Pages().isTabVisible(1));
    EXPECT_TRUE(window.Pages().isTabVisible(2));
    EXPECT_EQ(window.Pages().tabText(2), QStringLiteral("Design"));
    EXPECT_EQ(window.Pages().currentIndex(), 2);
    gui::TDesignCanvas& canvas = window.Canvas();
    TppComponent* label = ComponentIn(window.Report(), "lblName");
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.ComponentRect(*label).center());
    // Right moves the label by one grid step, 10000 to 11000 microns here; Ctrl+Right moves it by
    // one screen pixel's worth of microns.
    QTest::keyClick(&canvas, Qt::Key_Right);
    EXPECT_EQ(canvas.Selection().front()->LeftMicrons(), 11000);  // one grid step
    QTest::keyClick(&canvas, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(canvas.Selection().front()->LeftMicrons(), 11000 + canvas.Scale().OnePixel());

    TBoxSeen cancel;
    AnswerNextBox(cancel, QMessageBox::Cancel);
    // Ctrl+W with Cancel keeps the window open and modified, and the stored template is still byte
    // for byte as set up.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(cancel.Seen);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Modified());
    EXPECT_EQ(StoredTemplate(), stored_);

    TBoxSeen discard;
    AnswerNextBox(discard, QMessageBox::Discard);
    window.close();
    EXPECT_TRUE(discard.Seen);
    EXPECT_FALSE(window.isVisible());
  });
  // After Discard the template is unchanged and no save was ever started.
  EXPECT_EQ(StoredTemplate(), stored_);
  EXPECT_EQ(log_.Count("save-start"), 0);
}

TEST_P(DesignerWindow, AScriptTypedJustBeforeSaveIsSaved) {
  Design([&](gui::TDesignerWindow& window) {
    // Page index 1 shows the calc workspace, whose script list holds exactly one entry for this
    // layout.
    window.Pages().setCurrentIndex(1);
    auto* calc = dynamic_cast<gui::TCalcWorkspace*>(window.CalcWorkspace());
    ASSERT_NE(calc, nullptr);
    ASSERT_EQ(calc->Scripts().count(), 1);
    calc->Scripts().setCurrentRow(0);
    calc->Editor().setFocus();
    QTest::keyClicks(&calc->Editor(), QStringLiteral("Value := 42;"));
    // Saved at once, with the editor still holding the text.
    ASSERT_TRUE(window.Save());
    EXPECT_FALSE(window.Modified());
  });
  std::unique_ptr<TppReport> saved = Stored();
  auto* variable = dynamic_cast<TppVariable*>(ComponentIn(*saved, "varTotal"));
  ASSERT_NE(variable, nullptr);
  ASSERT_NE(variable->CalcProgram(), nullptr);
  EXPECT_NE(variable->CalcProgram()->Source().Text().find("Value := 42;"), std::string::npos);
}

TEST_P(DesignerWindow, ComponentsCopiedInOneReportPasteIntoAnother) {
  // A second report, Other, is stored in the same folder; the copy is made in the first designer,
  // which Design's cleanup closes.
  StoreReport("Other", 1, "Other title");
  Design([&](gui::TDesignerWindow& window) {
    gui::TDesignCanvas& canvas = window.Canvas();
    TppComponent* label = ComponentIn(window.Report(), "lblName");
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.ComponentRect(*label).center());
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  });
  // This handler replaces the one Design set, so the second designer window pastes, saves and
  // closes itself.
  gui_->Driver().SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(window.Canvas().Selection().size(), 1u);
    window.Save();
    window.close();
  });
  ASSERT_TRUE(explorer_->Open("Other", 1));
  TppReport other(nullptr);
  other.SetName("rptReport");
  other.Template().LoadFromBytes(
      Column("select Template from rbItem where Name = 'Other'", "Template")[0]);
  auto* pasted = dynamic_cast<TppLabel*>(ComponentIn(other, "lblName"));
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Caption(), "Name");
  // The pasted label keeps its name, caption, left offset and width from the source report, while
  // Other's own lblTitle stays.
  EXPECT_EQ(pasted->LeftMicrons(), 10000);
  EXPECT_EQ(pasted->WidthMicrons(), 30000);
  EXPECT_NE(testing::FindLabel(other, "lblTitle"), nullptr);
  // StoredTemplate reads the first row, the report stored at setup, which the copy must not have
  // changed.
  EXPECT_EQ(StoredTemplate(), stored_);  // the report copied from is as it was
}

}  // namespace
}  // namespace zorv
