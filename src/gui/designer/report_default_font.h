// SPDX-License-Identifier: Apache-2.0
// The font new text components start with: an installed family that draws Chinese as well as
// Latin text, so that a report typed in either prints as typed. The renderer falls back to
// Noto Sans CJK SC for Chinese, so that family comes first; then the other CJK families
// Debian ships; then any installed family fontconfig says writes Simplified Chinese.
#pragma once

#include <QString>

namespace zorv::gui {

// The family (as fontconfig names it); the renderer's default family where none writes
// Chinese.
QString DefaultReportFontFamily();

}  // namespace zorv::gui
