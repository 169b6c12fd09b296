// SPDX-License-Identifier: Apache-2.0
// Finds and loads libZorvMgr.so the way a host does, and looks up its exports.
#pragma once

#include <utility>

#include "core/shared_library.h"

namespace zorv::cli {

class TModule {
 public:
  // Loads the module named by ZORV_MODULE, or else the one beside this executable, or else
  // the one in the lib folder of the installation this executable belongs to.
  // Raises Exception naming the path and dlerror()'s reason when it cannot be loaded.
  static TModule Load();

  // The dlopen handle, for zorv::api::TZorvApi::Resolve.
  void* Handle() const { return library_.Handle(); }

 private:
  explicit TModule(TSharedLibrary library) : library_(std::move(library)) {}
  TSharedLibrary library_;
};

}  // namespace zorv::cli
