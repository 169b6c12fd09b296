// SPDX-License-Identifier: Apache-2.0
// Encoding is libzint's: it lives in the output back end.
#include "report/engine/bar_code_ops.h"

#include "backend/output_backend.h"

namespace zorv {

void AppendBarCodeOps(const TppCustomBarCode& bar_code, std::string_view data,
                      const render::TBox& box, std::vector<render::TDrawOp>& ops) {
  backend::OutputBackend().AppendBarCodeOps(bar_code, data, box, ops);
}

}  // namespace zorv
