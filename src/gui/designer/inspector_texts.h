// SPDX-License-Identifier: Apache-2.0
// What the object inspector says about a property beside the names the template stores: a
// readable, translated caption for an enumeration's value ("Left" for taLeftJustify) and a
// translated description of the common properties. The stored names stay what the inspector
// edits and shows as the property's name; these only explain them.
#pragma once

#include <QString>
#include <string>

namespace zorv::gui {

// The caption of an enumeration or set value in the window's language; for a name no table
// holds, the name without its lower-case prefix, its words apart ("ctScript": "Script").
QString EnumValueCaption(const std::string& stored_name);

// The description of a property by its name ("Caption", "Font.Size": the last part counts),
// in the window's language, or an empty text for a property without one.
QString PropertyDescription(const std::string& path);

}  // namespace zorv::gui
