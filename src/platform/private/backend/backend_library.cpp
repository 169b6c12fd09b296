// SPDX-License-Identifier: Apache-2.0

#include "backend/backend_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv::backend {

namespace {

// Installed, the back ends are private to the runtime: in a folder of their own below its
// library folder, out of the loader's search path.
constexpr const char* kPluginFolder = "zorvmgr/";

}  // namespace

// The folder this runtime was loaded from, with its trailing '/'; empty when the loader cannot
// say, and then the loader's own search finds the back end.
std::string RuntimeFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&LoadBackendTable), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  const std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const void* LoadBackendTable(const char* file_name, const char* entry, int version) {
  // dlopen and dlsym are thread-safe, but dlerror's text belongs to the thread and the check
  // below must see one load's outcome.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  const std::string folder = RuntimeFolder();
  const std::string installed = folder + kPluginFolder + file_name;
  // Without the runtime's folder nothing relative is tried: that would be the working folder.
  const bool is_installed = !folder.empty() && access(installed.c_str(), F_OK) == 0;
  const std::string path = is_installed ? installed : folder + file_name;
  // Kept loaded for the process's life: the tables and the objects they make live in it.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    throw Exception(Format(N_("Cannot load the library %s: %s%s"), path.c_str(),
                           why != nullptr ? why : "unknown reason",
                           is_installed || folder.empty()
                               ? ""
                               : Format(" (nor is it in %s)", installed.c_str()).c_str()));
  }
  using TEntry = const void* (*)();
  auto* get = reinterpret_cast<TEntry>(dlsym(library, entry));
  if (get == nullptr) {
    throw Exception(Format(N_("The library %s has no entry %s"), path.c_str(), entry));
  }
  const void* table = get();
  const int found = table != nullptr ? *static_cast<const int*>(table) : 0;
  if (found != version) {
    throw Exception(Format(N_("The library %s is version %d; this runtime needs version %d"),
                           path.c_str(), found, version));
  }
  return table;
}

}  // namespace zorv::backend
