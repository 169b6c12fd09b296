// SPDX-License-Identifier: Apache-2.0
// Display formats (report/display_format.h) as spreadsheet number formats, so that a number
// or a date in a workbook shows as the report printed it and stays a number.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "report/devices/printed_band.h"

namespace zorv {

// A number's format: sections, digit placeholders, the decimal point and text carry over; a
// comma among the integer digits becomes the spreadsheet's thousands separator; every other
// character is quoted so that it prints as it stands (a '%' does not scale). Empty (the
// spreadsheet's general format) for an empty display format. UTF-8 in and out.
ZORV_API std::string XlsxNumberFormat(std::string_view display_format);

// A date's or time's format: the year, month, day, hour and second tokens carry over, minutes
// ("nn", "n") become the spreadsheet's "mm", "m" after the hour; other characters print as they
// stand. An empty display format gives the plain form the page prints ("yyyy-mm-dd",
// "hh:mm:ss" or both, by kind). UTF-8 in and out.
ZORV_API std::string XlsxDateFormat(std::string_view display_format, TppCellKind kind);

}  // namespace zorv
