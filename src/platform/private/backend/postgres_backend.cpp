// SPDX-License-Identifier: Apache-2.0
// The runtime's side of the PostgreSQL driver: connecting loads the back end.
#include "backend/postgres_backend.h"

#include "backend/backend_library.h"

namespace zorv {

std::unique_ptr<TDriverConnection> ConnectPostgres(const TConnectParams& params, bool expand_dbname,
                                                   const std::string& display_name) {
  static const backend::TPostgresBackend& postgres =
      backend::LoadBackendAs<backend::TPostgresBackend>(backend::kPostgresBackendFile,
                                                        backend::kPostgresBackendEntry);
  return postgres.Connect(params, expand_dbname, display_name);
}

}  // namespace zorv
