#include "module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "cli_error.h"
#include "core/exception.h"
#include "zorv/module_api.h"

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
  std::string path = api::ModulePath(DefaultModulePath());
  return TModule(api::OpenModule(path), path);
}

TModule::~TModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* TModule::Symbol(const char* name) const {
  dlerror();
  void* sym = dlsym(handle_, name);
  if (sym == nullptr) {
    throw ECliError(std::string("The module ") + path_ + " has no export " + name);
  }
  return sym;
}

}  // namespace zorv::cli
