// SPDX-License-Identifier: Apache-2.0
// The exported class lookup and factories: thin wrappers of the module's own functions, which
// need no manager object and so work before _Zorv_Init as well.
#include "gridreport/class_lookup.h"
#include "zorv/zorv_mgr.h"

namespace {
std::string_view NameOrEmpty(const char* name) {
  return name != nullptr ? std::string_view(name) : std::string_view();
}
}  // namespace

ZORV_EXPORT zorv::TppDBText* ZorvCreateDBText(zorv::TComponent* AOwner) {
  return zorv::gridreport::ZorvCreateDBText(AOwner);
}

ZORV_EXPORT zorv::TppLabel* ZorvCreateLabel(zorv::TComponent* AOwner) {
  return zorv::gridreport::ZorvCreateLabel(AOwner);
}

ZORV_EXPORT bool IsClassInDLL(const zorv::TClassNode* First, const char* AClassName) {
  return zorv::gridreport::IsClassInDLL(First, NameOrEmpty(AClassName));
}

ZORV_EXPORT zorv::TClass GetClassInDLL(const char* AClassName) {
  return zorv::gridreport::GetClassInDLL(NameOrEmpty(AClassName));
}
