// SPDX-License-Identifier: Apache-2.0

#include "report/units.h"

#include <cmath>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {
// Micrometres per unit: 25400 per inch, 1000 per millimetre, and 25400/96 (about 264.58) per
// screen pixel.
double MicronsPerUnit(TppUnitType units) {
  switch (units) {
    case TppUnitType::utInches:
      return kMicronsPerInch;
    case TppUnitType::utMillimeters:
      return 1000.0;
    case TppUnitType::utScreenPixels:
      return static_cast<double>(kMicronsPerInch) / kScreenPixelsPerInch;
  }
  return 1.0;
}
}  // namespace

TMicrons ToMicrons(double value, TppUnitType units, const char* what) {
  double microns = value * MicronsPerUnit(units);
  // Two kilometres is beyond any paper and well inside 32 bits.
  if (!std::isfinite(microns) || std::fabs(microns) > 2.0e9) {
    throw EConvertError(Format(N_("%s value %g is out of range"), what, value));
  }
  // lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. The range check above
  // keeps the result within 32 bits.
  return static_cast<TMicrons>(std::lround(microns));
}

float FromMicrons(TMicrons microns, TppUnitType units) {
  // Divides without rounding: 25400 micrometres in screen pixels gives 96.
  return static_cast<float>(static_cast<double>(microns) / MicronsPerUnit(units));
}

}  // namespace zorv
