// SPDX-License-Identifier: Apache-2.0

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/exception.h"
#include "core/float_text.h"
#include "script/script_error.h"
#include "script/script_program.h"
#include "script_test_functions.h"

namespace zorv {
namespace {

// Each test gets its own registry filled with the test functions. Registering or removing names in
// one test cannot affect another.
class InterpreterTest : public ::testing::Test {
 protected:
  InterpreterTest() { testing::RegisterTestFunctions(registry_); }

  // Compiles text against registry_ and evaluates it once. Without a resolver, names such as
  // plOrders cannot be read and evaluation throws.
  TScriptValue Eval(std::string_view text, TScriptNameResolver* resolver = nullptr) {
    return TScriptExpression(text, registry_).Evaluate(resolver);
  }
  // The message of the error evaluating text raises, or "" when it raises none.
  std::string ErrorOf(std::string_view text) {
    // Catches the base Exception, so math, script and function errors all come back as their
    // message.
    try {
      Eval(text);
    } catch (const Exception& e) {
      return e.Message();
    }
    return "";
  }

  TraFunctionRegistry registry_;
};

struct ValueCase {
  const char* text;
  TScriptType type;
  // The result's type is checked separately, so "2147483648" and "2147483647" differ by type, not
  // text.
  const char* value;  // ScriptValueToText of the result
};

TEST_F(InterpreterTest, EvaluatesLiteralsAndOperators) {
  // 2147483648 no longer fits an Integer and reads as Extended, yet "-2147483648" stays Integer.
  // '/' yields Extended even for 6 / 2. mod takes the dividend's sign (-7 mod 3 = -1). and and not
  // act bitwise on Integers (6 and 3 = 2, not 0 = -1). String comparison respects case.
  const ValueCase cases[] = {
      {"1", TScriptType::Integer, "1"},
      {"1.5", TScriptType::Extended, "1.5"},
      {"1.5E3", TScriptType::Extended, "1500"},
      {"1.5e-3", TScriptType::Extended, "0.0015"},
      {"2147483647", TScriptType::Integer, "2147483647"},
      {"000000000007", TScriptType::Integer, "7"},
      {"2147483648", TScriptType::Extended, "2147483648"},
      {"-2147483648", TScriptType::Integer, "-2147483648"},
      {"123456789012", TScriptType::Extended, "123456789012"},
      {"$FF", TScriptType::Integer, "255"},
      {"'it''s'", TScriptType::String, "it's"},
      {"'a'#9'b'", TScriptType::String, "a\tb"},
      {"#65#$42'c'", TScriptType::String, "ABc"},
      {"''", TScriptType::String, ""},
      {"'\xC1\xE3'", TScriptType::String, "\xC1\xE3"},
      {"True", TScriptType::Boolean, "True"},
      {"1 + 2 * 3", TScriptType::Integer, "7"},
      {"(1 + 2) * 3", TScriptType::Integer, "9"},
      {"1 - 2 - 3", TScriptType::Integer, "-4"},
      {"2 * -3", TScriptType::Integer, "-6"},
      {"- -1", TScriptType::Integer, "1"},
      {"-(1.5)", TScriptType::Extended, "-1.5"},
      {"7 / 2", TScriptType::Extended, "3.5"},
      {"6 / 2", TScriptType::Extended, "3"},
      {"7 div 2", TScriptType::Integer, "3"},
      {"-7 mod 3", TScriptType::Integer, "-1"},
      {"1.5 + 1", TScriptType::Extended, "2.5"},
      {"0.1 + 0.2", TScriptType::Extended, "0.3"},
      {"1 / 3", TScriptType::Extended, "0.333333333333333"},
      {"'ab' + 'cd'", TScriptType::String, "abcd"},
      {"1 < 2", TScriptType::Boolean, "True"},
      {"2 <= 1.5", TScriptType::Boolean, "False"},
      {"'a' < 'b'", TScriptType::Boolean, "True"},
      {"'b' = 'B'", TScriptType::Boolean, "False"},
      {"1 = 1.0", TScriptType::Boolean, "True"},
      {"not (1 <> 1)", TScriptType::Boolean, "True"},
      {"(1 < 2) and (3 < 2)", TScriptType::Boolean, "False"},
      {"(1 > 2) or (3 > 2)", TScriptType::Boolean, "True"},
      {"True xor True", TScriptType::Boolean, "False"},
      {"6 and 3", TScriptType::Integer, "2"},
      {"not 0", TScriptType::Integer, "-1"},
      {"{ comment } 1 (* two *) + // rest\n 1", TScriptType::Integer, "2"},
  };
  // Each case checks both the type and the text of the result.
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TScriptValue v = Eval(c.text);
    EXPECT_EQ(v.Type, c.type);
    EXPECT_EQ(ScriptValueToText(v), c.value);
  }
  // Literals are the nearest extended values, not doubles.
  EXPECT_EQ(Eval("0.1").Extended, 0.1L);
  // A decimal literal must equal StrToFloat's value bit for bit.
  EXPECT_EQ(Eval("1234.565").Extended, StrToFloat("1234.565"));
}

TEST_F(InterpreterTest, CallsRegisteredFunctionsWithConvertedArguments) {
  EXPECT_EQ(Eval("Upper('abc')").String, "ABC");
  EXPECT_EQ(Eval("UPPER('x') + upper('y')").String, "XY");
  // The Integer 2 widens to Scale's Extended parameter, and the result is Extended.
  const TScriptValue scaled = Eval("Scale(2, 3)");  // Integer 2 passes as Extended
  EXPECT_EQ(scaled.Type, TScriptType::Extended);
  EXPECT_EQ(scaled.Extended, 6.0L);
  // Scale(0.5, 2) = 1, Twice(2) = 4, Scale(1, 4) = 4, and 4 + 1 = 5.
  EXPECT_EQ(Eval("Scale(Scale(0.5, 2), Twice(2)) + 1").Extended, 5.0L);
  EXPECT_EQ(Eval("Twice(Twice(3))").Integer, 12);

  // A compiled expression can run many times; the function sees fresh arguments each time.
  TScriptExpression expr("Upper('a') + Upper('b')", registry_);
  // One result value is reused across evaluations of one compiled expression.
  TScriptValue out;
  for (int i = 0; i < 3; ++i) {
    expr.Evaluate(out);
    EXPECT_EQ(out.String, "AB");
  }
}

// Expressions compiled and dropped one after the other reuse memory (a thread keeps the last
// call's parameter list and tree block): routines of other shapes, longer and shorter texts,
// failing calls and nested calls in between must not see what an earlier one left, on any
// thread.
TEST_F(InterpreterTest, ExpressionsMadeOneAfterTheOtherGiveTheirOwnValues) {
  // 300 characters, used both as a call argument and as a literal, so long and short texts
  // alternate through the same reused memory.
  const std::string long_text(300, 'q');
  struct Case {
    std::string text;
    std::string value;  // ScriptValueToText, or the error's message
  };
  // Cases alternate routines, lengths, a refused call, a syntax error and nested calls. The
  // unfinished sum is 21 characters, so its end is position 22.
  const std::vector<Case> cases = {
      {"Upper('" + long_text + "')", std::string(300, 'Q')},
      {"Scale(1.5, 4)", "6"},
      {"Upper('x')", "X"},
      {"Twice(-1)", "Twice refuses -1"},
      {"Upper(Upper('ab') + 'c') + Upper('d')", "ABCD"},
      {"Scale(Twice(2), 2) + ", "Expression expected but end of text found at position 22"},
      {"Twice(7)", "14"},
      {"'" + long_text + "'", long_text},
      {"True", "True"},
  };
  // Three rounds of the same list, writing into one value, so leftovers from a previous case would
  // show.
  const auto run = [&] {
    TScriptValue value;  // reused, as a host evaluating many lines does
    for (int round = 0; round < 3; ++round) {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
          TScriptExpression(c.text, registry_).Evaluate(value);
          EXPECT_EQ(ScriptValueToText(value), c.value);
        } catch (const Exception& e) {
          EXPECT_EQ(e.Message(), c.value);
        }
      }
    }
  };
  // One run alone, then two at once on two threads, both reading registry_.
  run();
  std::thread other(run);
  run();
  other.join();

  // EvaluateExpression takes no registry, so only literals and operators are used here.
  TScriptValue value;
  // Long string, short string, then Integer: the value's type and string must be fully replaced
  // each time.
  EvaluateExpression("'" + long_text + "' + 'z'", value);
  EXPECT_EQ(value.String, long_text + "z");
  EvaluateExpression("'y'", value);
  EXPECT_EQ(value.String, "y");
  EvaluateExpression("1 + 2", value);
  EXPECT_EQ(value.Type, TScriptType::Integer);
  EXPECT_EQ(value.Integer, 3);
}

// The lexer reads plain decimals itself: every literal must have the value StrToFloat gives.
TEST_F(InterpreterTest, ReadsNumberLiteralsAsTheNumberTextReaderDoes) {
  // The literals sit around the 19-digit short path and 2^64 (18446744073709551615 and one more),
  // with leading zeros, long fractions and an exponent.
  for (const char* text :
       {"0.1", "1234567.89", "0.30000000000000004", "9999999999999999999", "99999999999999999999",
        "1234567890.123456789", "12345678901.234567891", "0000000000000000000012.5", "3.0E2",
        "2147483648", "18446744073709551615", "18446744073709551616", "0.0000000000000000001"}) {
    SCOPED_TRACE(text);
    const TScriptValue value = Eval(text);
    // Every one of them reads as Extended, "2147483648" and "3.0E2" included.
    ASSERT_EQ(value.Type, TScriptType::Extended);
    EXPECT_EQ(value.Extended, StrToFloat(text));
  }
}

TEST_F(InterpreterTest, ReportsErrorsWithTheirPosition) {
  struct ErrorCase {
    const char* text;
    const char* message;
  };
  // Positions count characters from 1: end of text is the length plus one. Overflow points at the
  // operator ('+' at 12 in "2147483647 + 1"), and a wrong argument points at that argument ('2' of
  // 2.5 at 10).
  const ErrorCase cases[] = {
      {"", "Expression expected but end of text found at position 1"},
      {"1 +", "Expression expected but end of text found at position 4"},
      {"(1", "')' expected but end of text found at position 3"},
      {"1)", "End of the expression expected but ')' found at position 2"},
      {"1 2", "End of the expression expected but '2' found at position 3"},
      {"'abc", "Unterminated string at position 1"},
      {"'a'#300", "Character code '#300' is beyond 255 at position 4"},
      {"'a'#", "Character code expected after '#' at position 4"},
      {"1E", "Malformed number '1E' at position 1"},
      {"12abc", "Malformed number '12abc' at position 1"},
      {"1E99999", "Number '1E99999' is beyond the range of an extended value at position 1"},
      {"$123456789", "Hexadecimal constant beyond 32 bits at position 1"},
      {"1 @ 2", "Unexpected character '@' at position 3"},
      {"1 +\x01", "Unexpected character #1 at position 4"},
      {"\xC1\xE3", "Unexpected character '\xC1\xE3' at position 1"},
      {"begin", "Expression expected but 'begin' found at position 1"},
      {"Foo(1)", "Unknown function 'Foo' at position 1"},
      {"foo", "Undeclared identifier 'foo' at position 1"},
      {"Upper('a', 'b')", "Upper takes 1 argument, not 2 at position 1"},
      {"Scale(1)", "Scale takes 2 arguments, not 1 at position 1"},
      {"Upper", "Upper takes 1 argument, not 0 at position 1"},
      {"Bump", "Procedure Bump has no value at position 1"},
      {"Upper(1)", "Argument 1 (S) of Upper must be String, not Integer at position 7"},
      {"Scale(1, 2.5)", "Argument 2 (n) of Scale must be Integer, not Extended at position 10"},
      {"1 + 'a'", "Operator + cannot be applied to Integer and String at position 3"},
      {"'a' * 2", "Operator * cannot be applied to String and Integer at position 5"},
      {"1.5 div 2", "Operator div cannot be applied to Extended and Integer at position 5"},
      {"-'a'", "Operator - cannot be applied to String at position 1"},
      {"True < 1", "Operator < cannot be applied to Boolean and Integer at position 6"},
      {"2147483647 + 1", "Integer overflow in 2147483647 + 1 at position 12"},
      {"-2147483647 - 2", "Integer overflow in -2147483647 - 2 at position 13"},
      {"65536 * 65536", "Integer overflow in 65536 * 65536 at position 7"},
      {"-(-2147483648)", "Integer overflow in -(-2147483648) at position 1"},
      {"-2147483648 div -1", "Integer overflow in -2147483648 div -1 at position 13"},
      {"1 / 0", "Division by zero at position 3"},
      {"0 / 0.0", "Division by zero at position 3"},
      {"1 mod 0", "Division by zero at position 3"},
      {"1E4000 * 1E4000", "Floating point overflow at position 8"},
      {"Twice(-1)", "Twice refuses -1"},  // a function's own error passes unchanged
  };
  // ErrorOf yields "" when nothing is raised, so a missing error fails the comparison too.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf(c.text), c.message);
  }
  // Division by zero is an EMathError and a syntax error an EScriptError.
  EXPECT_THROW(Eval("1 / 0"), EMathError);
  EXPECT_THROW(Eval("1 +"), EScriptError);
  EXPECT_EQ(ErrorOf("1 +\n  'a'"),
            "Operator + cannot be applied to Integer and String at line 1, column 3");
}

// What an editor needs to point at an error: its line and column, as the message names them.
TEST_F(InterpreterTest, ScriptErrorsCarryTheirLineAndColumn) {
  struct TCase {
    const char* text;
    int line, column;
  };
  const TCase cases[] = {
      {"1 + 'a'", 1, 3},         // at run time, one line
      {"1 +\n  'a'", 1, 3},      // at run time
      {"1 +\n  Nope(2)", 2, 3},  // compiling
      {"(1 +\n\n 2", 3, 3},      // the end of the text
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      TScriptExpression(c.text, registry_).Evaluate();
      ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.Message();
      EXPECT_EQ(e.Column(), c.column) << e.Message();
    }
  }
  EXPECT_EQ(EScriptError("no position").Line(), 0);
}

TEST_F(InterpreterTest, RefusesNestingThatWouldExhaustTheStack) {
  // The 201st '(' crosses the 200-level limit, so the error is at position 201 rather than a stack
  // overflow.
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_EQ(ErrorOf(deep), "Nesting deeper than 200 levels at position 201");
  // A chain of unary minus counts as nesting the same way.
  EXPECT_EQ(ErrorOf(std::string(100000, '-') + "1"),
            "Nesting deeper than 200 levels at position 201");
  std::string nested = "1";
  // Each level is Twice(x) div 2, which gives back x, so 50 call levels stay within the limit and
  // yield 1.
  for (int i = 0; i < 50; ++i) nested = "Twice(" + nested + ") div 2";
  EXPECT_EQ(Eval(nested).Integer, 1);
  // A long flat sum is no nesting at all.
  std::string sum = "0";
  // 100000 terms joined by '+' do not count as nesting, so the limit does not stop them.
  for (int i = 0; i < 100000; ++i) sum += "+1";
  EXPECT_EQ(Eval(sum).Integer, 100000);
}

TEST_F(InterpreterTest, FollowsTheRegistryAfterCompiling) {
  // The expression looks its function up in the registry at each evaluation, not only at compile
  // time.
  TScriptExpression expr("Upper('a')", registry_);
  EXPECT_EQ(expr.Evaluate().String, "A");
  registry_.Unregister("Upper");
  try {
    expr.Evaluate();
    FAIL();
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.Message(), "Function 'Upper' is no longer registered at position 1");
  }
  // Registering under another case binds the compiled call again.
  registry_.Register("upper", FunctionClassOf<testing::TUpperFunction>());
  EXPECT_EQ(expr.Evaluate().String, "A");
  // Twice takes an Integer, so the String argument 'a' now fails.
  registry_.Register("Upper", FunctionClassOf<testing::TTwiceFunction>());  // replaced
  EXPECT_THROW(expr.Evaluate(), EScriptError);  // a String argument for an Integer
}

// Stands in for the report engine: Value, a report's page number, and one pipeline's fields.
class ReportNames : public TScriptNameResolver {
 public:
  // Names match without case via SameText. Returning false leaves the name unresolved, which
  // becomes an undeclared identifier error.
  bool ReadName(std::string_view name, TScriptValue& value) override {
    if (SameText(name, "Report.PageNo")) {
      value.SetInteger(3);
      return true;
    }
    if (SameText(name, "Value")) {
      value = Value;
      return true;
    }
    return false;
  }
  // Only Value can be written; false for any other name.
  bool WriteName(std::string_view name, const TScriptValue& value) override {
    if (!SameText(name, "Value")) return false;
    Value = value;
    return true;
  }
  bool ReadIndexed(std::string_view object, const TScriptValue& index,
                   TScriptValue& value) override {
    // For an object it does not know it returns false, which is how "plItems" ends up undeclared.
    if (!SameText(object, "plOrders")) return false;
    // A missing field or a non-String index throws a plain Exception, which reaches the caller
    // unchanged.
    if (index.Type != TScriptType::String || !Fields.count(index.String)) {
      throw Exception("No field " + ScriptValueToText(index) + " in plOrders");
    }
    value = Fields.at(index.String);
    return true;
  }

  // Starts as a default value; programs assign it through WriteName.
  TScriptValue Value;
  std::map<std::string, TScriptValue> Fields{{"Amount", TScriptValue::OfExtended(1234.5L)},
                                             {"Name", TScriptValue::OfString("  Acme  ")}};
};

TEST_F(InterpreterTest, ReachesNamesThroughTheResolver) {
  ReportNames names;
  // The field holds 1234.5, and 1234.5 * 2 = 2469.
  EXPECT_EQ(Eval("plOrders['Amount'] * 2", &names).Extended, 2469.0L);
  EXPECT_EQ(Eval("report.pageno + 1", &names).Integer, 4);
  EXPECT_EQ(Eval("Upper(PLORDERS['Name'])", &names).String, "  ACME  ");
  try {
    Eval("plOrders['Missing']", &names);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "No field Missing in plOrders");
  }
  try {
    Eval("plItems['x']", &names);
    FAIL();
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.Message(), "Undeclared identifier 'plItems' at position 1");
  }
  // Without any resolver, indexing a name fails with EScriptError.
  EXPECT_THROW(Eval("plOrders['Amount']"), EScriptError);  // no resolver at all
}

TEST_F(InterpreterTest, RunsProgramsWithVariablesAssignmentsAndConditions) {
  ReportNames names;
  // amount is 1234.5 > 1000, so text becomes 'big'. pages is 3, so n = Twice(3) = 6 and Bump runs
  // once. Value = 'BIG' + ' ' + 'X'.
  TScriptProgram program(
      "var\n"
      "  amount: Extended;\n"
      "  pages, n: Integer;\n"
      "  text: String;\n"
      "begin\n"
      "  amount := plOrders['Amount'];\n"
      "  pages := Report.PageNo;\n"
      "  if amount > 1000 then\n"
      "    text := 'big'\n"
      "  else\n"
      "    text := 'small';\n"
      "  if pages = 3 then begin n := Twice(pages); Bump; end;\n"
      "  amount := n;  { an Integer into an Extended }\n"
      "  Value := Upper(text) + ' ' + Upper('x') ;\n"
      "end.",
      registry_);
  // BumpCount is static and shared, so it is reset to make the counts below exact.
  testing::TBumpProcedure::BumpCount = 0;
  program.Run(&names);
  EXPECT_EQ(names.Value.String, "BIG X");
  EXPECT_EQ(testing::TBumpProcedure::BumpCount, 1);
  // A second Run executes Bump again and counts 2.
  program.Run(&names);  // fresh variables each run
  EXPECT_EQ(testing::TBumpProcedure::BumpCount, 2);

  // Statements can stand without var or begin, an empty statement between semicolons is accepted,
  // and no closing "end." is needed.
  TScriptProgram bare("Value := 1; ; Value := Value + 1", registry_);
  bare.Run(&names);
  EXPECT_EQ(names.Value.Integer, 2);
}

TEST_F(InterpreterTest, ReportsProgramErrors) {
  struct ErrorCase {
    const char* text;
    const char* message;
  };
  // 'ab' is doubled repeatedly. After 23 doublings it is 2^24 = 16777216 bytes, which the limit
  // still allows. The 24th gives 33554432, the first size over the limit.
  const ErrorCase cases[] = {
      {"var n: Integer; begin n := 'a' end",
       "Cannot assign String to the Integer variable n at position 28"},
      {"var n: Integer; begin n := 1.5 end",
       "Cannot assign Extended to the Integer variable n at position 28"},
      {"if 1 then Value := 1", "The condition must be Boolean, not Integer at position 4"},
      {"Other := 1", "Undeclared identifier 'Other' at position 1"},
      {"var n: Integer; n, x: String;", "Duplicate variable 'n' at position 17"},
      {"var n: Foo;", "Unknown type 'Foo' at position 8"},
      {"begin Value := 1", "'end' expected but end of text found at position 17"},
      {"Value = 1", "':=' or a procedure call expected but '=' found at position 7"},
      {"if True Value := 1", "'then' expected but 'Value' found at position 9"},
      {"var n: Integer; begin n end", "':=' expected but 'end' found at position 25"},
      {"begin end; x", "End of the script expected but 'x' found at position 12"},
      {"var s: String; begin s := 'ab'; s := s + s; s := s + s; s := s + s; s := s + s; s := s + "
       "s; "
       "s := s + s; s := s + s; s := s + s; s := s + s; s := s + s; s := s + s; s := s + s; s := s "
       "+ s; "
       "s := s + s; s := s + s; s := s + s; s := s + s; s := s + s; s := s + s; s := s + s; s := s "
       "+ s; "
       "s := s + s; s := s + s; s := s + s; s := s + s; s := s + s end",
       "String too long: 33554432 bytes, more than the limit of 16777216 at position 316"},
  };
  // Each case builds and runs its own program, so any error from either step is caught.
  ReportNames names;
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      TScriptProgram(c.text, registry_).Run(&names);
      ADD_FAILURE() << "ran";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  std::string deep;
  // 300 nested if statements exceed the nesting limit. The constructor already throws, before any
  // Run.
  for (int i = 0; i < 300; ++i) deep += "if True then ";
  deep += "Value := 1";
  EXPECT_THROW(TScriptProgram(deep, registry_), EScriptError);
}

}  // namespace
}  // namespace zorv
