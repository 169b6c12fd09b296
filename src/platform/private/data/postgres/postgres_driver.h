// SPDX-License-Identifier: Apache-2.0
// The PostgreSQL driver (libpq). Not part of the API.
#pragma once

#include <memory>
#include <string>

#include "data/driver.h"

namespace zorv {

// Connects with the given libpq keyword/value pairs, each passed as its own field. When
// expand_dbname is true the first "dbname" value may be a postgresql:// URI, and later
// pairs override what it says. Messages name the database by display_name and never carry
// the password.
std::unique_ptr<TDriverConnection> ConnectPostgres(const TConnectParams& params, bool expand_dbname,
                                                   const std::string& display_name);

}  // namespace zorv
