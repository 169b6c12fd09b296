// SPDX-License-Identifier: Apache-2.0
// The exports that make, free, hand out and configure the manager object.
#include <cstdint>
#include <string>

#include "library/manager_object.h"
#include "report/report.h"
#include "zorv/zorv_mgr.h"

using zorv::library::ManagerObject;

namespace {
std::string Text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }
}  // namespace

ZORV_EXPORT void _Zorv_Init() { zorv::library::CreateManagerObject(); }

ZORV_EXPORT void _Zorv_End() { zorv::library::FreeManagerObject(); }

ZORV_EXPORT zorv::TComponent* _Zorv_GetReport() { return ManagerObject(); }

ZORV_EXPORT void _Zorv_Setup(int32_t /*Number*/, const char* DatabaseName, const char* UserName,
                             const char* Password) {
  zorv::manager::TZorvUser* manager = ManagerObject();
  if (manager == nullptr) return;
  // In this order: a failing database name leaves the login as it was.
  manager->SetDatabaseName(Text(DatabaseName));
  manager->SetUserName(Text(UserName));
  manager->SetPassword(Text(Password));
}

ZORV_EXPORT void _Zorv_SetEvent_PrintEnd(zorv::TNotifyEvent OnPrintEnd) {
  zorv::manager::TZorvUser* manager = ManagerObject();
  if (manager != nullptr) manager->SetOnPrintEnd(OnPrintEnd);
}

ZORV_EXPORT void _Zorv_GetPrintMode(std::string& Mode) {
  zorv::manager::TZorvUser* manager = ManagerObject();
  if (manager != nullptr) Mode = manager->ReportObj()->DeviceType();
}
