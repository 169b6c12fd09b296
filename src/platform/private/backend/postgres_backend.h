// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the PostgreSQL back end (libzorvpostgres.so), the driver over libpq,
// loaded the first time a PostgreSQL database is connected.
#pragma once

#include <memory>
#include <string>

#include "data/driver.h"

namespace zorv {

namespace backend {

inline constexpr const char* kPostgresBackendFile = "libzorvpostgres.so";
inline constexpr const char* kPostgresBackendEntry = "ZorvPostgresBackend";

// What the PostgreSQL back end does. Its library gives the one instance; never deleted.
class TPostgresBackend {
 public:
  // Connects with the given libpq keyword/value pairs, each passed as its own field. When
  // expand_dbname is true the first "dbname" value may be a postgresql:// URI, and later
  // pairs override what it says. Messages name the database by display_name and never carry
  // the password.
  virtual std::unique_ptr<TDriverConnection> Connect(const TConnectParams& params,
                                                     bool expand_dbname,
                                                     const std::string& display_name) const = 0;

 protected:
  ~TPostgresBackend() = default;
};

}  // namespace backend

// The runtime's side: loads the back end on first use and connects through it.
std::unique_ptr<TDriverConnection> ConnectPostgres(const TConnectParams& params, bool expand_dbname,
                                                   const std::string& display_name);

}  // namespace zorv

// The back end's one export: its TPostgresBackend, typed as every back end's entry is.
extern "C" void* ZorvPostgresBackend();
