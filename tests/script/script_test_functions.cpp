// SPDX-License-Identifier: Apache-2.0

#include "script_test_functions.h"

#include "core/exception.h"

namespace zorv::testing {

// Implements the script tests' system functions and registers them. Upper, Scale and Twice read
// their arguments from the parameter list by position and write their result at the position after
// the last argument. Bump and Broken ignore the list, and RegisterTestFunctions leaves Broken out.
ZORV_IMPLEMENT_CLASS(TUpperFunction, TraStringFunction, &CreateObjectOf<TUpperFunction>,
                     &NoProperties)
ZORV_IMPLEMENT_CLASS(TScaleFunction, TraMathFunction, &CreateObjectOf<TScaleFunction>,
                     &NoProperties)
ZORV_IMPLEMENT_CLASS(TTwiceFunction, TraMathFunction, &CreateObjectOf<TTwiceFunction>,
                     &NoProperties)
ZORV_IMPLEMENT_CLASS(TBumpProcedure, TraSystemFunction, &CreateObjectOf<TBumpProcedure>,
                     &NoProperties)
ZORV_IMPLEMENT_CLASS(TBrokenFunction, TraStringFunction, &CreateObjectOf<TBrokenFunction>,
                     &NoProperties)

void TUpperFunction::Execute(TraParamList& params) {
  std::string s;
  params.GetParamValue(0, s);
  params.SetParamValue(1, UpperCase(s));
}

void TScaleFunction::Execute(TraParamList& params) {
  long double x;
  std::int32_t n;
  params.GetParamValue(0, x);
  params.GetParamValue(1, n);
  // The result goes at index 2, after x at 0 and n at 1.
  params.SetParamValue(2, x * n);
}

void TTwiceFunction::Execute(TraParamList& params) {
  std::int32_t n;
  params.GetParamValue(0, n);
  // A negative n throws before any result is written, e.g. Twice(-3) raises "Twice refuses -3".
  if (n < 0) throw Exception(Format("Twice refuses %d", n));
  params.SetParamValue(1, 2 * n);
}

// BumpCount is static, so calls from every instance add to one count that nothing here resets.
void TBumpProcedure::Execute(TraParamList& /*params*/) { ++BumpCount; }

void TBrokenFunction::Execute(TraParamList& /*params*/) {}

// Broken stays unregistered because its signature does not compile.
void RegisterTestFunctions(TraFunctionRegistry& registry) {
  registry.Register("Upper", FunctionClassOf<TUpperFunction>());
  registry.Register("Scale", FunctionClassOf<TScaleFunction>());
  registry.Register("Twice", FunctionClassOf<TTwiceFunction>());
  registry.Register("Bump", FunctionClassOf<TBumpProcedure>());
}

}  // namespace zorv::testing
