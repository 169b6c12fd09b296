// SPDX-License-Identifier: Apache-2.0
// Lengths: stored in micrometres (thousandths of a millimetre), read and written in a unit.
//
// An inch is exactly 25.4 mm; a screen pixel is 1/96 inch. Values cross the interface as
// single-precision numbers and are rounded to the nearest micrometre when stored, so a value
// read back can differ from the one written by up to half a micrometre.
#pragma once

#include "core/export.h"
#include "render/page.h"
#include "report/report_types.h"

namespace zorv {

using render::TMicrons;

// The single-precision millimetre-to-inch factor that generated layouts multiply by. It is the
// float nearest to 0.03937, deliberately not 1/25.4: 180 mm becomes 7.0866 in, 179.9996 mm.
inline constexpr float kMmToInch = 0.03937f;

// An inch is exactly 25.4 mm; a screen pixel is 1/96 inch.
inline constexpr TMicrons kMicronsPerInch = 25400;
inline constexpr int kScreenPixelsPerInch = 96;

// value (in units) in micrometres, rounded to the nearest. Raises EConvertError naming what
// (e.g. "Left") and the value when it is not finite or falls outside +-2 km.
ZORV_API TMicrons ToMicrons(double value, TppUnitType units, const char* what);
inline TMicrons ToMicrons(float value, TppUnitType units, const char* what) {
  return ToMicrons(static_cast<double>(value), units, what);
}
// microns in units.
ZORV_API float FromMicrons(TMicrons microns, TppUnitType units);

}  // namespace zorv
