// The syntax tree of compiled report scripts and its evaluation.
//
// Not part of the layer's interface: built by the parser (script_parser.cpp), run through
// TScriptExpression and TScriptProgram. Nodes are immutable after parsing except for the
// function-call cache in TCallExpr, which is why a compiled script runs on one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/function_registry.h"
#include "script/param_list.h"
#include "script/script_program.h"
#include "script/script_value.h"

namespace zorv::script {

struct TEvalContext {
  const TraFunctionRegistry& Registry;
  TScriptNameResolver* Resolver;
  std::vector<TScriptValue>& Locals;
  std::string_view Source;
};

// Raises EScriptError (or EMathError when math is true): what + the position of offset.
[[noreturn]] void RunError(const TEvalContext& ctx, std::size_t offset, const std::string& what,
                           bool math = false);

class TExpr {
 public:
  explicit TExpr(std::size_t offset) : Offset(offset) {}
  virtual ~TExpr() = default;
  TExpr(const TExpr&) = delete;
  TExpr& operator=(const TExpr&) = delete;
  virtual void Eval(TEvalContext& ctx, TScriptValue& out) const = 0;
  const std::size_t Offset;  // of the node's first token, for messages
};
using TExprPtr = std::unique_ptr<TExpr>;

class TLiteralExpr final : public TExpr {
 public:
  TLiteralExpr(std::size_t offset, TScriptValue value) : TExpr(offset), Value(std::move(value)) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  TScriptValue Value;
};

enum class TUnaryOp : std::uint8_t { Negate, Plus, Not };

class TUnaryExpr final : public TExpr {
 public:
  TUnaryExpr(std::size_t offset, TUnaryOp op, TExprPtr operand)
      : TExpr(offset), Op(op), Operand(std::move(operand)) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  TUnaryOp Op;
  TExprPtr Operand;
};

enum class TBinaryOp : std::uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  IntDiv,
  Mod,
  And,
  Or,
  Xor,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
};

// A run of operators of one precedence level, applied left to right. Kept flat, so a long
// sum does not make a deep tree.
class TChainExpr final : public TExpr {
 public:
  struct TLink {
    TBinaryOp Op;
    std::size_t Offset;  // of the operator
    TExprPtr Operand;
  };
  TChainExpr(std::size_t offset, TExprPtr first) : TExpr(offset), First(std::move(first)) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  TExprPtr First;
  std::vector<TLink> Links;
};

class TCallExpr final : public TExpr {
 public:
  TCallExpr(std::size_t offset, std::string name, std::vector<TExprPtr> args,
            std::uint64_t generation, TraBoundFunction bound);
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  // Runs the call; out receives the result of a function and is left alone for a procedure.
  void Call(TEvalContext& ctx, TScriptValue* out) const;

  std::string Name;
  std::vector<TExprPtr> Args;

 private:
  void Rebind(TEvalContext& ctx) const;
  // Cache of the binding, renewed when the registry's generation moves on.
  mutable std::uint64_t generation_;
  mutable TraBoundFunction bound_;
  mutable TraParamList params_;
  mutable TScriptValue argument_;
};

class TLocalExpr final : public TExpr {
 public:
  TLocalExpr(std::size_t offset, int slot) : TExpr(offset), Slot(slot) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  int Slot;
};

// A name the resolver supplies.
class TNameExpr final : public TExpr {
 public:
  TNameExpr(std::size_t offset, std::string name) : TExpr(offset), Name(std::move(name)) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  std::string Name;
};

class TIndexExpr final : public TExpr {
 public:
  TIndexExpr(std::size_t offset, std::string object, TExprPtr index)
      : TExpr(offset), Object(std::move(object)), Index(std::move(index)) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  std::string Object;
  TExprPtr Index;
};

class TStmt {
 public:
  explicit TStmt(std::size_t offset) : Offset(offset) {}
  virtual ~TStmt() = default;
  TStmt(const TStmt&) = delete;
  TStmt& operator=(const TStmt&) = delete;
  virtual void Exec(TEvalContext& ctx) const = 0;
  const std::size_t Offset;
};
using TStmtPtr = std::unique_ptr<TStmt>;

class TBlockStmt final : public TStmt {
 public:
  using TStmt::TStmt;
  void Exec(TEvalContext& ctx) const override;
  std::vector<TStmtPtr> Body;
};

class TAssignLocalStmt final : public TStmt {
 public:
  TAssignLocalStmt(std::size_t offset, int slot, std::string name, TExprPtr value)
      : TStmt(offset), Slot(slot), Name(std::move(name)), Value(std::move(value)) {}
  void Exec(TEvalContext& ctx) const override;
  int Slot;
  std::string Name;
  TExprPtr Value;
};

class TAssignNameStmt final : public TStmt {
 public:
  TAssignNameStmt(std::size_t offset, std::string name, TExprPtr value)
      : TStmt(offset), Name(std::move(name)), Value(std::move(value)) {}
  void Exec(TEvalContext& ctx) const override;
  std::string Name;
  TExprPtr Value;
};

class TIfStmt final : public TStmt {
 public:
  TIfStmt(std::size_t offset, TExprPtr condition, TStmtPtr then_part, TStmtPtr else_part)
      : TStmt(offset),
        Condition(std::move(condition)),
        Then(std::move(then_part)),
        Else(std::move(else_part)) {}
  void Exec(TEvalContext& ctx) const override;
  TExprPtr Condition;
  TStmtPtr Then;
  TStmtPtr Else;  // may be null
};

class TCallStmt final : public TStmt {
 public:
  TCallStmt(std::size_t offset, std::unique_ptr<TCallExpr> call)
      : TStmt(offset), Call(std::move(call)) {}
  void Exec(TEvalContext& ctx) const override;
  std::unique_ptr<TCallExpr> Call;
};

// A compiled expression or program, with the source its offsets refer to.
class TCompiledScript {
 public:
  TCompiledScript(std::string source, const TraFunctionRegistry& registry)
      : Source(std::move(source)), Registry(registry) {}
  const std::string Source;
  const TraFunctionRegistry& Registry;
  TExprPtr Expression;                      // set for an expression
  TStmtPtr Program;                         // set for a program
  std::vector<TScriptValue> LocalDefaults;  // one per declared variable, typed
};

// Parsers; raise EScriptError naming the position.
std::unique_ptr<TCompiledScript> CompileExpression(std::string_view text,
                                                   const TraFunctionRegistry& registry);
std::unique_ptr<TCompiledScript> CompileProgram(std::string_view text,
                                                const TraFunctionRegistry& registry);

}  // namespace zorv::script
