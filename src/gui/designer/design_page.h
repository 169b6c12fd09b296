// SPDX-License-Identifier: Apache-2.0
// TDesignPage: the design tab's work area: the canvas in a scroll area with a ruler above and
// one beside it, the rulers following the scrolling and the zoom.
#pragma once

#include <QWidget>

class QScrollArea;

namespace zorv::gui {

class TDesignCanvas;
class TDesignRuler;
class TDesignerSession;

class TDesignPage : public QWidget {
 public:
  TDesignPage(TDesignerSession& session, QWidget* parent);

  TDesignCanvas& Canvas() const { return *canvas_; }
  QScrollArea& Scroll() const { return *scroll_; }
  // The rulers take the units of the report shown and the canvas's geometry.
  void UpdateRulers();

 private:
  TDesignCanvas* canvas_;
  QScrollArea* scroll_;
  TDesignRuler* top_;
  TDesignRuler* left_;
};

}  // namespace zorv::gui
