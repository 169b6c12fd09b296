// SPDX-License-Identifier: Apache-2.0
// System functions for the script layer's tests.
#pragma once

#include <string_view>

#include "script/function_registry.h"
#include "script/system_function.h"

namespace zorv::testing {

// function Upper(const S: String): String; -- ASCII letters to capitals.
class TUpperFunction : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() { return "function Upper(const S: String): String;"; }
  void Execute(TraParamList& params) override;
};

// function Scale(x: Extended; n: Integer): Extended; -- x * n.
class TScaleFunction : public TraMathFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() {
    return "function Scale(x: Extended; n: Integer): Extended;";
  }
  void Execute(TraParamList& params) override;
};

// function Twice(n: Integer): Integer; -- raises when n is negative.
class TTwiceFunction : public TraMathFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() { return "function Twice(n: Integer): Integer;"; }
  void Execute(TraParamList& params) override;
};

// procedure Bump; -- counts its calls in BumpCount.
class TBumpProcedure : public TraSystemFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Category() { return "Misc"; }
  static std::string_view Signature() { return "procedure Bump;"; }
  static bool IsFunction() { return false; }
  static bool HasParams() { return false; }
  void Execute(TraParamList& params) override;
  static inline int BumpCount = 0;
};

// A signature that does not compile.
class TBrokenFunction : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() { return "function Broken(: string;"; }
  void Execute(TraParamList& params) override;
};

// Registers Upper, Scale, Twice and Bump.
void RegisterTestFunctions(TraFunctionRegistry& registry);

}  // namespace zorv::testing
