// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the back-end libraries the runtime loads on first use.
//
// What needs a heavy library (cairo, pango, libpq, CUPS ...) lives in a back-end library of its
// own beside the runtime, so that a process that never draws, prints or connects to PostgreSQL
// never maps those libraries; loading them all costs a process start tens of milliseconds.
// Each back end exports one extern "C" function, const void* (), returning a table of its entry
// points.
#pragma once

#include <string>

namespace zorv::backend {

// The folder this runtime library was loaded from, with its trailing '/'; empty when the loader
// cannot say.
std::string RuntimeFolder();

// Loads the library file_name once and returns what its entry function gives, the library
// staying loaded. Raises Exception naming the library and why it did not load (the loader's
// message, a missing entry, a version other than version). Thread-safe. Each table starts with
// its int version.
//
// The library is looked for in the plugin folder below the runtime's own folder (zorvmgr/, where
// an installation keeps it), else in the runtime's folder itself (a build folder).
const void* LoadBackendTable(const char* file_name, const char* entry, int version);

}  // namespace zorv::backend
