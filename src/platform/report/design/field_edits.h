// SPDX-License-Identifier: Apache-2.0
// What a field dropped on a band makes, on the report model: a data-bound text of the field, a
// heading label for it in the page header, or a total of it (sum or count) that starts again
// with each run of the group whose footer holds it, or with the report elsewhere. New
// components take names unique in the layout and the size a user would start from.
#pragma once

#include <string>

#include "core/export.h"
#include "report/report_types.h"
#include "report/units.h"

namespace zorv {

class TppBand;
class TppDataPipeline;
class TppDBText;
class TppLabel;
class TppReport;
class TppVariable;

// The field dropped: as the field list gives it (see ReportPipelines).
struct ZORV_API TFieldRef {
  TppDataPipeline* Pipeline = nullptr;  // not owned; what the new component is bound to
  std::string Field;                    // the column the pipeline reads
  std::string Caption;                  // the name designers see
  // Numbers are right-aligned and may be summed; dtNotKnown is not a number.
  TppDataType DataType = TppDataType::dtNotKnown;
};

// The size of each component these edits make, in microns: 30 mm by 5 mm.
inline constexpr TMicrons kFieldTextWidth = 30000;
inline constexpr TMicrons kFieldTextHeight = 5000;

// A data-bound text of field at left, top in band; numbers are right-aligned.
ZORV_API TppDBText& AddFieldText(TppBand& band, const TFieldRef& field, TMicrons left,
                                 TMicrons top);
// A label with the field's caption in report's page header (made when the report has none),
// at left and at the header's top.
ZORV_API TppLabel& AddFieldHeading(TppReport& report, const TFieldRef& field, TMicrons left);

// Sum adds up the field's values (a number); Count counts the records where it is not null.
enum class TFieldTotal { Sum, Count };
// A calculated text totalling field at left, top in band: reset with its group in a group
// footer, else with the report. A sum of a field that is not a number raises
// EInvalidOperation naming it.
ZORV_API TppVariable& AddFieldTotal(TppBand& band, const TFieldRef& field, TFieldTotal total,
                                    TMicrons left, TMicrons top);

}  // namespace zorv
