// SPDX-License-Identifier: Apache-2.0
// Platform text (GBK) to and from Qt's strings, for what a window shows and what a user types.
#pragma once

#include <QString>
#include <string>

namespace zorv::gui {

// Bytes that are not GBK show as '?' rather than hide the rest.
QString FromPlatform(const std::string& text);
// A message of the platform (an exception's, say) as a window shows it: up to its first NUL
// character, translated into the language of the window that shows it (MessageLocale()).
QString ShownMessage(const std::string& message);
// EConvertError (in the platform's words) for a character GBK cannot hold.
std::string ToPlatform(const QString& text);

}  // namespace zorv::gui
