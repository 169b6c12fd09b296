// SPDX-License-Identifier: Apache-2.0

#include "script/script_program.h"

#include "script/script_ast.h"
#include "script/script_lexer.h"

namespace zorv {

namespace {

void EvaluateCompiled(const script::TCompiledScript& script, TScriptValue& result,
                      TScriptNameResolver* resolver) {
  // An expression declares no variables, so it is evaluated with an empty locals vector.
  std::vector<TScriptValue> no_locals;
  script::TEvalContext ctx{script.Registry, resolver, no_locals, script.Source};
  script.Expression->Eval(ctx, result);
}

}  // namespace

TScriptExpression::TScriptExpression(std::string_view text, const TraFunctionRegistry& registry)
    : impl_(std::make_unique<script::TCompiledScript>(text, registry)) {
  // Compiles at construction, so a text that does not compile raises here and never at Evaluate.
  script::CompileExpression(*impl_);
}
TScriptExpression::TScriptExpression(TScriptExpression&&) noexcept = default;
TScriptExpression& TScriptExpression::operator=(TScriptExpression&&) noexcept = default;
TScriptExpression::~TScriptExpression() = default;

void TScriptExpression::Evaluate(TScriptValue& result, TScriptNameResolver* resolver) const {
  EvaluateCompiled(*impl_, result, resolver);
}

TScriptValue TScriptExpression::Evaluate(TScriptNameResolver* resolver) const {
  TScriptValue result;
  // Evaluates into a fresh value, so no earlier string capacity is reused.
  Evaluate(result, resolver);
  return result;
}

TScriptProgram::TScriptProgram(std::string_view text, const TraFunctionRegistry& registry)
    : impl_(std::make_unique<script::TCompiledScript>(text, registry)) {
  script::CompileProgram(*impl_);
}
TScriptProgram::TScriptProgram(TScriptProgram&&) noexcept = default;
TScriptProgram& TScriptProgram::operator=(TScriptProgram&&) noexcept = default;
TScriptProgram::~TScriptProgram() = default;

void TScriptProgram::Run(TScriptNameResolver* resolver) const {
  // Copies the compiled defaults on each run. Variables therefore start fresh every time, and the
  // const program is never changed by running it.
  std::vector<TScriptValue> locals = impl_->LocalDefaults;
  script::TEvalContext ctx{impl_->Registry, resolver, locals, impl_->Source};
  impl_->Program->Exec(ctx);
}

std::vector<TScriptDiagnostic> CheckProgram(std::string_view text,
                                            const TraFunctionRegistry& registry) {
  // Builds the compiled script on the stack only to collect its diagnostics. It is never run and
  // is discarded on return.
  script::TCompiledScript script(text, registry);
  return script::CheckProgram(script);
}

TScriptValue EvaluateExpression(std::string_view text, TScriptNameResolver* resolver) {
  TScriptValue result;
  EvaluateExpression(text, result, resolver);
  return result;
}

void EvaluateExpression(std::string_view text, TScriptValue& result,
                        TScriptNameResolver* resolver) {
  // Compiled where it is used and dropped at once, so the script itself needs no heap block.
  script::TCompiledScript script(text, FunctionRegistry());
  script::CompileExpression(script);
  EvaluateCompiled(script, result, resolver);
}

bool IsScriptReservedWord(std::string_view word) { return script::IsReservedWord(word); }

bool IsScriptTypeName(std::string_view word) {
  TScriptType type;
  // The type found is discarded; only whether the lookup succeeds matters.
  return script::LookupTypeName(word, type);
}

}  // namespace zorv
