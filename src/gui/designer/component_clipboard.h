// SPDX-License-Identifier: Apache-2.0
// Components on the clipboard as template text, so that what is copied in one report pastes
// into another (or into another designer): a list node holding each component's own node, as
// the report's template would hold it.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "render/page.h"

namespace zorv {
class TppBand;
class TppComponent;
}  // namespace zorv

namespace zorv::gui {

// The clipboard's format name for this text.
inline constexpr const char* kComponentsMimeType = "application/x-zorv-components";

// The components (with what they hold) as template text (platform text).
std::string ComponentsText(const std::vector<TppComponent*>& components);

// Makes the components that text holds in band, owned by the band's owner, moved by offset
// (micrometres, both ways). A name another component has already is replaced by a new one;
// references to components and pipelines resolve by name among the band's report's. Returns
// them in the text's order. EReadError when the text is not such a list; nothing is made then.
std::vector<TppComponent*> PasteComponents(const std::string& text, TppBand& band,
                                           render::TMicrons offset);

}  // namespace zorv::gui
