// SPDX-License-Identifier: Apache-2.0
// The module as a host sees it: loaded with dlopen, its functions registered while it is loaded,
// and the zorv command-line host evaluating expressions through it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "script/function_registry.h"
#include "support/module_support.h"
#include "support/zorv_process.h"

namespace zorv {
namespace {

// The six function names the module registers; each is checked before the load, while loaded and
// after the close.
const char* const kNames[] = {"BigAmount", "BigAmountZeroZip", "BigAmountNoWord",
                              "Trim",      "rfRound",          "BigNumber"};

using testing::TestModulePath;

TEST(ModuleLoadTest, RegistersTheFunctionsWhileLoaded) {
  // None of the names may be registered before the load, or the later checks could not tell the
  // module's registrations from earlier ones.
  for (const char* name : kNames) ASSERT_EQ(FindFunction(name), nullptr) << name;

  // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here and dlerror says
  // why, instead of failing at a later call.
  void* module = dlopen(TestModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const TraFunctionClass* cls = FindFunction(name);
    ASSERT_NE(cls, nullptr);
    // The name compiled from each class's signature must equal the name it was found under, so
    // lookup and declaration agree.
    EXPECT_EQ(CompileDeclaration(cls->Signature()).Name, name);
  }
  EXPECT_STREQ(FindFunction("rfRound")->ClassName(), "TrfRoundFunction");
  EXPECT_EQ(FindFunction("rfRound")->Category(), "Math");

  // Closing the module must drop every registration; a lookup that still succeeded would return a
  // class whose code is unloaded.
  ASSERT_EQ(dlclose(module), 0);
  for (const char* name : kNames) EXPECT_EQ(FindFunction(name), nullptr) << name;

  // Loading again registers them again.
  module = dlopen(TestModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  // A second load must register the functions again, so registration happens on each load and not
  // only on the first.
  EXPECT_NE(FindFunction("BigNumber"), nullptr);
  ASSERT_EQ(dlclose(module), 0);
  EXPECT_EQ(FindFunction("BigNumber"), nullptr);
}

using testing::RunZorv;
using testing::TZorvRun;

TEST(ZorvEvalTest, EvaluatesEachLineOfStandardInput) {
  // Each input line is evaluated on its own: a lowercase name still resolves, a line ending in
  // "\r\n" evaluates like one ending in "\n", and the empty line is not skipped but reported as an
  // error at position 1.
  const TZorvRun run = RunZorv({"eval"},
                               "BigAmountZeroZip(100000)\n"
                               "bigamount(1234.56)\n"
                               "BigNumber(-3.05)\n"
                               "BigAmountNoWord(8.75, 1, 1, 2)\n"
                               "rfRound(2.5, 0)\n"
                               "Trim('  零元  ')\r\n"
                               "1 + 2\n"
                               "0.1 + 0.2\n"
                               "BigAmount(1E15)\n"
                               "BigAmount(1234567890123)\n"
                               "Nothing(1)\n"
                               "1 +\n"
                               "\n"
                               "'\xff'\n"
                               "2 > 1\n");
  EXPECT_EQ(run.Code, 1);  // every line is evaluated; the status says some failed
  // One output line per input line, in order; a failing line prints its "error:" text in place and
  // the lines after it still run.
  EXPECT_EQ(run.Out,
            "壹拾万零元整\n"
            "壹仟贰佰叁拾肆元伍角陆分\n"
            "负叁点零伍\n"
            "  捌  柒  伍\n"
            "3\n"
            "零元\n"
            "3\n"
            "0.3\n"
            "error: BigAmount cannot write the amount 1E15: it takes at most 12 integer digits "
            "(below 1000000000000) and 2 decimal digits\n"
            "error: BigAmount cannot write the amount 1234567890123: it takes at most 12 "
            "integer digits (below 1000000000000) and 2 decimal digits\n"
            "error: Unknown function 'Nothing' at position 1\n"
            "error: Expression expected but end of text found at position 4\n"
            "error: Expression expected but end of text found at position 1\n"
            "error: Text is not valid UTF-8 at byte 1 (0xFF)\n"
            "True\n");
}

TEST(ZorvEvalTest, EvaluatesItsArgumentAndRefusesAWrongCommandLine) {
  // With an expression argument, that one expression is evaluated and its result printed.
  TZorvRun run = RunZorv({"eval", "BigNumber(1000010000)"});
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "壹拾亿零壹万\n");
  run = RunZorv({"eval", "rfRound(1, 99)"});
  EXPECT_EQ(run.Code, 1);  // the line is written, and the status says it failed
  EXPECT_EQ(run.Out, "error: rfRound cannot round to 99 decimals: at most 18 are possible\n");
  run = RunZorv({"eval"}, "1 + 1\n2 * 3\n");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "2\n6\n");
  // Two expression arguments, or no command at all, give status 2, which is kept apart from the
  // status 1 of a failed evaluation.
  run = RunZorv({"eval", "1", "2"});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(RunZorv({}).Code, 2);
}

}  // namespace
}  // namespace zorv
