// SPDX-License-Identifier: Apache-2.0
// Platform text as pages print it.
#pragma once

#include <string>
#include <string_view>

namespace zorv {

// GBK to UTF-8; bytes that are not GBK print as '?' rather than stop the print.
std::string PrintableUtf8(std::string_view gbk);

}  // namespace zorv
