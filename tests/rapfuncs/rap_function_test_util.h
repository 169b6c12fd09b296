// SPDX-License-Identifier: Apache-2.0
// Calls the report-language functions the way the script run time does: look the name up in
// the registry, create the function object, fill the parameter list, execute, read the result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/gbk.h"
#include "rapfuncs/rap_func_registration.h"
#include "script/function_registry.h"
#include "script/param_list.h"

namespace zorv::testing {

// Registers the six functions for the suite and unregisters them after.
class RapFunctionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rapfuncs::RegisterRapFunctions(); }
  static void TearDownTestSuite() { rapfuncs::UnregisterRapFunctions(); }
};

// A parameter list of the named function, ready to fill.
inline TraParamList ParamsOf(std::string_view name) {
  return TraParamList(*FunctionRegistry().Bind(name).Declaration);
}

// Executes the named function on params. The result slot is first set to a marker, so a
// caller can see that a failing call left it alone.
inline void Execute(std::string_view name, TraParamList& params) {
  const TraBoundFunction bound = FunctionRegistry().Bind(name);
  const int result = bound.Declaration->ResultIndex();
  if (params.SlotType(result) == TScriptType::String) params.SetParamValue(result, "unwritten");
  bound.Class->Create()->Execute(params);
}

// Name(amount) of a one-parameter text function; the GBK result.
inline std::string CallText(std::string_view name, long double value) {
  TraParamList params = ParamsOf(name);
  params.SetParamValue(0, value);
  Execute(name, params);
  return params.StringValue(1);
}

inline std::string BigAmountNoWord(long double amount, std::int32_t num, std::int32_t dec,
                                   std::int32_t space) {
  TraParamList params = ParamsOf("BigAmountNoWord");
  params.SetParamValue(0, amount);
  params.SetParamValue(1, num);
  params.SetParamValue(2, dec);
  params.SetParamValue(3, space);
  Execute("BigAmountNoWord", params);
  return params.StringValue(4);
}

inline long double RfRound(long double f, std::int32_t decimals) {
  TraParamList params = ParamsOf("rfRound");
  params.SetParamValue(0, f);
  params.SetParamValue(1, decimals);
  Execute("rfRound", params);
  long double result;
  params.GetParamValue(2, result);
  return result;
}

inline std::string TrimText(std::string_view s) {
  TraParamList params = ParamsOf("Trim");
  params.SetParamValue(0, s);
  Execute("Trim", params);
  return params.StringValue(1);
}

// The message of what fn raises, or "" when it raises nothing.
template <class F>
std::string ErrorOf(F fn) {
  try {
    fn();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

}  // namespace zorv::testing
