// SPDX-License-Identifier: Apache-2.0
// Platform text as pages print and measure it.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

namespace zorv {

// GBK to UTF-8; bytes that are not GBK become '?', so that a stray byte neither stops a print
// nor fails a measurement.
ZORV_API std::string PrintableUtf8(std::string_view gbk);

}  // namespace zorv
