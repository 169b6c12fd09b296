// SPDX-License-Identifier: Apache-2.0
// Report scripts: expressions and statement blocks of the report language, compiled once and
// run many times.
//
// Expressions: Integer literals (32-bit; larger ones are read as Extended) and $hex; real
// literals (1.5, 1.5E3), read as the nearest extended value; strings in single quotes with ''
// for a quote and `#N` character codes joined to them ('a'#9'b'); True, False; unary - + not;
// * / div mod and; + - or xor; = <> < > <= >=; parentheses; calls of registered functions,
// arguments converted to the parameter types (an Integer passes as Extended; nothing else
// converts); names the caller resolves: Value, Report.PageNo, plOrders['Amount'].
// Integer arithmetic is 32-bit and raises EMathError on overflow; "/" always gives an
// Extended; division by zero and floating-point overflow raise EMathError.
//
// Programs add statements: var sections (var a, b: Integer; s: String;), assignment (:=) to
// a variable or a resolved name, if/then/else, begin/end blocks, and procedure calls. A
// program is either one begin ... end block (optionally followed by ";" or ".") or a list of
// statements separated by ";".
//
// Compile errors and run-time errors of the script raise EScriptError (or EMathError) naming
// the position; errors a function raises pass through unchanged. Nesting deeper than
// kMaxScriptNesting, and strings longer than kMaxScriptString bytes, are refused with a clear
// error, so no text can exhaust the stack or memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "script/function_registry.h"
#include "script/script_value.h"

namespace zorv {

// The deepest nesting of expressions and statements a text may have; deeper is a compile error.
inline constexpr int kMaxScriptNesting = 200;
// The longest string a script may hold, in bytes (16 MiB): a longer literal is a compile error,
// a longer concatenation a run-time one (EScriptError both).
inline constexpr std::size_t kMaxScriptString = std::size_t{16} << 20;

// The names a script reaches beyond its own variables and the registered functions, supplied
// by whoever runs it (the report engine: Value, report variables, data pipelines). A name is
// an identifier or a dotted path ("Report.PageNo"), as written.
class ZORV_API TScriptNameResolver {
 public:
  virtual ~TScriptNameResolver() = default;
  // Fills value and returns true, or returns false when the name is unknown.
  virtual bool ReadName(std::string_view name, TScriptValue& value) = 0;
  // Returns false when the name is unknown; raises for a value it cannot take.
  virtual bool WriteName(std::string_view name, const TScriptValue& value) = 0;
  // object[index], such as a pipeline's field plOrders['Amount']; false when unknown.
  virtual bool ReadIndexed(std::string_view object, const TScriptValue& index,
                           TScriptValue& value) = 0;
};

namespace script {
class TCompiledScript;
}

// A compiled expression. Functions are looked up in the registry while compiling (an unknown
// function is a compile error) and again after the registry has changed. Evaluate may be
// called any number of times, by one thread at a time.
class ZORV_API TScriptExpression {
 public:
  // Compiles text (platform text) against registry, which must outlive the expression.
  // Raises EScriptError naming the position when text is not an expression.
  explicit TScriptExpression(std::string_view text,
                             const TraFunctionRegistry& registry = FunctionRegistry());
  // Moves the compiled expression; the one moved from may only be assigned or destroyed.
  TScriptExpression(TScriptExpression&&) noexcept;
  TScriptExpression& operator=(TScriptExpression&&) noexcept;
  ~TScriptExpression();

  // Evaluates into result (reusing its string's capacity).
  void Evaluate(TScriptValue& result, TScriptNameResolver* resolver = nullptr) const;
  TScriptValue Evaluate(TScriptNameResolver* resolver = nullptr) const;

 private:
  std::unique_ptr<script::TCompiledScript> impl_;
};

// A compiled program; Run executes it with fresh variables each time, by one thread at a time.
class ZORV_API TScriptProgram {
 public:
  // Compiles text (platform text) against registry, which must outlive the program. Raises
  // EScriptError naming the position of the first error (CheckProgram gives them all).
  explicit TScriptProgram(std::string_view text,
                          const TraFunctionRegistry& registry = FunctionRegistry());
  // Moves the compiled program; the one moved from may only be assigned or destroyed.
  TScriptProgram(TScriptProgram&&) noexcept;
  TScriptProgram& operator=(TScriptProgram&&) noexcept;
  ~TScriptProgram();

  // Runs the program, reaching names beyond its variables through resolver; with none, such a
  // name is an unknown name. Raises EScriptError or EMathError at a run-time error, and passes
  // on what a function raises; what ran before it stays done.
  void Run(TScriptNameResolver* resolver = nullptr) const;

 private:
  std::unique_ptr<script::TCompiledScript> impl_;
};

// A compile error of a program: the message (naming the position) and where it is, both from
// 1 (0 for an error without a position).
struct ZORV_API TScriptDiagnostic {
  std::string Message;  // as EScriptError's
  int Line = 0;         // from 1
  int Column = 0;       // in bytes within the line, from 1
};

// Compiles text as a program, as TScriptProgram does, and gives every error found, in the
// order of the text; empty when it compiles. After an error the compiler goes on after the
// next ";" (or at the next "end"), so one look shows every mistake; an error the first one
// causes may follow it. An error of the lexer (an unterminated string, say) ends the list.
ZORV_API std::vector<TScriptDiagnostic> CheckProgram(
    std::string_view text, const TraFunctionRegistry& registry = FunctionRegistry());

// Compiles and evaluates text once, with the process's registry.
ZORV_API TScriptValue EvaluateExpression(std::string_view text,
                                         TScriptNameResolver* resolver = nullptr);
// The same into result, reusing its string's capacity, for a caller that evaluates many texts.
ZORV_API void EvaluateExpression(std::string_view text, TScriptValue& result,
                                 TScriptNameResolver* resolver = nullptr);

// Whether word is one of the language's reserved words, or one of its type names (both without
// regard to case): what an editor colours as the language's own.
ZORV_API bool IsScriptReservedWord(std::string_view word);
ZORV_API bool IsScriptTypeName(std::string_view word);

}  // namespace zorv
