// SPDX-License-Identifier: Apache-2.0
// TDesignRuler: a ruler beside the design canvas in the report's units (millimetres, inches
// or screen pixels) at the canvas's zoom. The horizontal one runs across the band width; the
// vertical one starts again at the top of each band. Follows the canvas as it scrolls.
#pragma once

#include <QWidget>

#include "report/report_types.h"

namespace zorv::gui {

class TDesignCanvas;

class TDesignRuler : public QWidget {
 public:
  static constexpr int kThickness = 22;

  TDesignRuler(Qt::Orientation orientation, TDesignCanvas& canvas, QWidget* parent);
  void SetUnits(TppUnitType units);
  // Where the canvas's origin stands in the ruler (it moves as the canvas scrolls).
  void SetOffset(int offset);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws a scale from position start (pixels in the ruler) over length pixels.
  void DrawScale(QPainter& p, int start, int length);

  Qt::Orientation orientation_;
  TDesignCanvas& canvas_;
  TppUnitType units_ = TppUnitType::utMillimeters;
  int offset_ = 0;
};

}  // namespace zorv::gui
