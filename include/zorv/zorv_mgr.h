// SPDX-License-Identifier: Apache-2.0
// The interface of libZorvMgr.so: its exports, in the order of their ordinals, and the types of
// their addresses for hosts that load the module with dlopen (see zorv/module_api.h).
//
// Host and module share the platform runtime (libzorvplatform.so) and its heap, so objects
// cross as they are. Strings passed in are NUL-terminated platform text (GBK); a null pointer
// reads as empty. The module copies every string it is given before it does any work.
//
// Calling order: _Zorv_Init, _Zorv_Setup, optionally _Zorv_SetEvent_PrintEnd, any number of
// commands, _Zorv_End before unloading. Exports that need the manager object do nothing (and
// return 0) while there is none. All exports belong on the host's one UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/method.h"
#include "core/object.h"
#include "zorv/class_node.h"
#include "zorv/export.h"
#include "zorv/grid_print_request.h"

namespace zorv {
class TComponent;
class TppLabel;
class TppDBText;
}  // namespace zorv

// 1. Prints the request's grid as a generated tabular report in the preview, inside a
//    transaction that is always rolled back. Failures (a bad column entry, a grid without
//    width, the database) pass out as zorv::Exception after the rollback.
ZORV_EXPORT void ZorvUser_PrintDBGrid_A(zorv::TGridPrintRequest* Request);
// 2. Lays the columns of Grid (a zorv::TCustomDBGrid*) into the report that has just loaded, as
//    data-bound texts, once per ZorvUser_Std_Load. Shaped as a notify event whose data half is
//    the grid, so {ZorvUser_Std_AfterLoad, grid} is a ready-made OnLoaded handler.
ZORV_EXPORT void ZorvUser_Std_AfterLoad(void* Grid, zorv::TObject* Sender);
// 3. Opens a stored report in the designer with OnLoaded as the after-load hook; with SaveBack
//    it saves the layout back to the store and commits (a failure rolls back and is shown).
ZORV_EXPORT void ZorvUser_Std_Load(const char* ReportName, int32_t FolderId, bool SaveBack,
                                   zorv::TNotifyEvent OnLoaded);
// 4, 5. New report components of the module's classes, owned by AOwner (null: the caller).
ZORV_EXPORT zorv::TppDBText* ZorvCreateDBText(zorv::TComponent* AOwner);
ZORV_EXPORT zorv::TppLabel* ZorvCreateLabel(zorv::TComponent* AOwner);
// 6. Whether the chain from First holds a class named as the module's class for AClassName.
ZORV_EXPORT bool IsClassInDLL(const zorv::TClassNode* First, const char* AClassName);
// 7. The module's class registered under AClassName (or an alias of it, any case), or null.
ZORV_EXPORT zorv::TClass GetClassInDLL(const char* AClassName);
// 8-13. The report commands. The result is 0; hosts must not depend on it.
ZORV_EXPORT int32_t _Zorv_DirectPrintReport(const char* ReportName, int32_t FolderId,
                                            const char* AndSql);
ZORV_EXPORT int32_t _Zorv_PrintReport(const char* ReportName, int32_t FolderId, const char* AndSql);
ZORV_EXPORT int32_t _Zorv_LayoutReport(const char* ReportName, int32_t FolderId,
                                       const char* AndSql);
ZORV_EXPORT int32_t _Zorv_DesignReport(const char* ReportName, int32_t FolderId,
                                       const char* AndSql);
ZORV_EXPORT int32_t _Zorv_ExploreReport();
ZORV_EXPORT int32_t _Zorv_PreviewReport(const char* ReportName, int32_t FolderId,
                                        const char* AndSql);
// 14. Mode := the report's DeviceType ("Screen" until a command sets another).
ZORV_EXPORT void _Zorv_GetPrintMode(std::string& Mode);
// 15. The print-end handler the commands install as the report's AfterPrint; null code clears.
ZORV_EXPORT void _Zorv_SetEvent_PrintEnd(zorv::TNotifyEvent OnPrintEnd);
// 16. Names the report store's database and its login; connects to nothing. Number is unused.
ZORV_EXPORT void _Zorv_Setup(int32_t Number, const char* DatabaseName, const char* UserName,
                             const char* Password);
// 17. The manager object (a TComponent whose published properties the host reaches by name,
//     see zorv/manager_properties.h), or null. Invalid after _Zorv_End and after a command
//     that rebuilt it.
ZORV_EXPORT zorv::TComponent* _Zorv_GetReport();
// 18, 19. Free and create the one manager object; each is a no-op when there is nothing to do.
ZORV_EXPORT void _Zorv_End();
ZORV_EXPORT void _Zorv_Init();

namespace zorv::api {

// The exports' names in ordinal order (ordinal = index + 1).
inline constexpr const char* kExportNames[] = {"ZorvUser_PrintDBGrid_A",
                                               "ZorvUser_Std_AfterLoad",
                                               "ZorvUser_Std_Load",
                                               "ZorvCreateDBText",
                                               "ZorvCreateLabel",
                                               "IsClassInDLL",
                                               "GetClassInDLL",
                                               "_Zorv_DirectPrintReport",
                                               "_Zorv_PrintReport",
                                               "_Zorv_LayoutReport",
                                               "_Zorv_DesignReport",
                                               "_Zorv_ExploreReport",
                                               "_Zorv_PreviewReport",
                                               "_Zorv_GetPrintMode",
                                               "_Zorv_SetEvent_PrintEnd",
                                               "_Zorv_Setup",
                                               "_Zorv_GetReport",
                                               "_Zorv_End",
                                               "_Zorv_Init"};
// How many exports there are: one name in kExportNames for each.
inline constexpr int kExportCount = 19;
static_assert(sizeof(kExportNames) / sizeof(kExportNames[0]) == kExportCount);

// The exports' types, for dlsym.
using PrintDBGridFn = decltype(&ZorvUser_PrintDBGrid_A);
using StdAfterLoadFn = decltype(&ZorvUser_Std_AfterLoad);
using StdLoadFn = decltype(&ZorvUser_Std_Load);
using CreateDBTextFn = decltype(&ZorvCreateDBText);
using CreateLabelFn = decltype(&ZorvCreateLabel);
using IsClassInDLLFn = decltype(&IsClassInDLL);
using GetClassInDLLFn = decltype(&GetClassInDLL);
// The type of the five commands that take a report: preview, print, direct print, design and
// layout.
using ReportCommandFn = decltype(&_Zorv_PreviewReport);
// The other exports' types, for dlsym.
using ExploreReportFn = decltype(&_Zorv_ExploreReport);
using GetPrintModeFn = decltype(&_Zorv_GetPrintMode);
using SetEventPrintEndFn = decltype(&_Zorv_SetEvent_PrintEnd);
using SetupFn = decltype(&_Zorv_Setup);
using GetReportFn = decltype(&_Zorv_GetReport);
using EndFn = decltype(&_Zorv_End);
using InitFn = decltype(&_Zorv_Init);

}  // namespace zorv::api
