// SPDX-License-Identifier: Apache-2.0
// Checking a program for the editor: every error of the text with its line and column, the
// compile going on after each; a text that compiles has none; a text the lexer cannot read ends
// the list there; the first error is the one TScriptProgram raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_error.h"
#include "script/script_program.h"
#include "script_test_functions.h"

namespace zorv {
namespace {

class ProgramCheck : public ::testing::Test {
 protected:
  ProgramCheck() { testing::RegisterTestFunctions(registry_); }
  TraFunctionRegistry registry_;
};

struct TAt {
  int Line, Column;
  friend bool operator==(const TAt&, const TAt&) = default;
};

std::vector<TAt> Positions(const std::vector<TScriptDiagnostic>& errors) {
  std::vector<TAt> out;
  for (const TScriptDiagnostic& e : errors) out.push_back({e.Line, e.Column});
  return out;
}

TEST_F(ProgramCheck, EveryErrorIsFoundWithItsPositionAndTheFirstIsTheCompilersOwn) {
  struct TCase {
    const char* Text;
    std::vector<TAt> Errors;
  };
  const std::vector<TCase> cases = {
      {"begin\n  Value := 1;\nend", {}},
      {"var a: Integer;\nbegin\n  a := Twice(2);\n  Bump;\nend", {}},
      // Two unknown functions in one block, and a statement left unfinished after them.
      {"begin\n  Value := 6 * Missing(7);\n  a := Other(1);\n  Value := ;\nend",
       {{2, 16}, {3, 8}, {4, 12}}},
      // The same without begin ... end.
      {"Value := Missing(1);\nValue := 2 +;\nValue := Twice(1, 2)", {{1, 10}, {2, 13}, {3, 10}}},
      // In nested blocks and an if: each block goes on after its own error.
      {"begin\n  if 1 = then Value := 1;\n  begin\n    Value := Nope(1);\n  end;\n  Value := "
       "Twice();\nend",
       {{2, 10}, {4, 14}, {6, 12}}},
      // A bad declaration, then a statement with an error.
      {"var a: Nothing;\n    b: Integer;\nbegin\n  b := Nope(1);\nend", {{1, 8}, {4, 8}}},
      // A stray end, and the statements after it are compiled too.
      {"Value := 1;\nend;\nValue := Missing(2)", {{2, 1}, {3, 10}}},
      // The lexer's error ends the list: what follows is not read.
      {"Value := Missing(1);\nValue := 'open;\nValue := Nope(2)", {{1, 10}, {2, 10}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::vector<TScriptDiagnostic> errors = CheckProgram(c.Text, registry_);
    EXPECT_EQ(Positions(errors), c.Errors);
    if (c.Errors.empty()) {
      EXPECT_NO_THROW(TScriptProgram(c.Text, registry_));
      continue;
    }
    try {
      TScriptProgram(c.Text, registry_);
      ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors.front().Message, e.Message());
    }
  }
}

TEST_F(ProgramCheck, ATextOfManyErrorsStopsAtAHundred) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "Value := Missing(" + std::to_string(i) + ");\n";
  const std::vector<TScriptDiagnostic> errors = CheckProgram(text, registry_);
  EXPECT_EQ(errors.size(), 101u);  // a hundred noted, and the one that ended the look
  EXPECT_EQ(errors.back().Line, 101);
}

}  // namespace
}  // namespace zorv
