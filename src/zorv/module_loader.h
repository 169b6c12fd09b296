// Finds and loads libZorvMgr.so the way a host does, and looks up its exports.
#pragma once

#include <string>

namespace zorv::cli {

class TModule {
 public:
  // Loads the module named by ZORV_MODULE, or else the one beside this executable.
  // Raises Exception naming the path and dlerror()'s reason when it cannot be loaded.
  static TModule Load();
  TModule(TModule&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
    other.handle_ = nullptr;
  }
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;
  ~TModule();

  const std::string& Path() const { return path_; }
  // The dlopen handle, for zorv::api::TZorvApi::Resolve.
  void* Handle() const { return handle_; }
  // The export of that name; raises Exception when the module lacks it.
  void* Symbol(const char* name) const;
  template <class F>
  F Export(const char* name) const {
    return reinterpret_cast<F>(Symbol(name));
  }

 private:
  TModule(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::string path_;
};

}  // namespace zorv::cli
