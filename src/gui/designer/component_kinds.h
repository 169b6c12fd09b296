// SPDX-License-Identifier: Apache-2.0
// The palette's kinds as components: the class each places, its caption on the palette, and
// a new component of a kind, placed in a band with the size a user would start from.
#pragma once

#include <QString>

#include "render/page.h"
#include "report/design/designer.h"

namespace zorv {
class TppBand;
class TppComponent;
}  // namespace zorv

namespace zorv::gui {

// The class a kind places ("TppLabel"), or null for a kind without a class here.
const char* ComponentClassOf(TppShowComponent kind);
// The kind's caption on the palette ("Label", "DB Text"), in the window's language.
QString KindCaption(TppShowComponent kind);
// The caption of the kind that places class_name, else the class name without its "Tpp".
QString ClassCaption(const std::string& class_name);

// A name for a new component of class_name ("TppLabel" gives Label1, Label2 ...) that no
// component of owner holds yet.
std::string UniqueComponentName(const TComponent& owner, const std::string& class_name);

// A new component of kind in band, owned by the band's owner (the report the layout was read
// into), at box (micrometres in the band; a box without a size gets the kind's own size). A
// text shows its name, in the report's default font (DefaultReportFontFamily); a data-bound
// text reads the pipeline of its band's report. Raises
// EInvalidOperation for a kind that has no class or that the engine cannot draw.
TppComponent* NewComponent(TppShowComponent kind, TppBand& band, render::TBox box);

}  // namespace zorv::gui
