// SPDX-License-Identifier: Apache-2.0
// Dragging with alignment guides over 200 components, on Qt's offscreen platform:
// - one mouse move of a drag in the designer window: the guides found among the band's
//   neighbours, the snapped move, the status text and the canvas painted (a frame at 60 Hz
//   leaves 16 ms);
// - the guides alone: the snap of a box among 200 neighbours' edges and centres.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <memory>

#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_window.h"
#include "gui/gui_ui_driver.h"
#include "report/band_kinds.h"
#include "report/design/alignment_guides.h"
#include "report/design/designer.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/report.h"

namespace zorv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComponents = 200;

// 200 labels in one detail band (the worst case: every one a neighbour), 10 columns of 20
// rows at uneven places, so that some moves find guides and others do not.
struct TDesign {
  std::unique_ptr<TComponent> Owner = std::make_unique<TComponent>(nullptr);
  TppReport* Report = nullptr;
  TppDetailBand* Detail = nullptr;
  TppDesigner* Designer = nullptr;
  gui::TGuiUiDriver* Driver = nullptr;

  TDesign() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto driver = std::make_unique<gui::TGuiUiDriver>();
    Driver = driver.get();
    Application().SetUiDriver(std::move(driver));
    Report = new TppReport(Owner.get());
    Report->SetName("rptReport");
    Report->SetUnits(TppUnitType::utMillimeters);
    Detail = new TppDetailBand(Report);
    Detail->SetReport(Report);
    Detail->SetHeightMicrons(250000);
    for (int i = 0; i < kComponents; ++i) {
      auto* label = new TppLabel(Report);
      label->SetName("c" + std::to_string(i));
      label->SetCaption("Label " + std::to_string(i));
      label->SetBand(Detail);
      label->SetLeftMicrons((i % 10) * 19000 + (i * 137) % 900);
      label->SetTopMicrons((i / 10) * 12000 + (i * 251) % 700);
      label->SetWidthMicrons(15000 + (i % 3) * 1000);
      label->SetHeightMicrons(5000);
    }
    Designer = new TppDesigner(Owner.get());
    Designer->SetReport(Report);
  }
};

TDesign& Design() {
  static TDesign* design = new TDesign();  // lives to the end of the process
  return *design;
}

void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

void BM_DragMoveWithGuidesOver200Components(benchmark::State& state) {
  TDesign& d = Design();
  d.Driver->SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
    gui::TDesignCanvas& canvas = window.Canvas();
    TppComponent* c = d.Detail->Objects(55);
    const QPoint grip = canvas.ComponentRect(*c).center();
    Send(canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, grip + QPoint(5, 5), Qt::LeftButton);  // the drag begins
    int step = 0;
    double worst_ms = 0;
    for (auto _ : state) {
      ++step;
      const Clock::time_point start = Clock::now();
      Send(canvas, QEvent::MouseMove, grip + QPoint(5 + (step * 7) % 160, 5 + (step * 3) % 90),
           Qt::LeftButton);
      canvas.repaint();  // drawn and painted now, as the event loop would
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      worst_ms = std::max(worst_ms, ms);
      state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_move_ms"] = worst_ms;
    Send(canvas, QEvent::MouseButtonRelease, grip, Qt::NoButton);  // back where it was
    window.UndoStack().setClean();
    w.close();
  });
  d.Designer->ShowModal();
  state.counters["components"] = kComponents;
}
BENCHMARK(BM_DragMoveWithGuidesOver200Components)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_SnapAmong200Neighbours(benchmark::State& state) {
  TDesign& d = Design();
  std::vector<render::TBox> boxes;
  for (int i = 1; i < d.Detail->ObjectCount(); ++i) {
    const TppComponent* c = d.Detail->Objects(i);
    boxes.push_back({c->LeftMicrons(), c->TopMicrons(), c->WidthMicrons(), c->HeightMicrons()});
  }
  const TAlignmentGuides guides(boxes);
  const render::TBox moving{0, 0, 15000, 5000};
  TMicrons step = 0;
  for (auto _ : state) {
    step = (step + 3331) % 190000;
    benchmark::DoNotOptimize(guides.Snap(moving, step, step / 2, 1000));
  }
  state.counters["neighbours"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_SnapAmong200Neighbours)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
