// SPDX-License-Identifier: Apache-2.0
// TZorvApi: the module's exports resolved from a dlopen handle, for hosts. Header-only: a host
// needs nothing of the module's code to use it.
//
//   void* handle = zorv::api::OpenModule("libZorvMgr.so");
//   zorv::api::TZorvApi api = zorv::api::TZorvApi::Resolve(handle);
//   api.Init();
//   api.Setup(0, "sqlite:reports.db", "", "");
//   api.PreviewReport("Invoice", 1, "CustNo = 7");
//   api.End();
#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "core/exception.h"
#include "zorv/zorv_mgr.h"

namespace zorv::api {

// The module a host loads: the path in the ZORV_MODULE environment variable when it is set,
// else fallback.
inline std::string ModulePath(const std::string& fallback) {
  const char* env = std::getenv("ZORV_MODULE");
  return env != nullptr && *env != '\0' ? std::string(env) : fallback;
}

// dlopen(path) for a host: the handle, or Exception naming the path and the loader's reason.
inline void* OpenModule(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw Exception("Cannot load the module " + path + ": " + (why ? why : "unknown reason"));
  }
  return handle;
}

// The module's exports as typed function pointers, one per export, named as the export
// without its prefix (PreviewReport is _Zorv_PreviewReport); each export's contract is in
// zorv/zorv_mgr.h. Default-constructed, every pointer is null; Resolve sets them all. The
// addresses stay valid until the host calls dlclose on the handle. A plain aggregate: copy it
// freely.
struct TZorvApi {
  // ZorvUser_PrintDBGrid_A, ZorvUser_Std_AfterLoad and ZorvUser_Std_Load: a host's grid printed
  // as a generated table, and a stored report opened in the designer with a load hook.
  PrintDBGridFn PrintDBGrid_A = nullptr;
  StdAfterLoadFn Std_AfterLoad = nullptr;
  StdLoadFn Std_Load = nullptr;
  // ZorvCreateDBText and ZorvCreateLabel: new report components of the module's classes.
  CreateDBTextFn CreateDBText = nullptr;
  CreateLabelFn CreateLabel = nullptr;
  // IsClassInDLL and GetClassInDLL: the module's registry of classes, asked by name.
  IsClassInDLLFn IsClassInDLL = nullptr;
  GetClassInDLLFn GetClassInDLL = nullptr;
  // The report commands (_Zorv_DirectPrintReport to _Zorv_PreviewReport): a stored report by
  // name and folder id, with the host's condition for the manager object's LastAndSql; the
  // explorer takes none. Each returns 0 and handles failures by its own rule, which may
  // rebuild the manager object.
  ReportCommandFn DirectPrintReport = nullptr;
  ReportCommandFn PrintReport = nullptr;
  ReportCommandFn LayoutReport = nullptr;
  ReportCommandFn DesignReport = nullptr;
  ExploreReportFn ExploreReport = nullptr;
  ReportCommandFn PreviewReport = nullptr;
  // _Zorv_GetPrintMode and _Zorv_SetEvent_PrintEnd: the report's device after a command, and
  // the host's handler called when printing ends.
  GetPrintModeFn GetPrintMode = nullptr;
  SetEventPrintEndFn SetEvent_PrintEnd = nullptr;
  // _Zorv_Setup, _Zorv_GetReport, _Zorv_End and _Zorv_Init: the manager object's life and its
  // settings. Init first and End before dlclose; see zorv/zorv_mgr.h for the calling order.
  SetupFn Setup = nullptr;
  GetReportFn GetReport = nullptr;
  EndFn End = nullptr;
  InitFn Init = nullptr;

  // Every export, or Exception naming the first one the module lacks (a null handle lacks
  // them all).
  static TZorvApi Resolve(void* handle) {
    TZorvApi api;
    Bind(handle, api.PrintDBGrid_A, "ZorvUser_PrintDBGrid_A");
    Bind(handle, api.Std_AfterLoad, "ZorvUser_Std_AfterLoad");
    Bind(handle, api.Std_Load, "ZorvUser_Std_Load");
    Bind(handle, api.CreateDBText, "ZorvCreateDBText");
    Bind(handle, api.CreateLabel, "ZorvCreateLabel");
    Bind(handle, api.IsClassInDLL, "IsClassInDLL");
    Bind(handle, api.GetClassInDLL, "GetClassInDLL");
    Bind(handle, api.DirectPrintReport, "_Zorv_DirectPrintReport");
    Bind(handle, api.PrintReport, "_Zorv_PrintReport");
    Bind(handle, api.LayoutReport, "_Zorv_LayoutReport");
    Bind(handle, api.DesignReport, "_Zorv_DesignReport");
    Bind(handle, api.ExploreReport, "_Zorv_ExploreReport");
    Bind(handle, api.PreviewReport, "_Zorv_PreviewReport");
    Bind(handle, api.GetPrintMode, "_Zorv_GetPrintMode");
    Bind(handle, api.SetEvent_PrintEnd, "_Zorv_SetEvent_PrintEnd");
    Bind(handle, api.Setup, "_Zorv_Setup");
    Bind(handle, api.GetReport, "_Zorv_GetReport");
    Bind(handle, api.End, "_Zorv_End");
    Bind(handle, api.Init, "_Zorv_Init");
    return api;
  }

 private:
  template <class Fn>
  static void Bind(void* handle, Fn& slot, const char* name) {
    void* address = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (address == nullptr) {
      throw Exception(std::string("The report module does not export ") + name);
    }
    slot = reinterpret_cast<Fn>(address);
  }
};

}  // namespace zorv::api
