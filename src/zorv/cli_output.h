// SPDX-License-Identifier: Apache-2.0
// How much zorv says besides its results: -q keeps only results and errors, -v adds where
// its settings and its module came from. Results (list's tree, eval's values, merge-sql's
// lines, a file on standard output) and error messages are written whatever the level.
#pragma once

#include <cstdio>

namespace zorv::cli {

enum class TVerbosity { vQuiet, vNormal, vVerbose };

void SetVerbosity(TVerbosity verbosity);
TVerbosity Verbosity();

// A command's closing line ("Imported ...", "Previewed ..."), to stream; nothing with -q.
void Summary(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A detail for -v, on standard error as "zorv: ...". Never a secret.
void Detail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zorv::cli
