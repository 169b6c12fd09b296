// SPDX-License-Identifier: Apache-2.0

#include "module_loader.h"

#include <unistd.h>

#include <filesystem>

#include "cli_output.h"
#include "core/message_catalog.h"
#include "zorv/module_api.h"

namespace zorv::cli {

namespace {

constexpr const char* kModuleFile = "libZorvMgr.so";

// Beside the executable (a build folder), else in the library folder of the installation the
// executable belongs to (bin/ and lib/ under one prefix).
std::string DefaultModulePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return kModuleFile;
  const std::filesystem::path beside = exe.parent_path() / kModuleFile;
#ifdef ZORV_MODULE_DIR_FROM_BIN
  const std::filesystem::path installed =
      (exe.parent_path() / ZORV_MODULE_DIR_FROM_BIN / kModuleFile).lexically_normal();
  if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) {
    return installed.string();
  }
#endif
  return beside.string();
}

}  // namespace

TModule TModule::Load() {
  std::string path = api::ModulePath(DefaultModulePath());
  Detail("module %s", path.c_str());
  return TModule(
      TSharedLibrary::Open(path, TSharedLibrary::TLifetime::ltUntilClosed, N_("module")));
}

}  // namespace zorv::cli
