// SPDX-License-Identifier: Apache-2.0
// Unit conversions of the renderer, all in one place.
//
// The page model is in micrometres. Drawing happens in points (1/72 inch): the user space of a
// PDF surface, and of an image surface once scaled by dpi / 72. Pango measures in its own fixed
// point units (1/1024 of a point at the 72 dpi resolution the renderer sets).
#pragma once

#include <algorithm>
#include <cmath>

#include "render/page.h"

namespace zorv::render {

// An inch in micrometres and in points, and a point (1/72 inch) in micrometres.
inline constexpr double kMicronsPerInch = 25400.0;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kMicronsPerPoint = kMicronsPerInch / kPointsPerInch;
// Pango's units in a point (PANGO_SCALE, checked where pango is included).
inline constexpr int kPangoUnitsPerPoint = 1024;

// Exact conversions between micrometres and points, unrounded.
constexpr double MicronsToPoints(double microns) { return microns / kMicronsPerPoint; }
constexpr double PointsToMicrons(double points) { return points * kMicronsPerPoint; }

// Pango units to micrometres, rounded up so that a box of the measured size holds the text;
// clamped to what TMicrons holds.
inline TMicrons PangoUnitsToMicrons(double units) {
  const double microns = std::ceil(PointsToMicrons(units / kPangoUnitsPerPoint) - 1e-6);
  return static_cast<TMicrons>(std::clamp(microns, -2147483647.0, 2147483647.0));
}
// Clamped to what pango's int holds (some 740 m).
inline int MicronsToPangoUnits(TMicrons microns) {
  const double units = std::round(MicronsToPoints(microns) * kPangoUnitsPerPoint);
  return static_cast<int>(std::clamp(units, -2147483647.0, 2147483647.0));
}

// Pixels for a length at a resolution in dots per inch, rounded up (a partial pixel is kept).
inline int MicronsToPixels(TMicrons microns, double dpi) {
  return static_cast<int>(std::ceil(microns / kMicronsPerInch * dpi - 1e-9));
}

}  // namespace zorv::render
