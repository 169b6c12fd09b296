// SPDX-License-Identifier: Apache-2.0
// Barcodes and QR codes as draw operations: libzint encodes, its vector output is scaled into
// the component's box as filled rectangles (the bars and modules) and texts (the human-readable
// line), as TppCustomBarCode describes.
#pragma once

#include <string_view>
#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv {

class TppCustomBarCode;

// Appends the symbol of data (platform text) to ops, in box (micrometres, on the page).
// Raises EInvalidOperation naming the component, its symbology and the data when the
// symbology cannot encode the data (a letter in an EAN-13, a wrong check digit ...).
ZORV_API void AppendBarCodeOps(const TppCustomBarCode& bar_code, std::string_view data,
                               const render::TBox& box, std::vector<render::TDrawOp>& ops);

}  // namespace zorv
