#include "script/script_program.h"

#include "script/script_ast.h"
#include "script/script_lexer.h"

namespace zorv {

TScriptExpression::TScriptExpression(std::string_view text, const TraFunctionRegistry& registry)
    : impl_(script::CompileExpression(text, registry)) {}
TScriptExpression::TScriptExpression(TScriptExpression&&) noexcept = default;
TScriptExpression& TScriptExpression::operator=(TScriptExpression&&) noexcept = default;
TScriptExpression::~TScriptExpression() = default;

void TScriptExpression::Evaluate(TScriptValue& result, TScriptNameResolver* resolver) const {
  std::vector<TScriptValue> no_locals;
  script::TEvalContext ctx{impl_->Registry, resolver, no_locals, impl_->Source};
  impl_->Expression->Eval(ctx, result);
}

TScriptValue TScriptExpression::Evaluate(TScriptNameResolver* resolver) const {
  TScriptValue result;
  Evaluate(result, resolver);
  return result;
}

TScriptProgram::TScriptProgram(std::string_view text, const TraFunctionRegistry& registry)
    : impl_(script::CompileProgram(text, registry)) {}
TScriptProgram::TScriptProgram(TScriptProgram&&) noexcept = default;
TScriptProgram& TScriptProgram::operator=(TScriptProgram&&) noexcept = default;
TScriptProgram::~TScriptProgram() = default;

void TScriptProgram::Run(TScriptNameResolver* resolver) const {
  std::vector<TScriptValue> locals = impl_->LocalDefaults;
  script::TEvalContext ctx{impl_->Registry, resolver, locals, impl_->Source};
  impl_->Program->Exec(ctx);
}

TScriptValue EvaluateExpression(std::string_view text, TScriptNameResolver* resolver) {
  return TScriptExpression(text).Evaluate(resolver);
}

bool IsScriptReservedWord(std::string_view word) { return script::IsReservedWord(word); }

bool IsScriptTypeName(std::string_view word) {
  TScriptType type;
  return script::LookupTypeName(word, type);
}

}  // namespace zorv
