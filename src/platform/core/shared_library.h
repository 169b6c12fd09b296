// SPDX-License-Identifier: Apache-2.0
// TSharedLibrary: a shared library opened with the dynamic loader. A value (moved, not copied)
// that closes the library when it goes, unless Release() handed it to the process.
//
// The one way this project loads code at run time: the runtime its back ends, zorv the module
// and the windows' library, a host the module (zorv/module_api.h).
#pragma once

#include <string>

#include "core/export.h"
#include "core/message_catalog.h"  // N_

namespace zorv {

// An open shared library; see the file's head for the lifetime. Not thread-safe.
class ZORV_API TSharedLibrary {
 public:
  // How long the code stays mapped.
  enum class TLifetime {
    ltUntilClosed,  // dlclose when the object goes
    ltProcess,      // never unmapped, even by a dlclose elsewhere (libraries that cannot be)
  };

  // Opens path with every symbol bound now and none added to the global scope. Raises Exception
  // "Cannot load the <what> <path>: <the loader's reason>".
  static TSharedLibrary Open(const std::string& path, TLifetime lifetime = TLifetime::ltUntilClosed,
                             const char* what = N_("library"));

  // Takes other's library (closing the one this held first, for the assignment); other is
  // left holding none.
  TSharedLibrary(TSharedLibrary&& other) noexcept;
  TSharedLibrary& operator=(TSharedLibrary&& other) noexcept;
  // Not copyable; the destructor closes the library unless it was released or moved away.
  TSharedLibrary(const TSharedLibrary&) = delete;
  TSharedLibrary& operator=(const TSharedLibrary&) = delete;
  ~TSharedLibrary();

  // The path it was opened by, as given to Open.
  const std::string& Path() const { return path_; }
  // The loader's handle (for dlsym-style lookups of a host's own), null once released.
  void* Handle() const { return handle_; }

  // The address of an exported symbol, or null when the library has none of that name.
  void* Symbol(const char* name) const;
  // The exported function of that name as F, or Exception "The library <path> has no entry
  // <name>".
  template <class F>
  F Function(const char* name) const {
    return reinterpret_cast<F>(RequireSymbol(name));
  }

  // Keeps the library loaded for the process's life and returns its handle.
  void* Release();

  // The folder of the shared object that holds address (with its trailing '/'), or empty when
  // the loader cannot say.
  static std::string FolderOf(const void* address);

 private:
  TSharedLibrary(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}
  void* RequireSymbol(const char* name) const;

  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace zorv
