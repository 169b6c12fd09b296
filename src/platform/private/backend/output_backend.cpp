// SPDX-License-Identifier: Apache-2.0

#include "backend/output_backend.h"

#include "backend/backend_library.h"

namespace zorv::backend {

const TOutputBackend& OutputBackend() {
  static const auto* table = static_cast<const TOutputBackend*>(
      LoadBackendTable(kOutputBackendFile, kOutputBackendEntry, kOutputBackendVersion));
  return *table;
}

}  // namespace zorv::backend
