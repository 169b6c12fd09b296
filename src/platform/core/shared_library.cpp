// SPDX-License-Identifier: Apache-2.0
#include "core/shared_library.h"

#include <dlfcn.h>

#include <mutex>
#include <utility>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {
// dlerror's text belongs to the thread and tells only the last failure: one load at a time
// reads its own.
std::mutex g_loader_mutex;
}  // namespace

TSharedLibrary TSharedLibrary::Open(const std::string& path, TLifetime lifetime, const char* what) {
  // RTLD_NOW resolves every symbol during dlopen, so a missing one fails the load rather than the
  // first call. RTLD_LOCAL keeps the library's symbols out of lookups made for libraries loaded
  // later. RTLD_NODELETE keeps a process-lifetime library mapped even after its dlclose.
  const int flags = RTLD_NOW | RTLD_LOCAL | (lifetime == TLifetime::ltProcess ? RTLD_NODELETE : 0);
  // The lock covers both dlopen and dlerror, so the reason read is this load's own.
  std::lock_guard lock(g_loader_mutex);
  void* handle = dlopen(path.c_str(), flags);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw Exception(Format(N_("Cannot load the %s %s: %s"), what, path.c_str(),
                           why != nullptr ? why : "unknown reason"));
  }
  return TSharedLibrary(path, handle);
}

TSharedLibrary::TSharedLibrary(TSharedLibrary&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, nullptr)) {}

TSharedLibrary& TSharedLibrary::operator=(TSharedLibrary&& other) noexcept {
  if (this != &other) {
    // The library held before is closed before taking other's. The self check stops a self-move
    // from closing the very handle it would then keep.
    if (handle_ != nullptr) dlclose(handle_);
    path_ = std::move(other.path_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

TSharedLibrary::~TSharedLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* TSharedLibrary::Symbol(const char* name) const {
  return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

void* TSharedLibrary::RequireSymbol(const char* name) const {
  void* address = Symbol(name);
  if (address == nullptr) {
    throw Exception(Format(N_("The library %s has no entry %s"), path_.c_str(), name));
  }
  return address;
}

// Once the handle is null, the destructor closes nothing, so the library stays loaded.
void* TSharedLibrary::Release() { return std::exchange(handle_, nullptr); }

std::string TSharedLibrary::FolderOf(const void* address) {
  Dl_info info{};
  // dladdr returns 0 when the address lies in no loaded object.
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  const std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  // For example, "/usr/lib/libx.so" gives "/usr/lib/". A name with no slash gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace zorv
