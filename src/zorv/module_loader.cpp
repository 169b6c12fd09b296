#include "module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/exception.h"

namespace zorv::cli {

namespace {
std::string DefaultModulePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "libZorvMgr.so";
  return (exe.parent_path() / "libZorvMgr.so").string();
}
}  // namespace

TModule TModule::Load() {
  const char* env = std::getenv("ZORV_MODULE");
  std::string path = env != nullptr && *env != '\0' ? env : DefaultModulePath();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw Exception("Cannot load the module " + path + ": " + (why ? why : "unknown reason"));
  }
  return TModule(handle, path);
}

TModule::~TModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* TModule::Symbol(const char* name) const {
  dlerror();
  void* sym = dlsym(handle_, name);
  if (sym == nullptr) {
    throw Exception(std::string("The module ") + path_ + " has no export " + name);
  }
  return sym;
}

}  // namespace zorv::cli
