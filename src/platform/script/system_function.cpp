// SPDX-License-Identifier: Apache-2.0

#include "script/system_function.h"

#include "core/message_catalog.h"
#include "script/script_error.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TraSystemFunction, TPersistent, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TraStringFunction, TraSystemFunction, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TraMathFunction, TraSystemFunction, nullptr, &NoProperties)

std::unique_ptr<TraSystemFunction> TraFunctionClass::Create() const {
  // A class without a factory is abstract and cannot be instantiated, so it is refused before
  // anything is allocated.
  if (info_.Create == nullptr) {
    throw EScriptError(
        Format(N_("The function class %s is abstract and cannot be created"), info_.Name));
  }
  // The object is held as a TObject, so it is freed if the cast below finds it is not a system
  // function.
  std::unique_ptr<TObject> obj(info_.Create(nullptr));
  auto* fn = ObjectAs<TraSystemFunction>(obj.get());
  if (fn == nullptr) {
    throw EScriptError(Format(N_("The class %s is not a system function"), info_.Name));
  }
  // Ownership passes to the returned pointer only after the cast succeeds, so the object is never
  // freed twice.
  obj.release();
  return std::unique_ptr<TraSystemFunction>(fn);
}

}  // namespace zorv
