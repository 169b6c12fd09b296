// SPDX-License-Identifier: Apache-2.0
// Pages as bytes and back, for keeping laid-out pages outside memory (render/page_cache.h).
//
// The encoding is private to one process: fixed-width native integers, length-prefixed
// strings, each draw operation as its kind's index followed by its fields. Every kind's fields
// are listed once, in page_codec.cpp, and serve both directions; a kind added to TDrawOp
// without its list does not compile.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "render/page.h"

namespace zorv::render {

// Appends the page's bytes to out.
ZORV_API void EncodePage(const TPage& page, std::string& out);

// The page EncodePage wrote into bytes. Raises ERenderError when the bytes are not a whole
// page (a damaged or truncated record).
ZORV_API TPage DecodePage(std::string_view bytes);

}  // namespace zorv::render
