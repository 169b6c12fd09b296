// SPDX-License-Identifier: Apache-2.0
// ECliError: a failure zorv itself reports. Its text is UTF-8, as the command line gave the
// names and paths in it, and goes to the terminal as it is; the platform's exceptions carry
// platform text, which is converted on the way out. Keeping the two apart is what stops a
// UTF-8 name from being converted a second time.
#pragma once

#include <string>

#include "core/exception.h"

namespace zorv::cli {

class ECliError : public Exception {
 public:
  explicit ECliError(const std::string& utf8) : Exception(utf8) {}
};

}  // namespace zorv::cli
