// SPDX-License-Identifier: Apache-2.0
// Finding a stored report by the name and folder a user typed, with a message that helps when
// the name is not there.
#pragma once

#include <optional>
#include <string>

#include "store_connection.h"

namespace zorv::cli {

// The one report named name_utf8 (in folder_id when given). Raises Exception when there is
// none, naming it and listing the nearest names with their folders, and when the name is in
// several folders and no folder was given, listing them.
TStoredItem FindStoredReport(TStoreConnection& store, const std::string& name_utf8,
                             std::optional<long long> folder_id);

}  // namespace zorv::cli
