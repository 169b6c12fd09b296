// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the back-end libraries the runtime loads on first use.
//
// What needs a heavy library (cairo, pango, libpq, CUPS ...) lives in a back-end library of its
// own beside the runtime (src/backends/), so that a process that never draws, prints or
// connects to PostgreSQL never maps those libraries; loading them all costs a process start
// tens of milliseconds. Each back end is one abstract interface; its library exports one
// extern "C" function that returns its one instance.
#pragma once

namespace zorv::backend {

// Loads the library file_name once (it stays loaded: the instance and what it makes live in
// it) and returns what its entry function gives. Raises Exception naming the library and why it
// did not load (the loader's message, a missing entry). Thread-safe.
//
// The library is looked for in the plugin folder below the runtime's own folder (zorvmgr/, where
// an installation keeps it), else in the runtime's folder itself (a build folder).
void* LoadBackend(const char* file_name, const char* entry);

template <class TInterface>
TInterface& LoadBackendAs(const char* file_name, const char* entry) {
  return *static_cast<TInterface*>(LoadBackend(file_name, entry));
}

}  // namespace zorv::backend
