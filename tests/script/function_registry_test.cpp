// SPDX-License-Identifier: Apache-2.0

#include "script/function_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exception.h"
#include "script/param_list.h"
#include "script/script_error.h"
#include "script_test_functions.h"

namespace zorv {
namespace {

using testing::TBrokenFunction;
using testing::TBumpProcedure;
using testing::TScaleFunction;
using testing::TUpperFunction;

// FunctionClassOf hands back a class reference that answers category, signature, kind and ancestry
// without creating an instance. Upper is expected to be a function with parameters. The procedure
// Bump is expected to be neither a function nor to have parameters.
TEST(FunctionClassTest, AnswersClassLevelOperationsWithoutAnInstance) {
  const TraFunctionClass& upper = FunctionClassOf<TUpperFunction>();
  EXPECT_STREQ(upper.ClassName(), "TUpperFunction");
  EXPECT_EQ(upper.Category(), "String");
  EXPECT_EQ(upper.Signature(), "function Upper(const S: String): String;");
  EXPECT_TRUE(upper.IsFunction());
  EXPECT_TRUE(upper.HasParams());
  // The "String" category goes with inheriting from TraStringFunction, as "Math" goes with
  // TraMathFunction below.
  EXPECT_TRUE(upper.ClassInfo().InheritsFrom(TraStringFunction::StaticClass()));
  EXPECT_EQ(TUpperFunction::Category(), "String");  // through the class itself

  const TraFunctionClass& scale = FunctionClassOf<TScaleFunction>();
  EXPECT_EQ(scale.Category(), "Math");
  EXPECT_TRUE(scale.ClassInfo().InheritsFrom(TraMathFunction::StaticClass()));

  const TraFunctionClass& bump = FunctionClassOf<TBumpProcedure>();
  EXPECT_EQ(bump.Category(), "Misc");
  EXPECT_FALSE(bump.IsFunction());
  EXPECT_FALSE(bump.HasParams());

  // The base class answers an empty signature.
  EXPECT_EQ(TraSystemFunction::Signature(), "");
  // The reference is the same object on every call for a class, so the registry tests below
  // compare addresses to tell which class a name maps to.
  EXPECT_EQ(&FunctionClassOf<TUpperFunction>(), &upper);  // one class reference per class
}

TEST(FunctionClassTest, CreatesInstancesThatExecute) {
  const TraFunctionClass& upper = FunctionClassOf<TUpperFunction>();
  // Create gives the caller sole ownership of a fresh instance.
  std::unique_ptr<TraSystemFunction> fn = upper.Create();
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn->ClassName(), "TUpperFunction");
  // The list is built from the compiled signature: slot 0 is S and slot 1 is the Result that
  // Execute fills.
  TraParamList params(CompileDeclaration(upper.Signature()));
  params.SetParamValue(0, "abc");
  fn->Execute(params);
  EXPECT_EQ(params.StringValue(1), "ABC");
}

// A binding found once is not handed out for another registry, nor after a change.
TEST(FunctionRegistryTest, BindsWhatEachRegistryHoldsNow) {
  // The second round builds new registries after the first ones are gone, so anything kept from
  // the first round must not be handed out again.
  for (int round = 0; round < 2; ++round) {
    TraFunctionRegistry a;
    TraFunctionRegistry b;
    a.Register("F", FunctionClassOf<TUpperFunction>());
    b.Register("F", FunctionClassOf<TScaleFunction>());
    // Two registries with the same history still report different generations.
    EXPECT_NE(a.Generation(), b.Generation());
    // Binding twice checks that a repeated lookup still gives each registry its own class.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(a.Bind("F").Class, &FunctionClassOf<TUpperFunction>());
      EXPECT_EQ(b.Bind("F").Class, &FunctionClassOf<TScaleFunction>());
    }
    // Re-registering "F" rebinds it. The declaration's name "Scale" comes from the new class's
    // signature, not from the registered name.
    a.Register("F", FunctionClassOf<TScaleFunction>());
    EXPECT_EQ(a.Bind("F").Declaration->Name, "Scale");
    a.Unregister("F");
    TraBoundFunction bound;
    // TryBind reports a missing name by returning false, where Bind throws.
    EXPECT_FALSE(a.TryBind("F", bound));
  }
}

TEST(FunctionRegistryTest, RegistersFindsWithoutCaseAndReplacesInPlace) {
  TraFunctionRegistry registry;
  const std::uint64_t g0 = registry.Generation();
  registry.Register("Upper", FunctionClassOf<TUpperFunction>());
  registry.Register("Scale", FunctionClassOf<TScaleFunction>());
  // Each registration raises the generation.
  EXPECT_GT(registry.Generation(), g0);
  // Lookup ignores case but needs the whole name: "Upp" and "Upper2" find nothing.
  for (const char* name : {"Upper", "UPPER", "upper", "uPpEr"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(registry.Find(name), &FunctionClassOf<TUpperFunction>());
  }
  EXPECT_EQ(registry.Find("Upp"), nullptr);
  EXPECT_EQ(registry.Find("Upper2"), nullptr);

  // A name already present gets the new class and keeps its place and spelling.
  const std::uint64_t g1 = registry.Generation();
  // Replacing under another spelling keeps the first spelling "Upper" and its place, so Names
  // stays in registration order and Count stays 2.
  registry.Register("UPPER", FunctionClassOf<TScaleFunction>());
  EXPECT_GT(registry.Generation(), g1);
  EXPECT_EQ(registry.Find("upper"), &FunctionClassOf<TScaleFunction>());
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Upper", "Scale"}));
  EXPECT_EQ(registry.Count(), 2);

  // A missing name is skipped without error and without a change.
  const std::uint64_t g2 = registry.Generation();
  // Removing an absent name neither throws nor raises the generation.
  EXPECT_NO_THROW(registry.Unregister("Nothing"));
  EXPECT_EQ(registry.Generation(), g2);
  // Removal ignores case too, and a second removal of the same name is a no-op.
  registry.Unregister("scale");
  EXPECT_EQ(registry.Find("Scale"), nullptr);
  EXPECT_NO_THROW(registry.Unregister("Scale"));
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Upper"}));

  // An empty name, a leading digit, a space, a dot and non-ASCII bytes are each refused with
  // EScriptError.
  for (const char* bad : {"", "1abc", "a b", "a.b", "\xC1\xE3"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(registry.Register(bad, FunctionClassOf<TUpperFunction>()), EScriptError);
  }
}

TEST(FunctionRegistryTest, BindsCompiledDeclarationsAndListsFunctions) {
  TraFunctionRegistry registry;
  testing::RegisterTestFunctions(registry);
  registry.Register("Broken", FunctionClassOf<TBrokenFunction>());

  // Bind compiles the class's signature on first use.
  const TraBoundFunction scale = registry.Bind("SCALE");
  EXPECT_EQ(scale.Class, &FunctionClassOf<TScaleFunction>());
  ASSERT_NE(scale.Declaration, nullptr);
  EXPECT_EQ(scale.Declaration->Name, "Scale");
  EXPECT_EQ(scale.Declaration->ParamCount(), 2);
  // Later binds return the very same declaration pointer.
  EXPECT_EQ(registry.Bind("scale").Declaration, scale.Declaration);  // compiled once

  try {
    registry.Bind("Missing");
    FAIL();
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.Message(), "Unknown function 'Missing'");
  }
  try {
    // The compiler's error is wrapped with the declaration text. Position 17 is the ':' right
    // after "function Broken(".
    registry.Bind("Broken");
    FAIL();
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot compile the declaration 'function Broken(: string;': parameter name "
              "expected but ':' found at position 17");
  }

  // Entries come in registration order, with Broken fifth. CallText lists the parameter names, is
  // the bare name plus ';' when there are none, and is empty when the declaration cannot compile.
  const std::vector<TraFunctionListing> list = registry.Listing();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].Name, "Upper");
  EXPECT_EQ(list[0].Category, "String");
  EXPECT_EQ(list[0].Signature, "function Upper(const S: String): String;");
  EXPECT_EQ(list[0].CallText, "Upper(S);");
  EXPECT_EQ(list[1].CallText, "Scale(x, n);");
  EXPECT_EQ(list[3].CallText, "Bump;");
  EXPECT_EQ(list[4].Name, "Broken");
  EXPECT_EQ(list[4].CallText, "");
}

TEST(FunctionRegistryTest, ProcessRegistryOperations) {
  // The process-wide registry is shared, so the test uses a distinctive name and removes it again.
  RegisterFunction("ZorvTestUpper", FunctionClassOf<TUpperFunction>());
  EXPECT_EQ(FindFunction("zorvtestupper"), &FunctionClassOf<TUpperFunction>());
  // FunctionRegistry returns the same object on every call.
  EXPECT_EQ(&FunctionRegistry(), &FunctionRegistry());
  UnregisterFunction("ZORVTESTUPPER");
  EXPECT_EQ(FindFunction("ZorvTestUpper"), nullptr);
  // A second removal of the same name is a no-op.
  UnregisterFunction("ZorvTestUpper");
}

TEST(ParamListTest, HoldsTypedSlotsReadAndWrittenByIndex) {
  // Four parameters plus Result give five slots, with Result last at index 4.
  TraParamList params(CompileDeclaration(
      "function F(const a: Extended; b: Integer; c: String; d: Boolean): String;"));
  ASSERT_EQ(params.Count(), 5);
  EXPECT_EQ(params.RoutineName(), "F");
  EXPECT_EQ(params.SlotName(4), "Result");
  EXPECT_EQ(params.SlotType(1), TScriptType::Integer);

  params.SetParamValue(0, 1234.56L);
  params.SetParamValue(1, -7);
  params.SetParamValue(2, "\xC1\xE3 text");
  params.SetParamValue(3, true);
  long double a;
  std::int32_t b;
  std::string c;
  bool d;
  params.GetParamValue(0, a);
  params.GetParamValue(1, b);
  params.GetParamValue(2, c);
  params.GetParamValue(3, d);
  // Reading back 1234.56L exactly shows the slot holds the full extended value.
  EXPECT_EQ(a, 1234.56L);  // all 64 mantissa bits kept
  EXPECT_EQ(b, -7);
  EXPECT_EQ(c, "\xC1\xE3 text");
  EXPECT_TRUE(d);

  // A double widens to the same long double a cast gives.
  params.SetParamValue(0, 0.1);  // a double widens exactly
  params.GetParamValue(0, a);
  EXPECT_EQ(a, static_cast<long double>(0.1));

  // AssignArgument converts an Integer into an Extended slot. SetParamValue refuses an Extended
  // for an Integer slot.
  params.AssignArgument(0, TScriptValue::OfInteger(3));  // Integer into Extended
  params.GetParamValue(0, a);
  EXPECT_EQ(a, 3.0L);
  params.ClearSlot(2);
  EXPECT_EQ(params.StringValue(2), "");

  // An out-of-range index throws EListError naming the range 0..Count-1 and the routine.
  try {
    params.GetParamValue(5, c);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "Parameter index 5 is out of range 0..4 of F");
  }
  EXPECT_THROW(params.SetParamValue(-1, 1), EListError);
  try {
    // Reading a slot as the wrong type throws EConvertError naming the index, the name and the
    // held type.
    params.GetParamValue(0, c);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Parameter 0 (a) of F holds Extended, not String");
  }
  EXPECT_THROW(params.SetParamValue(1, 1.5L), EConvertError);
  EXPECT_THROW(params.StringSlot(1), EConvertError);
  try {
    // Argument messages count from 1, so index 1 reads "Argument 2", and the error is
    // EScriptError.
    params.AssignArgument(1, TScriptValue::OfExtended(2.5L));
    FAIL();
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.Message(), "Argument 2 (b) of F must be Integer, not Extended");
  }

  // A default-constructed list has no slots and gets its own out-of-range message.
  TraParamList empty;
  try {
    empty.SlotName(0);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "Parameter index 0 is out of range: the parameter list has no slots");
  }
}

}  // namespace
}  // namespace zorv
