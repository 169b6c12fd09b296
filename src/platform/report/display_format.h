// SPDX-License-Identifier: Apache-2.0
// Display formats: how a data-bound text or a variable shows a number or a date.
//
// Numbers: up to three sections separated by ';' (positive; negative; zero). In a section '0'
// is a digit always shown, '#' a digit shown when significant, '.' the decimal point (the
// digits after it give the decimals: '0' kept, '#' dropped when zero), ',' anywhere among the
// integer digits asks for thousands separators; text in single or double quotes, and any
// other character, is printed as it stands. The value is rounded half away from zero to the
// decimals shown. "#,##0.00" gives "1,234.50"; "0.0;(0.0);-" gives "(3.5)" and "-".
//
// Dates and times: yyyy yy mm m dd d hh h nn n ss s (year, month, day, hour, minute, second;
// the doubled forms with a leading zero), quoted text kept as written.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "data/date_time.h"
#include "report/dataview/field_value.h"

namespace zorv {

// The number in format; an empty format gives the plain number text (FloatToStr). Not finite
// values print as their number text whatever the format.
ZORV_API std::string FormatFloat(std::string_view format, long double value);
// The date-time in format, by the date and time tokens above; an empty format gives "".
ZORV_API std::string FormatDateTimeValue(std::string_view format, TDateTime value);

// A field's value as printed: text as it is, numbers and dates through format (an empty format
// gives the plain text: "yyyy-mm-dd" dates, "hh:nn:ss" times, both for date-times), booleans
// as "True"/"False", nulls and BLOBs as nothing.
ZORV_API std::string FormatFieldValue(const TppFieldValue& value, std::string_view format);

}  // namespace zorv
