// SPDX-License-Identifier: Apache-2.0
// The design page's commands for the layout as a whole: distributing the selection with equal
// gaps, and zooming so that the page's width, or every band, fits the visible area. The window
// adds them to its toolbars with these captions and runs them.
#pragma once

#include <QSize>
#include <QString>

#include "report/design/layout_distribute.h"

class QComboBox;

namespace zorv::gui {

class TDesignCanvas;

enum class TZoomFit { PageWidth, WholePage };

// The action's object name ("DistributeHorizontally", "ZoomPageWidth") and caption.
const char* CommandName(TDistribution how);
QString CommandCaption(TDistribution how);
const char* CommandName(TZoomFit fit);
QString CommandCaption(TZoomFit fit);

// The zoom (1: real size) at which canvas's page width, or all its bands with their bars, fit
// into viewport, within the canvas's 25 % to 400 %.
double FitZoom(const TDesignCanvas& canvas, QSize viewport, TZoomFit fit);
// Shows zoom in the zoom box (entries "N %" with the percentage as data): its entry, or one
// added in order for a zoom the box does not offer.
void ShowZoom(QComboBox& box, double zoom);

}  // namespace zorv::gui
