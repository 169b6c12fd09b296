// SPDX-License-Identifier: Apache-2.0
// The module as the tests load it: the one ZORV_MODULE names (ctest sets it), else the one the
// build made. It stays loaded for the life of the test process.
#pragma once

#include <string>

#include "zorv/module_api.h"

namespace zorv::testing {

inline std::string TestModulePath() {
  return api::ModulePath(std::string(ZORV_BIN_DIR) + "/libZorvMgr.so");
}

inline const api::TZorvApi& TestModuleApi() {
  static const api::TZorvApi api = api::TZorvApi::Resolve(api::OpenModule(TestModulePath()));
  return api;
}

}  // namespace zorv::testing
