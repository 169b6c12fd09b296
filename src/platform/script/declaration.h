// SPDX-License-Identifier: Apache-2.0
// Declarations of report-language functions and procedures, compiled from their text.
//
// A declaration text is a routine heading of the report language:
//   function Name(const a: Extended; b, c: Integer): String;
//   procedure Name(s: string);
// Parameter groups are separated by ";", names within a group by ","; "const", "var" and
// "out" may open a group; type names and keywords are read without regard to case; blanks are
// optional wherever a symbol separates the words. An empty body "begin end;" may follow.
// Type names: Extended, Double, Single, Real, Currency (all held as Extended); Integer,
// Longint (Integer); String; Boolean.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "script/script_value.h"

namespace zorv {

// The word that opened a parameter's group, if any: none (Value), "const", "var" or "out".
// Recorded only: every argument is passed by value in its slot alike.
enum class TraParamMode : unsigned char { Value, Const, Var, Out };

// One parameter of a declaration.
struct ZORV_API TraParamInfo {
  std::string Name;                          // as written
  TScriptType Type = TScriptType::Extended;  // the type its argument is converted to
  TraParamMode Mode = TraParamMode::Value;   // the word that opened its group
};

// A compiled declaration. A value. Slots are numbered from 0: the parameters in declaration
// order, then the result of a function; so the result slot's index is the parameter count.
struct ZORV_API TraDeclaration {
  std::string Text;                  // the declaration text it was compiled from
  std::string Name;                  // the routine's name as written
  bool IsFunction = true;            // false for a procedure, which has no result slot
  std::vector<TraParamInfo> Params;  // in declaration order; empty without parameters
  TScriptType ResultType = TScriptType::Extended;  // only for functions

  // The number of parameters, which is also the index of a function's result slot.
  int ParamCount() const { return static_cast<int>(Params.size()); }
  // -1 for a procedure.
  int ResultIndex() const { return IsFunction ? ParamCount() : -1; }
  // The parameters and, for a function, the result: the size of its TraParamList.
  int SlotCount() const { return ParamCount() + (IsFunction ? 1 : 0); }
  // The name, the parameter names in parentheses separated by ", ", and ";": "rfRound(f, iDec);".
  // Without parameters: "Name;".
  std::string CallText() const;
};

// Compiles a declaration text. Raises EScriptError "Cannot compile the declaration '<text>':
// <what> at position <n>" (n counted in bytes from 1) when it is not a declaration.
ZORV_API TraDeclaration CompileDeclaration(std::string_view text);

}  // namespace zorv
