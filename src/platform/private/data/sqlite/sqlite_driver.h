// SPDX-License-Identifier: Apache-2.0
// The SQLite driver: the embedded default, a database in one file. Not part of the API.
#pragma once

#include <memory>
#include <string>

#include "data/driver.h"

namespace zorv {

// Opens the database file at path (UTF-8). When create is false a missing file is an error.
// display_name names the database in messages.
std::unique_ptr<TDriverConnection> ConnectSqlite(const std::string& path, bool create,
                                                 const std::string& display_name);

}  // namespace zorv
