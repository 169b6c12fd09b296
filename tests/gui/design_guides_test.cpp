// SPDX-License-Identifier: Apache-2.0
// The design page's layout aids driven through the designer window's widgets: a dragged label
// snaps to a neighbour's edge off the grid, with the guide line drawn and its position and
// size in the status bar while it moves; distributing three labels from the toolbar spaces them
// evenly as one undo step; the zoom commands fit the page's width and every band into view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_window.h"
#include "gui_fixture.h"
#include "report/design/designer.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/report.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class DesignGuides : public ::testing::Test {
 protected:
  void SetUp() override {
    report_ = new TppReport(&owner_);
    report_->SetName("rptReport");
    report_->SetUnits(TppUnitType::utMillimeters);
    detail_ = new TppDetailBand(report_);
    detail_->SetName("bndDetail");
    detail_->SetReport(report_);
    detail_->SetHeightMicrons(40000);
    // Off the 1 mm grid, so that a landing there is the guide's doing.
    anchor_ = Add("lblAnchor", 10300, 2000, 30000, 5000);
    moved_ = Add("lblMoved", 60000, 20000, 20000, 5000);
    designer_ = new TppDesigner(&owner_);
    designer_->SetReport(report_);
    window_ = std::make_unique<gui::TDesignerWindow>(designer_->Form());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The design page.
    auto* pages = window_->findChild<QTabWidget*>(QStringLiteral("pgcDesigner"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(pages->findChild<QWidget*>(QStringLiteral("tshDesign")));
    QApplication::processEvents();
  }
  void TearDown() override {
    window_->UndoStack().setClean();
    window_.reset();
  }

  TppLabel* Add(const char* name, TMicrons left, TMicrons top, TMicrons width, TMicrons height) {
    auto* label = new TppLabel(report_);
    label->SetName(name);
    label->SetCaption(name);
    label->SetBand(detail_);
    label->SetLeftMicrons(left);
    label->SetTopMicrons(top);
    label->SetWidthMicrons(width);
    label->SetHeightMicrons(height);
    return label;
  }
  static void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(&w, &e);
  }
  TppComponent* Named(const char* name) {
    return dynamic_cast<TppComponent*>(report_->FindComponent(name));
  }

  TGuiScope gui_;
  TComponent owner_{nullptr};
  TppReport* report_ = nullptr;
  TppDetailBand* detail_ = nullptr;
  TppLabel* anchor_ = nullptr;
  TppLabel* moved_ = nullptr;
  TppDesigner* designer_ = nullptr;
  std::unique_ptr<gui::TDesignerWindow> window_;
};

TEST_F(DesignGuides, ADraggedLabelSnapsToANeighboursEdgeWithTheGuideShownAndItsPlaceTold) {
  gui::TDesignCanvas& canvas = window_->Canvas();
  const gui::TDesignScale scale = canvas.Scale();
  const QPoint grip = canvas.ComponentRect(*moved_).center();
  // To 0.5 mm right of the anchor's left edge: the grid would say 10 or 11 mm, the guide 10.3.
  const QPoint to = grip + QPoint(scale.ToPixels(10800 - 60000), scale.ToPixels(5000));
  Send(canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  for (int step = 1; step <= 4; ++step) {
    Send(canvas, QEvent::MouseMove, grip + (to - grip) * step / 4, Qt::LeftButton);
  }
  // While it moves: the place in the status bar, the guide drawn down the band at 10.3 mm.
  EXPECT_EQ(window_->statusBar()->currentMessage(),
            QStringLiteral("Left 10.3 mm  Top 25.0 mm  Width 20.0 mm  Height 5.0 mm"));
  const QImage shown = canvas.grab().toImage();
  const QRect band = canvas.BandArea(*detail_);
  const int guide_x = scale.ToPixels(10300);
  int guide_pixels = 0;
  for (int y = band.top(); y < band.bottom(); ++y) {
    if (QColor(shown.pixel(guide_x, y)) == QColor(230, 0, 120)) ++guide_pixels;
  }
  EXPECT_GT(guide_pixels, band.height() / 2);
  Send(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);

  TppComponent* landed = Named("lblMoved");
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->LeftMicrons(), 10300);
  EXPECT_EQ(landed->TopMicrons(), 25000);  // no guide down there: on the grid

  // Far from every neighbour: the grid as before.
  const QPoint from = canvas.ComponentRect(*landed).center();
  Send(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Send(canvas, QEvent::MouseMove, from + QPoint(scale.ToPixels(60000), 0), Qt::LeftButton);
  Send(canvas, QEvent::MouseButtonRelease, from + QPoint(scale.ToPixels(60000), 0), Qt::NoButton);
  landed = Named("lblMoved");
  EXPECT_EQ(landed->LeftMicrons() % 1000, 0);
}

TEST_F(DesignGuides, DistributeSpacesTheSelectionEvenlyAsOneUndoStep) {
  Add("lblThird", 150000, 2000, 20000, 5000);  // anchor 10.3..40.3, moved 60..80, third 150..170
  window_->Canvas().Rebuild();
  gui::TDesignCanvas& canvas = window_->Canvas();
  for (const char* name : {"lblAnchor", "lblMoved", "lblThird"}) {
    Send(canvas, QEvent::MouseButtonPress, canvas.ComponentRect(*Named(name)).center(),
         Qt::LeftButton, Qt::ShiftModifier);
    Send(canvas, QEvent::MouseButtonRelease, canvas.ComponentRect(*Named(name)).center(),
         Qt::NoButton, Qt::ShiftModifier);
  }
  ASSERT_EQ(canvas.Selection().size(), 3u);
  QAction* across = window_->findChild<QAction*>(QStringLiteral("DistributeHorizontally"));
  ASSERT_NE(across, nullptr);
  ASSERT_FALSE(across->icon().isNull());
  const int steps = window_->UndoStack().count();
  across->trigger();
  // The span 10.3..170 mm holds 70 mm of labels: two gaps of 44.85 mm.
  EXPECT_EQ(Named("lblAnchor")->LeftMicrons(), 10300);
  EXPECT_EQ(Named("lblMoved")->LeftMicrons(), 10300 + 30000 + 44850);
  EXPECT_EQ(Named("lblThird")->LeftMicrons(), 150000);
  EXPECT_EQ(window_->UndoStack().count(), steps + 1);
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Named("lblMoved")->LeftMicrons(), 60000);
}

TEST_F(DesignGuides, ZoomToFitShowsThePagesWidthOrEveryBandInTheVisibleArea) {
  gui::TDesignCanvas& canvas = window_->Canvas();
  // The canvas scrolls in the design page's area.
  auto* scroll = qobject_cast<QScrollArea*>(canvas.parentWidget()->parentWidget());
  ASSERT_NE(scroll, nullptr);
  QWidget* viewport = scroll->viewport();
  auto* zoom_box = window_->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
  ASSERT_NE(zoom_box, nullptr);

  window_->findChild<QAction*>(QStringLiteral("ZoomPageWidth"))->trigger();
  QApplication::processEvents();
  EXPECT_LE(canvas.width(), viewport->width());
  EXPECT_GE(canvas.width(), viewport->width() - 12);
  EXPECT_EQ(zoom_box->currentData().toInt(),
            static_cast<int>(std::lround(canvas.Scale().Zoom * 100)));

  detail_->SetHeightMicrons(400000);  // a band much taller than the window
  window_->Canvas().Rebuild();
  window_->findChild<QAction*>(QStringLiteral("ZoomWholePage"))->trigger();
  QApplication::processEvents();
  EXPECT_LE(canvas.height(), viewport->height());
  EXPECT_LE(canvas.width(), viewport->width());
  EXPECT_LT(canvas.Scale().Zoom, 1.0);
}

}  // namespace
}  // namespace zorv
