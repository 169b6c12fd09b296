#include "rapfuncs/rap_func_registration.h"

namespace zorv::rapfuncs {

void RegisterRapFunctions() {}
void UnregisterRapFunctions() {}

}  // namespace zorv::rapfuncs
