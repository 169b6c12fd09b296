// SPDX-License-Identifier: Apache-2.0
// The designer's pictures. Report kinds (components and bands) have icons of their own, SVG in
// the GUI's resources (src/gui/icons: a 24 x 24 grid, 1.5 px strokes, one accent colour), drawn
// at the size and pixel ratio asked for, so they stay sharp on any screen. Standard commands
// take the desktop's icon theme by their freedesktop names (document-save, edit-undo ...), with
// Breeze, which the GUI package depends on, where the desktop's theme lacks one.
#pragma once

#include <QIcon>
#include <string_view>

#include "report/design/designer.h"

class QWidget;

namespace zorv::gui {

// The icon of a report class by its name ("TppLabel", "TppDBText", "TppTitleBand"); a plain
// component's or band's for a class without one of its own.
QIcon ReportKindIcon(std::string_view class_name);
// The icon of a palette kind, also of kinds that have no class here (rich text, check box).
QIcon ReportKindIcon(TppShowComponent kind);
// The palette's pointer (select, move and resize).
QIcon PointerIcon();

// The theme's icon for a freedesktop name, Breeze's where the theme has none.
QIcon CommandIcon(const char* freedesktop_name);
// Gives the standard commands of window (its actions, found by their object names: Save,
// Undo, Cut, AlignLefts ...) their theme icons.
void SetCommandIcons(QWidget& window);

}  // namespace zorv::gui
