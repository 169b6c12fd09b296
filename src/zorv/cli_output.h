// SPDX-License-Identifier: Apache-2.0
// How much zorv says besides its results: -q keeps only results and errors, -v adds where
// its settings and its module came from. Results (list's tree, eval's values, merge-sql's
// lines, a file on standard output) and error messages are written whatever the level.
#pragma once

#include <cstdio>
#include <string>

namespace zorv::cli {

enum class TVerbosity { vQuiet, vNormal, vVerbose };

void SetVerbosity(TVerbosity verbosity);
TVerbosity Verbosity();

// What zorv says to a person goes out in the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG;
// English by default), from the message catalog; results never change with it. The message ids
// are the English texts, and a format's id is the format itself.
std::string UserText(const std::string& utf8);
// "zorv: " and the message (UTF-8) in the user's language, on standard error.
void PrintError(const std::string& utf8);

// A command's closing line ("Imported ...", "Previewed ..."), to stream; nothing with -q.
void Summary(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A detail for -v, on standard error as "zorv: ...". Never a secret.
void Detail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zorv::cli
