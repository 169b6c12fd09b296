// SPDX-License-Identifier: Apache-2.0
// Font names as reports carry them, mapped to the font families installed here.
//
// Reports name the fonts of the systems they were designed on (宋体, SimHei, Arial, Times New
// Roman ...). Fontconfig would silently substitute something for them, with line heights that
// differ from font to font, so the usual names are mapped explicitly to installed families:
// DejaVu Sans / Serif / Sans Mono for Latin faces, Noto Sans / Serif CJK SC for Chinese ones.
// Every family list ends in a CJK family, so Chinese text in a Latin font still draws.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv::render {

// The family that stands in for a name mapped to nothing installed.
inline constexpr const char* kDefaultFontFamily = "DejaVu Sans";

// What ResolveFontFamily found for a name.
struct ZORV_API TFontFamily {
  std::string
      Families;         // pango family list, most wanted first, e.g. "DejaVu Sans,Noto Sans CJK SC"
  std::string Primary;  // the first of them: what Latin text is drawn in
  bool FellBack = false;  // the name maps to nothing installed: the default family stands in
};

// The families a font name (UTF-8, matched without regard to ASCII case, blanks and a leading
// '@' ignored) is drawn with. A mapped name, or the name of an installed family, gives that
// family; anything else gives kDefaultFontFamily and a warning, once per name, through the
// render warning handler. Thread-safe; results are cached.
ZORV_API TFontFamily ResolveFontFamily(std::string_view name);

}  // namespace zorv::render
