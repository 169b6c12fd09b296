// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the PostgreSQL back end (libzorvpostgres.so), the driver over libpq,
// loaded the first time a PostgreSQL database is connected.
#pragma once

#include <memory>
#include <string>

#include "data/driver.h"

namespace zorv::backend {

// Changes whenever the table changes.
inline constexpr int kPostgresBackendVersion = 1;
inline constexpr const char* kPostgresBackendFile = "libzorvpostgres.so";
inline constexpr const char* kPostgresBackendEntry = "ZorvPostgresBackend";

struct TPostgresBackend {
  int Version;
  std::unique_ptr<TDriverConnection> (*Connect)(const TConnectParams& params, bool expand_dbname,
                                                const std::string& display_name);
};

}  // namespace zorv::backend

// The back end's one export: its TPostgresBackend, typed as every back end's entry is.
extern "C" const void* ZorvPostgresBackend();
