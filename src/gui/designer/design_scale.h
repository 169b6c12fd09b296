// SPDX-License-Identifier: Apache-2.0
// The design page's scale and grid: micrometres of the layout to pixels on screen at a zoom,
// and the grid that positions snap to, one step of it in the report's units.
#pragma once

#include <cmath>

#include "render/page.h"
#include "report/report_types.h"

namespace zorv::gui {

using render::TMicrons;

struct TDesignScale {
  double Zoom = 1;  // 1: the layout's real size on a 96 dpi screen

  double PixelsPerMicron() const { return Zoom * 96.0 / 25400.0; }
  int ToPixels(TMicrons v) const { return static_cast<int>(std::lround(v * PixelsPerMicron())); }
  TMicrons ToMicrons(double pixels) const {
    return static_cast<TMicrons>(std::lround(pixels / PixelsPerMicron()));
  }
  // One screen pixel at this zoom, the smallest step a key moves by.
  TMicrons OnePixel() const { return std::max<TMicrons>(ToMicrons(1), 1); }
};

struct TDesignGrid {
  bool Shown = true;
  bool Snap = true;
  TMicrons Step = 1000;

  // The grid of a report's units: 1 mm, 1/16 inch, or 4 screen pixels.
  static TMicrons StepFor(TppUnitType units) {
    switch (units) {
      case TppUnitType::utMillimeters:
        return 1000;
      case TppUnitType::utInches:
        return 25400 / 16;
      case TppUnitType::utScreenPixels:
        break;
    }
    return 4 * 25400 / 96;
  }
  TMicrons Snapped(TMicrons v) const {
    if (!Snap || Step <= 0) return v;
    return static_cast<TMicrons>(std::lround(static_cast<double>(v) / Step)) * Step;
  }
};

}  // namespace zorv::gui
