// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/layout_commands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "gui/designer/design_canvas.h"

namespace zorv::gui {

namespace {

// The context string matches the QT_TRANSLATE_NOOP markers below, so the captions marked there are
// found in the translation at run time.
QString Translated(const char* text) {
  return QCoreApplication::translate("zorv::gui::TLayoutCommands", text);
}

}  // namespace

const char* CommandName(TDistribution how) {
  return how == TDistribution::Horizontally ? "DistributeHorizontally" : "DistributeVertically";
}

QString CommandCaption(TDistribution how) {
  return how == TDistribution::Horizontally
             ? Translated(QT_TRANSLATE_NOOP("zorv::gui::TLayoutCommands", "Distribute across"))
             : Translated(QT_TRANSLATE_NOOP("zorv::gui::TLayoutCommands", "Distribute down"));
}

const char* CommandName(TZoomFit fit) {
  return fit == TZoomFit::PageWidth ? "ZoomPageWidth" : "ZoomWholePage";
}

QString CommandCaption(TZoomFit fit) {
  return fit == TZoomFit::PageWidth
             ? Translated(QT_TRANSLATE_NOOP("zorv::gui::TLayoutCommands", "Page width"))
             : Translated(QT_TRANSLATE_NOOP("zorv::gui::TLayoutCommands", "Whole page"));
}

double FitZoom(const TDesignCanvas& canvas, QSize viewport, TZoomFit fit) {
  constexpr int kMargin = 8;  // pixels kept free beside the page
  const double zoom = canvas.Scale().Zoom;
  // The page's width and the bands' areas scale with the zoom; the name bars do not.
  const double page = std::max(canvas.sizeHint().width() - 1, 1);
  // Scales the current zoom by how much wider the free room is than the page. For example, at zoom
  // 1 with a page of 800 and a viewport 808 wide: 1 * (808 - 8) / 800 = 1.
  double fitted = zoom * (viewport.width() - kMargin) / page;
  if (fit == TZoomFit::WholePage) {
    double areas = 0;
    int fixed = 40;  // the room below the last band
    for (const TDesignCanvas::TStripInfo& s : canvas.Strips()) {
      areas += s.AreaHeight;
      // Each band's name bar and its one-pixel line keep their height at any zoom, so they go into
      // the fixed room and not into the scaled areas.
      fixed += TDesignCanvas::kBarHeight + 1;
    }
    // The whole page takes the smaller of the width fit and the height fit. Without any band area
    // only the width counts.
    if (areas > 0) fitted = std::min(fitted, zoom * (viewport.height() - fixed) / areas);
  }
  return std::clamp(fitted, 0.25, 4.0);
}

void ShowZoom(QComboBox& box, double zoom) {
  // For example, 0.333 becomes 33 and 1.5 becomes 150.
  const int percent = static_cast<int>(std::lround(zoom * 100));
  int index = box.findData(percent);
  if (index < 0) {
    index = 0;
    while (index < box.count() && box.itemData(index).toInt() < percent) ++index;
    box.insertItem(index, QStringLiteral("%1 %").arg(percent), percent);
  }
  box.setCurrentIndex(index);
}

}  // namespace zorv::gui
