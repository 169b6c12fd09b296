// SPDX-License-Identifier: Apache-2.0
// How a printed value becomes a field of delimited text: as data a program reads back, not as
// the page shows it. Numbers keep the decimals their display format prints but no thousands
// separators, currency or other text; dates and times are ISO; a text that a spreadsheet
// program would run as a formula is marked as text.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "report/devices/printed_band.h"

namespace zorv {

// The number with a '.' for the decimal point and a '-' for a sign: with as many decimals as the
// display format's first section shows (rounded as the page rounds them), or, for an empty
// format, in the plain number text (at most 15 significant digits).
ZORV_API std::string CsvNumberText(double value, std::string_view display_format);

// "YYYY-MM-DD" for a date, "HH:MM:SS" for a time, both with a blank between for a date-time
// (".mmm" after the seconds when they have a fraction); a date-time at midnight as a date.
ZORV_API std::string CsvDateText(double value, TppCellKind kind);

// Whether a spreadsheet program would take the text for a formula: it begins with '=', '+',
// '-', '@', a tab or a carriage return, and is not a plain number ("-12.5", "+3", "1e5").
ZORV_API bool StartsLikeAFormula(std::string_view text);

// The field of a cell (UTF-8): numbers and dates as above, texts as printed. Unless raw, a text
// that StartsLikeAFormula gets a leading apostrophe, which spreadsheet programs show as text.
ZORV_API std::string CsvFieldText(const TppPrintedCell& cell, bool raw);

}  // namespace zorv
