// SPDX-License-Identifier: Apache-2.0

#include "rapfuncs/rap_func_registration.h"

#include "rapfuncs/rap_functions.h"
#include "script/function_registry.h"

namespace zorv::rapfuncs {

void RegisterRapFunctions() {
  RegisterFunction("BigAmount", FunctionClassOf<TmyBigAmountFunction>());
  RegisterFunction("BigAmountZeroZip", FunctionClassOf<TmyBigAmountFunctionZeroZip>());
  RegisterFunction("BigAmountNoWord", FunctionClassOf<TmyBigAmountFunctionNoWord>());
  RegisterFunction("Trim", FunctionClassOf<TmyTrimFunction>());
  RegisterFunction("rfRound", FunctionClassOf<TrfRoundFunction>());
  RegisterFunction("BigNumber", FunctionClassOf<TmyBigNumToChinese>());
}

// Same order as registration. The digit and unit tables are compile-time constants, so there
// is nothing to release after.
void UnregisterRapFunctions() {
  UnregisterFunction("BigAmount");
  UnregisterFunction("BigAmountZeroZip");
  UnregisterFunction("BigAmountNoWord");
  UnregisterFunction("Trim");
  UnregisterFunction("rfRound");
  UnregisterFunction("BigNumber");
}

}  // namespace zorv::rapfuncs
