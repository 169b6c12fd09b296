// SPDX-License-Identifier: Apache-2.0

#include "report/design/field_edits.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/band_kinds.h"
#include "report/db_text.h"
#include "report/design/band_edits.h"
#include "report/design/report_fields.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/report.h"
#include "report/variable.h"

namespace zorv {

namespace {

// The height of a page header that AddFieldHeading creates: 8000 microns, or 8 mm.
constexpr TMicrons kHeaderHeight = 8000;

// The component made for band: owned as the band's other components are, named, placed.
template <class T>
T& Make(TppBand& band, TMicrons left, TMicrons top) {
  // The report's layout root owns the new component. If any setup step throws, it is deleted
  // before the rethrow, so no half-made component stays in the layout.
  auto* c = new T(&LayoutRoot(*band.Report()));
  try {
    // The name is the class name made unique within the report.
    c->SetName(UniqueNameIn(*band.Report(), T::StaticClass().Name));
    c->SetLeftMicrons(left);
    c->SetTopMicrons(top);
    c->SetWidthMicrons(kFieldTextWidth);
    c->SetHeightMicrons(kFieldTextHeight);
    c->SetBand(&band);
  } catch (...) {
    delete c;
    throw;
  }
  return *c;
}

void CheckInReport(const TppBand& band) {
  // Make dereferences band.Report(), so this check must come first. AddFieldHeading skips the
  // check because it gets its band from a report.
  if (band.Report() == nullptr) {
    throw EInvalidOperation(Format(N_("The band %s is in no report"), band.Name().c_str()));
  }
}

}  // namespace

TppDBText& AddFieldText(TppBand& band, const TFieldRef& field, TMicrons left, TMicrons top) {
  CheckInReport(band);
  TppDBText& text = Make<TppDBText>(band, left, top);
  text.SetDataPipeline(field.Pipeline);
  text.SetDataField(field.Field);
  if (IsNumericType(field.DataType)) text.SetAlignment(TAlignment::taRightJustify);
  return text;
}

TppLabel& AddFieldHeading(TppReport& report, const TFieldRef& field, TMicrons left) {
  TppBand* header = FindBandOfKind(report, TBandKind::Header);
  if (header == nullptr) header = &AddBandOfKind(report, TBandKind::Header, kHeaderHeight);
  TppLabel& label = Make<TppLabel>(*header, left, 0);
  // When the caption is empty, the label falls back to the field's column name.
  label.SetCaption(field.Caption.empty() ? field.Field : field.Caption);
  if (IsNumericType(field.DataType)) label.SetAlignment(TAlignment::taRightJustify);
  return label;
}

TppVariable& AddFieldTotal(TppBand& band, const TFieldRef& field, TFieldTotal total, TMicrons left,
                           TMicrons top) {
  CheckInReport(band);
  if (total == TFieldTotal::Sum && !IsNumericType(field.DataType)) {
    throw EInvalidOperation(
        Format(N_("The field %s is not a number and cannot be summed"), field.Field.c_str()));
  }
  TppVariable& v = Make<TppVariable>(band, left, top);
  v.SetDataPipeline(field.Pipeline);
  v.SetDataField(field.Field);
  v.SetAlignment(TAlignment::taRightJustify);
  if (total == TFieldTotal::Sum) {
    v.SetCalcType(TppCalcType::ctSum);
    // A sum of integers or large integers keeps the field's type. Any other number sums as a
    // double, shown with separators and two decimals; for example, 1234.5 displays as 1,234.50.
    const bool whole =
        field.DataType == TppDataType::dtInteger || field.DataType == TppDataType::dtLargeInt;
    v.SetDataType(whole ? field.DataType : TppDataType::dtDouble);
    if (!whole) v.SetDisplayFormat("#,##0.00");
  } else {
    // A count is always an integer and works for a field of any type, so it needs no number check.
    v.SetCalcType(TppCalcType::ctCount);
    v.SetDataType(TppDataType::dtInteger);
  }
  // A total resets per group only in a group footer that has a group. A footer without a group,
  // and every other band, resets once per report.
  if (auto* footer = dynamic_cast<TppGroupFooterBand*>(&band); footer && footer->Group()) {
    v.SetResetType(TppResetType::rtGroup);
    v.SetResetGroup(footer->Group());
  } else {
    v.SetResetType(TppResetType::rtReport);
  }
  return v;
}

}  // namespace zorv
