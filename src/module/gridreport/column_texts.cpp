// SPDX-License-Identifier: Apache-2.0

#include "gridreport/column_texts.h"

#include <random>

#include "core/object.h"
#include "gridreport/class_lookup.h"
#include "report/band.h"
#include "report/db_text.h"
#include "report/units.h"

namespace zorv::gridreport {

namespace {

// The texts' colours come from a generator of the module's own, never seeded, so a host's use
// of the C library's generator neither changes them nor is changed by them.
TColor NextTextColour() {
  static std::minstd_rand generator;
  static std::uniform_int_distribution<TColor> colours(0, 9999);
  return colours(generator);
}

// A band of a class derived from the detail band's does not count.
TppBand* FindDetailBand(const TppReport& report) {
  for (int b = 0; b < report.BandCount(); ++b) {
    TppBand* band = report.Bands(b);
    if (UpperCase(band->ClassName()) == "TPPDETAILBAND") return band;
  }
  return nullptr;
}

}  // namespace

bool LayGridColumns(TppReport& report, TComponent& owner, const TCustomDBGrid& grid) {
  report.SetUnits(TppUnitType::utMillimeters);
  TppBand* detail = FindDetailBand(report);
  if (detail == nullptr) return false;
  const double mm = static_cast<double>(kMmToInch);
  for (int i = 0; i < grid.Columns().Count(); ++i) {
    const TColumn& column = *grid.Columns().Items(i);
    TppDBText* text = ZorvCreateDBText(&owner);
    text->SetName("");
    text->SetDataPipeline(report.DataPipeline());
    text->SetDataField(column.FieldName());
    // Set while the text is still in inches: 30 mm steps, 5, 10, 15 ... mm wide.
    text->SetLeft(static_cast<float>(30.0 * i * mm));
    text->SetTop(0);
    text->SetWidth(static_cast<float>(5.0 * (i + 1) * mm));
    text->Font().SetColor(NextTextColour());
    text->SetBand(detail);
  }
  return true;
}

}  // namespace zorv::gridreport
