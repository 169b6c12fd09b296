// SPDX-License-Identifier: Apache-2.0
// The mapping itself asks fontconfig what is installed: it lives in the output back end.
#include "render/font_map.h"

#include "backend/output_backend.h"

namespace zorv::render {

TFontFamily ResolveFontFamily(std::string_view name) {
  return backend::OutputBackend().ResolveFontFamily(name);
}

}  // namespace zorv::render
