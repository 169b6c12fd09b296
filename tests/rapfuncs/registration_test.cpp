// SPDX-License-Identifier: Apache-2.0

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "rapfuncs/rap_func_registration.h"
#include "rapfuncs/rap_functions.h"
#include "script/function_registry.h"
#include "script/script_program.h"

namespace zorv::rapfuncs {
namespace {

// Stands for a function of that name the language already knows.
class TBuiltinTrim : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  // The same signature as the replacement Trim, so registering under the name "Trim" puts this
  // class in that slot.
  static std::string_view Signature() { return "function Trim(const S: string): string;"; }
  // Writes "builtin" into the result slot so a script call shows which Trim ran.
  void Execute(TraParamList& params) override { params.SetParamValue(1, "builtin"); }
};
ZORV_IMPLEMENT_CLASS(TBuiltinTrim, TraStringFunction, &CreateObjectOf<TBuiltinTrim>, &NoProperties)

const char* const kNames[] = {"BigAmount", "BigAmountZeroZip", "BigAmountNoWord",
                              "Trim",      "rfRound",          "BigNumber"};

// The registered names among the six, in registration order.
std::vector<std::string> RegisteredSix() {
  // Keeps the registry's order and drops every name that matches none of the six, ignoring letter
  // case.
  std::vector<std::string> names = FunctionRegistry().Names();
  std::erase_if(names, [](const std::string& n) {
    return std::none_of(std::begin(kNames), std::end(kNames),
                        [&n](const char* k) { return SameText(k, n); });
  });
  return names;
}

TEST(RapRegistrationTest, RegistersTheSixInOrderAndReplacesAKnownName) {
  // A name outside the six, used later to check that unregistering leaves it in place.
  RegisterFunction("Trim", FunctionClassOf<TBuiltinTrim>());
  RegisterFunction("Other", FunctionClassOf<TBuiltinTrim>());
  EXPECT_EQ(EvaluateExpression("Trim(' a ')").String, "builtin");

  RegisterRapFunctions();
  // Registration replaced the earlier Trim class in the existing slot instead of adding a second
  // entry.
  EXPECT_EQ(FindFunction("Trim"), &FunctionClassOf<TmyTrimFunction>());
  EXPECT_EQ(EvaluateExpression("Trim(' a ')").String, "a");
  // Trim kept the place the language gave it; the others follow in registration order.
  EXPECT_EQ(RegisteredSix(), (std::vector<std::string>{"Trim", "BigAmount", "BigAmountZeroZip",
                                                       "BigAmountNoWord", "rfRound", "BigNumber"}));

  // Any letter case reaches the same function, from the registry and from a script.
  EXPECT_EQ(FindFunction("BIGAMOUNT"), &FunctionClassOf<TmyBigAmountFunction>());
  EXPECT_EQ(FindFunction("rfround"), &FunctionClassOf<TrfRoundFunction>());
  for (const char* text : {"bigamount(1)", "BIGAMOUNT(1)", "BigAmount(1)"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(GbkToUtf8(EvaluateExpression(text).String), "壹元整");
  }

  // Unregistering skips a name that is already gone and leaves other functions alone.
  UnregisterFunction("BigAmountNoWord");
  // With BigAmountNoWord already removed, unregistering still goes through without throwing.
  EXPECT_NO_THROW(UnregisterRapFunctions());
  EXPECT_TRUE(RegisteredSix().empty());
  EXPECT_EQ(FindFunction("Other"), &FunctionClassOf<TBuiltinTrim>());
  // A second full unregister with nothing left is also accepted.
  EXPECT_NO_THROW(UnregisterRapFunctions());
  // Removed by hand, because UnregisterRapFunctions leaves it alone.
  UnregisterFunction("Other");

  RegisterRapFunctions();
  // With no earlier Trim, the six appear in their own registration order, Trim fourth.
  EXPECT_EQ(RegisteredSix(), std::vector<std::string>(std::begin(kNames), std::end(kNames)));
  UnregisterRapFunctions();
}

// Checks each class's name, parent class, category and signature, and that the signature compiles
// into the expected call text. rfRound alone sits under the math parent.
TEST(RapRegistrationTest, ClassesAnswerTheirClassLevelOperations) {
  struct Case {
    const TraFunctionClass& cls;
    const char* class_name;
    const TClassInfo& parent;
    const char* category;
    const char* signature;
    const char* call_text;
  };
  const Case cases[] = {
      {FunctionClassOf<TmyBigAmountFunction>(), "TmyBigAmountFunction",
       TraStringFunction::StaticClass(), "String",
       "function BigAmount(const fAmount: extended): string;", "BigAmount(fAmount);"},
      {FunctionClassOf<TmyBigAmountFunctionZeroZip>(), "TmyBigAmountFunctionZeroZip",
       TraStringFunction::StaticClass(), "String",
       "function BigAmountZeroZip(const fAmount: extended): string;", "BigAmountZeroZip(fAmount);"},
      {FunctionClassOf<TmyBigAmountFunctionNoWord>(), "TmyBigAmountFunctionNoWord",
       TraStringFunction::StaticClass(), "String",
       "function BigAmountNoWord(const fAmount: extended; iNum, iDec, iSpace: Integer): string;",
       "BigAmountNoWord(fAmount, iNum, iDec, iSpace);"},
      {FunctionClassOf<TmyTrimFunction>(), "TmyTrimFunction", TraStringFunction::StaticClass(),
       "String", "function Trim(const S: string): string;", "Trim(S);"},
      {FunctionClassOf<TrfRoundFunction>(), "TrfRoundFunction", TraMathFunction::StaticClass(),
       "Math", "function rfRound(const f:extended; const iDec:integer): extended;",
       "rfRound(f, iDec);"},
      {FunctionClassOf<TmyBigNumToChinese>(), "TmyBigNumToChinese",
       TraStringFunction::StaticClass(), "String",
       "function BigNumber(const fNumber: Extended): string;", "BigNumber(fNumber);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    EXPECT_STREQ(c.cls.ClassName(), c.class_name);
    EXPECT_EQ(c.cls.ClassInfo().Parent, &c.parent);
    EXPECT_EQ(c.cls.Category(), c.category);
    EXPECT_EQ(c.cls.Signature(), c.signature);
    EXPECT_TRUE(c.cls.IsFunction());
    EXPECT_TRUE(c.cls.HasParams());
    // The call text is built from the compiled signature, listing the parameter names in
    // declaration order.
    EXPECT_EQ(CompileDeclaration(c.cls.Signature()).CallText(), c.call_text);
    auto fn = c.cls.Create();
    // An instance from Create reports the same class name as its class.
    EXPECT_EQ(fn->ClassName(), c.class_name);
  }
}

}  // namespace
}  // namespace zorv::rapfuncs
