// SPDX-License-Identifier: Apache-2.0
#include "cli_output.h"

#include <cstdarg>

namespace zorv::cli {

namespace {

TVerbosity current = TVerbosity::vNormal;

}  // namespace

void SetVerbosity(TVerbosity verbosity) { current = verbosity; }

TVerbosity Verbosity() { return current; }

void Summary(std::FILE* stream, const char* format, ...) {
  if (current == TVerbosity::vQuiet) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
}

void Detail(const char* format, ...) {
  if (current != TVerbosity::vVerbose) return;
  std::fputs("zorv: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

}  // namespace zorv::cli
