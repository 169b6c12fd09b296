// SPDX-License-Identifier: Apache-2.0
// A report's layout as the text form of its template, and back: what the designer window's
// undo steps and clipboard hold. Neither direction fires the template's events, since an undo
// is no load and a snapshot no save.
#pragma once

#include <string>

#include "core/export.h"

namespace zorv {
class TppReport;

// The layout in the template's text form (platform text).
ZORV_API std::string LayoutText(const TppReport& report);
// Puts a layout taken by LayoutText back in place of the report's, keeping its Name and
// Language. A text that does not parse leaves the report as it was; what passes out is the
// reader's EReadError.
ZORV_API void RestoreLayout(TppReport& report, const std::string& text);

}  // namespace zorv
