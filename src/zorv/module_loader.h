// SPDX-License-Identifier: Apache-2.0
// Finds and loads libZorvMgr.so the way a host does, and looks up its exports.
#pragma once

namespace zorv::cli {

class TModule {
 public:
  // Loads the module named by ZORV_MODULE, or else the one beside this executable, or else
  // the one in the lib folder of the installation this executable belongs to.
  // Raises Exception naming the path and dlerror()'s reason when it cannot be loaded.
  static TModule Load();
  TModule(TModule&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;
  ~TModule();

  // The dlopen handle, for zorv::api::TZorvApi::Resolve.
  void* Handle() const { return handle_; }

 private:
  explicit TModule(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace zorv::cli
