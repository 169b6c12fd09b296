// SPDX-License-Identifier: Apache-2.0

#include "backend/output_backend.h"

#include "backend/backend_library.h"

namespace zorv::backend {

// The static reference loads the library on the first call only; every later call returns that
// same back end.
const TOutputBackend& OutputBackend() {
  static const TOutputBackend& backend =
      LoadBackendAs<TOutputBackend>(kOutputBackendFile, kOutputBackendEntry);
  return backend;
}

}  // namespace zorv::backend
