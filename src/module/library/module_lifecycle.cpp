// SPDX-License-Identifier: Apache-2.0
// Load and unload of the module.
//
// The platform (libzorvplatform.so) is a dependency, so the dynamic loader has initialised it
// before this constructor runs; registering the report-language functions is the last step of
// loading. Unloading unregisters them first, before the platform finalises. No manager object
// is created at load, and none is freed at unload: that is the host's task.
#include "rapfuncs/rap_func_registration.h"

namespace {

__attribute__((constructor)) void ModuleLoad() { zorv::rapfuncs::RegisterRapFunctions(); }

__attribute__((destructor)) void ModuleUnload() { zorv::rapfuncs::UnregisterRapFunctions(); }

}  // namespace
