// SPDX-License-Identifier: Apache-2.0

#include "script/declaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_error.h"

namespace zorv {
namespace {

struct Param {
  const char* name;
  TScriptType type;
};

// call_text is the expected CallText: the routine name with its parameter names as arguments.
struct DeclarationCase {
  const char* text;
  const char* name;
  std::vector<Param> params;
  TScriptType result;
  const char* call_text;
};

// Short names for the script types that the cases expect.
constexpr TScriptType kExt = TScriptType::Extended;
constexpr TScriptType kInt = TScriptType::Integer;
constexpr TScriptType kStr = TScriptType::String;
constexpr TScriptType kBool = TScriptType::Boolean;

// The six function texts exactly as the functions give them, and other spellings of headings.
TEST(DeclarationTest, CompilesHeadingsIntoSlots) {
  // The later cases show that keywords are matched without regard to case, that Double, Single,
  // Real and Currency map to Extended and Longint to Integer, that empty or missing parentheses
  // give no parameters, that a trailing "begin end;" body and comments of all three styles are
  // skipped, and that "out" can be a parameter name.
  const DeclarationCase cases[] = {
      {"function BigAmount(const fAmount: extended): string;",
       "BigAmount",
       {{"fAmount", kExt}},
       kStr,
       "BigAmount(fAmount);"},
      {"function BigAmountZeroZip(const fAmount: extended): string;",
       "BigAmountZeroZip",
       {{"fAmount", kExt}},
       kStr,
       "BigAmountZeroZip(fAmount);"},
      {"function BigAmountNoWord(const fAmount: extended; iNum, iDec, iSpace: Integer): string;",
       "BigAmountNoWord",
       {{"fAmount", kExt}, {"iNum", kInt}, {"iDec", kInt}, {"iSpace", kInt}},
       kStr,
       "BigAmountNoWord(fAmount, iNum, iDec, iSpace);"},
      {"function Trim(const S: string): string;", "Trim", {{"S", kStr}}, kStr, "Trim(S);"},
      {"function rfRound(const f:extended; const iDec:integer): extended;",
       "rfRound",
       {{"f", kExt}, {"iDec", kInt}},
       kExt,
       "rfRound(f, iDec);"},
      {"function BigNumber(const fNumber: Extended): string;",
       "BigNumber",
       {{"fNumber", kExt}},
       kStr,
       "BigNumber(fNumber);"},
      {"FUNCTION Up(CONST s:STRING):STRING;", "Up", {{"s", kStr}}, kStr, "Up(s);"},
      {"function F(): Boolean;", "F", {}, kBool, "F;"},
      {"function G: Double;", "G", {}, kExt, "G;"},
      {"function H(var a: Single; out b: Real; c: Currency; d: Longint): Integer; begin end;",
       "H",
       {{"a", kExt}, {"b", kExt}, {"c", kExt}, {"d", kInt}},
       kInt,
       "H(a, b, c, d);"},
      {"  function { note } K(out: Integer) (* x *): String; // end",
       "K",
       {{"out", kInt}},
       kStr,
       "K(out);"},
  };
  for (const DeclarationCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TraDeclaration d = CompileDeclaration(c.text);
    EXPECT_TRUE(d.IsFunction);
    // Text keeps the declaration exactly as given, including comments and a body.
    EXPECT_EQ(d.Text, c.text);
    EXPECT_EQ(d.Name, c.name);
    ASSERT_EQ(d.Params.size(), c.params.size());
    for (std::size_t i = 0; i < c.params.size(); ++i) {
      EXPECT_EQ(d.Params[i].Name, c.params[i].name);
      EXPECT_EQ(d.Params[i].Type, c.params[i].type);
    }
    EXPECT_EQ(d.ResultType, c.result);
    // The result takes the slot after the last parameter, so a function has one slot more than it
    // has parameters.
    EXPECT_EQ(d.ResultIndex(), static_cast<int>(c.params.size()));
    EXPECT_EQ(d.SlotCount(), static_cast<int>(c.params.size()) + 1);
    // Arguments are joined with ", " and the call ends with ";"; a routine without parameters is
    // called by its name alone, as in "F;".
    EXPECT_EQ(d.CallText(), c.call_text);
  }

  // A procedure has no result slot: ResultIndex is -1 and its five slots are its five parameters.
  const TraDeclaration modes = CompileDeclaration(
      "procedure P(const a: Integer; var b, c: "
      "String; out d: Boolean; e: Extended);");
  EXPECT_FALSE(modes.IsFunction);
  EXPECT_EQ(modes.ResultIndex(), -1);
  EXPECT_EQ(modes.SlotCount(), 5);
  // "var b, c" gives both names the Var mode, and a parameter without a mode word is Value.
  const TraParamMode expected[] = {TraParamMode::Const, TraParamMode::Var, TraParamMode::Var,
                                   TraParamMode::Out, TraParamMode::Value};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(modes.Params[i].Mode, expected[i]);
}

TEST(DeclarationTest, NamesTextAndPositionOfWhatDoesNotCompile) {
  struct BadCase {
    const char* text;
    const char* message;  // after "Cannot compile the declaration '<text>': "
  };
  const BadCase cases[] = {
      {"", "'function' or 'procedure' expected but end of text found at position 1"},
      {"function", "routine name expected but end of text found at position 9"},
      {"function F(", "parameter name expected but end of text found at position 12"},
      {"function F(a): string;",
       "':' and the parameter type expected but ')' found at position 13"},
      {"function F(a: Foo): string;", "unknown type 'Foo' at position 15"},
      {"function F(a: Integer);", "':' and the result type expected but ';' found at position 23"},
      {"function F(a, A: Integer): string;", "duplicate parameter name 'A' at position 15"},
      {"function begin(a: Integer): string;",
       "routine name expected but 'begin' found at position 10"},
      {"function F(a: Integer): string; x",
       "end of the declaration expected but 'x' found at position 33"},
      {"function F(a: Integer): string", "';' expected but end of text found at position 31"},
      {"function F(a: Integer;): string;", "parameter name expected but ')' found at position 23"},
      {"function F('x'): string;", "parameter name expected but ''x'' found at position 12"},
      {"function F(a: Integer): string; {", "Unterminated comment at position 33"},
      {"procedure P: Integer;", "';' expected but ':' found at position 12"},
      {"function F(a: Integer): string; begin",
       "'end' expected but end of text found at position 38"},
      {"function F(a: Integer) string;",
       "':' and the result type expected but 'string' found at position 24"},
      {"function F(a: Integer): string;\nbegin x",
       "'end' expected but 'x' found at line 2, column 7"},
      {"function F(\xC1\xE3: Integer): string;", "Unexpected character '\xC1\xE3' at position 12"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      CompileDeclaration(c.text);
      ADD_FAILURE() << "compiled";
    } catch (const EScriptError& e) {
      // The whole message must match exactly, with the declaration's text quoted after the fixed
      // prefix.
      EXPECT_EQ(e.Message(),
                "Cannot compile the declaration '" + std::string(c.text) + "': " + c.message);
    }
  }
}

}  // namespace
}  // namespace zorv
