// SPDX-License-Identifier: Apache-2.0
// The process's one manager object.
#include "library/manager_object.h"

namespace zorv::library {

namespace {
manager::TZorvUser* g_manager = nullptr;
}  // namespace

manager::TZorvUser* ManagerObject() { return g_manager; }

void CreateManagerObject() {
  if (g_manager == nullptr) g_manager = new manager::TZorvUser(nullptr);
}

void FreeManagerObject() {
  if (g_manager == nullptr) return;
  // Empty the reference first: what the destructor runs (a free notification a host's
  // component asked of a component, a window freed with the report) must find no manager
  // object, not a half-freed one, and an _Zorv_End it calls must not free it twice.
  manager::TZorvUser* manager = g_manager;
  g_manager = nullptr;
  delete manager;
}

void RebuildManagerObject() {
  FreeManagerObject();
  CreateManagerObject();
}

}  // namespace zorv::library
