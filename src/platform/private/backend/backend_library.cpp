// SPDX-License-Identifier: Apache-2.0

#include "backend/backend_library.h"

#include <unistd.h>

#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/shared_library.h"

namespace zorv::backend {

namespace {

// Installed, the back ends are private to the runtime: in a folder of their own below its
// library folder, out of the loader's search path.
constexpr const char* kPluginFolder = "zorvmgr/";

}  // namespace

void* LoadBackend(const char* file_name, const char* entry) {
  // The runtime's own folder; empty when the loader cannot say, and then nothing relative is
  // tried (that would be the working folder): the loader's own search finds the back end.
  const std::string folder = TSharedLibrary::FolderOf(reinterpret_cast<const void*>(&LoadBackend));
  const std::string installed = folder + kPluginFolder + file_name;
  const bool is_installed = !folder.empty() && access(installed.c_str(), F_OK) == 0;
  const std::string path = is_installed ? installed : folder + file_name;
  try {
    TSharedLibrary library = TSharedLibrary::Open(path);
    using TEntry = void* (*)();
    void* instance = library.Function<TEntry>(entry)();
    if (instance == nullptr) {
      throw Exception(Format(N_("The library %s gave no back end from %s"), path.c_str(), entry));
    }
    library.Release();
    return instance;
  } catch (const Exception& e) {
    if (is_installed || folder.empty()) throw;
    throw Exception(Format(N_("%s (nor is it in %s)"), e.Message().c_str(), installed.c_str()));
  }
}

}  // namespace zorv::backend
