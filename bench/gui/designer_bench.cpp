// SPDX-License-Identifier: Apache-2.0
// The designer window over a report of 200 components (texts, data texts and lines on four
// bands), on Qt's offscreen platform:
// - opening it: from the designer's ShowModal to the design page painted on screen;
// - dragging one component: each mouse move drawn and painted with the 200 on the page;
// - one change (an arrow key's move): the undo step's layout texts, the bands drawn anew.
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
#include "report/db_text.h"
#include "report/design/designer.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"

namespace zorv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComponents = 200;

// The report, its designer and the GUI driver; made once for the process.
struct TDesign {
  std::unique_ptr<TComponent> Owner = std::make_unique<TComponent>(nullptr);
  TppReport* Report = nullptr;
  TppDesigner* Designer = nullptr;
  gui::TGuiUiDriver* Driver = nullptr;

  TDesign() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto driver = std::make_unique<gui::TGuiUiDriver>();
    Driver = driver.get();
    Application().SetUiDriver(std::move(driver));
    Report = new TppReport(Owner.get());
    Report->SetName("rptReport");
    TppBand* bands[] = {new TppTitleBand(Report), new TppHeaderBand(Report),
                        new TppDetailBand(Report), new TppSummaryBand(Report)};
    for (TppBand* b : bands) b->SetReport(Report);
    Report->SetUnits(TppUnitType::utMillimeters);
    for (TppBand* b : bands) b->SetHeightMicrons(60000);
    for (int i = 0; i < kComponents; ++i) {
      TppBand* band = bands[i % 4];
      const int slot = i / 4;  // 50 a band: 5 columns of 10 rows
      TppComponent* c = nullptr;
      if (i % 5 == 4) {
        c = new TppLine(Report);
      } else if (i % 2 == 0) {
        auto* label = new TppLabel(Report);
        label->SetCaption("Label " + std::to_string(i));
        c = label;
      } else {
        auto* text = new TppDBText(Report);
        text->SetDataField("field_" + std::to_string(i));
        c = text;
      }
      c->SetName("c" + std::to_string(i));
      c->SetBand(band);
      c->SetLeftMicrons((slot % 5) * 36000);
      c->SetTopMicrons((slot / 5) * 6000);
      c->SetWidthMicrons(34000);
      c->SetHeightMicrons(5000);
    }
    Designer = new TppDesigner(Owner.get());
    Designer->SetReport(Report);
  }
};

TDesign& Design() {
  static TDesign* design = new TDesign();  // lives to the end of the process
  return *design;
}

void BM_OpenDesignerToFirstPaint(benchmark::State& state) {
  TDesign& d = Design();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point painted{};
    d.Driver->SetOnWindowReady([&](QWidget& w) {
      auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
      if (window.Canvas().LastPaintMs() == 0) window.Canvas().repaint();
      painted = Clock::now();
      w.close();
    });
    d.Designer->ShowModal();
    state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
  }
  state.counters["components"] = kComponents;
}
BENCHMARK(BM_OpenDesignerToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

void BM_DragRepaintWith200Components(benchmark::State& state) {
  TDesign& d = Design();
  d.Driver->SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
    gui::TDesignCanvas& canvas = window.Canvas();
    TppComponent* c = d.Report->FindBand(TppDetailBand::StaticClass())->Objects(0);
    const QPoint grip = canvas.ComponentRect(*c).center();
    Send(canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, grip + QPoint(5, 5), Qt::LeftButton);  // the drag begins
    int step = 0;
    double paint_ms = 0;
    for (auto _ : state) {
      ++step;
      Send(canvas, QEvent::MouseMove, grip + QPoint(5 + step % 40, 5 + step % 23), Qt::LeftButton);
      canvas.repaint();  // drawn and painted now, as the event loop would
      paint_ms += canvas.LastPaintMs();
    }
    state.counters["paint_ms"] = paint_ms / static_cast<double>(std::max(step, 1));
    Send(canvas, QEvent::MouseButtonRelease, grip, Qt::NoButton);  // back where it was
    window.UndoStack().setClean();
    w.close();
  });
  d.Designer->ShowModal();
  state.counters["components"] = kComponents;
}
BENCHMARK(BM_DragRepaintWith200Components)->Unit(benchmark::kMillisecond);

void BM_OneChangeWith200Components(benchmark::State& state) {
  TDesign& d = Design();
  d.Driver->SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TDesignerWindow&>(w);
    gui::TDesignCanvas& canvas = window.Canvas();
    canvas.Select({d.Report->FindBand(TppDetailBand::StaticClass())->Objects(0)});
    int step = 0;
    for (auto _ : state) {
      canvas.Nudge((++step % 2) == 0 ? -1000 : 1000, 0, false);
    }
    window.UndoStack().setClean();
    w.close();
  });
  d.Designer->ShowModal();
  state.counters["components"] = kComponents;
}
BENCHMARK(BM_OneChangeWith200Components)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
