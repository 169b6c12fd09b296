// PLACEHOLDERS, to be deleted: the grid and class-lookup exports do nothing here until their
// real definitions land in this folder (whoever adds them deletes this file), so that hosts
// and tests can resolve the whole interface meanwhile.
#include "zorv/zorv_mgr.h"

ZORV_EXPORT void ZorvUser_PrintDBGrid_A(zorv::TGridPrintRequest*) {}
ZORV_EXPORT void ZorvUser_Std_AfterLoad(void*, zorv::TObject*) {}
ZORV_EXPORT void ZorvUser_Std_Load(const char*, int32_t, bool, zorv::TNotifyEvent) {}
ZORV_EXPORT zorv::TppDBText* ZorvCreateDBText(zorv::TComponent*) { return nullptr; }
ZORV_EXPORT zorv::TppLabel* ZorvCreateLabel(zorv::TComponent*) { return nullptr; }
ZORV_EXPORT bool IsClassInDLL(const zorv::TClassNode*, const char*) { return false; }
ZORV_EXPORT zorv::TClass GetClassInDLL(const char*) { return nullptr; }
