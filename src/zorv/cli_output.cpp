// SPDX-License-Identifier: Apache-2.0
#include "cli_output.h"

#include <cstdarg>
#include <string>

#include "core/message_catalog.h"

namespace zorv::cli {

namespace {

// The level that Summary and Detail both check. It is shared by the whole process, is changed only
// by SetVerbosity, and starts as vNormal.
TVerbosity current = TVerbosity::vNormal;

// Formats in two vsnprintf passes. The first pass runs on a copy of args with no buffer and only
// counts the characters; the second writes them into a string of that size. The copy is needed
// because a va_list is used up once it is read, and a negative count gives an empty string.
__attribute__((format(printf, 1, 0))) std::string Formatted(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  // size + 1 lets vsnprintf write its terminating zero into the slot std::string already keeps
  // past its size.
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

}  // namespace

void SetVerbosity(TVerbosity verbosity) { current = verbosity; }

TVerbosity Verbosity() { return current; }

std::string UserText(const std::string& utf8) {
  return TranslateUtf8Text(UserMessageLocale(), utf8);
}

void PrintError(const std::string& utf8) {
  std::fprintf(stderr, "zorv: %s\n", UserText(utf8).c_str());
}

// The text is formatted first and then translated, so UserText receives it with the arguments
// already filled in.
void Summary(std::FILE* stream, const char* format, ...) {
  if (current == TVerbosity::vQuiet) return;
  va_list args;
  va_start(args, format);
  const std::string text = Formatted(format, args);
  va_end(args);
  std::fputs(UserText(text).c_str(), stream);
}

// Prints only at vVerbose. It goes through PrintError, so it reaches standard error with the
// "zorv: " prefix and the same translation.
void Detail(const char* format, ...) {
  if (current != TVerbosity::vVerbose) return;
  va_list args;
  va_start(args, format);
  const std::string text = Formatted(format, args);
  va_end(args);
  PrintError(text);
}

}  // namespace zorv::cli
