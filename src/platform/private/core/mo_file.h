// SPDX-License-Identifier: Apache-2.0
// Reads a GNU gettext binary catalog (.mo, as msgfmt writes it) into a map from each message
// id to its translation, both UTF-8. Entries with a context or a plural form keep gettext's own
// key layout (context, EOT, id; id, NUL, plural) and the first translation; the header entry
// (the empty id) and untranslated entries are left out.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zorv::catalog {

using TMessageMap = std::map<std::string, std::string, std::less<>>;

// The catalog held in bytes; EReadError naming source when they are not a whole catalog
// (a wrong magic number, or a table or string past the end).
TMessageMap ReadMoFile(std::string_view bytes, const std::string& source);

}  // namespace zorv::catalog
