// SPDX-License-Identifier: Apache-2.0
// The syntax tree of compiled report scripts and its evaluation.
//
// Not part of the layer's interface: built by the parser (script_parser.cpp), run through
// TScriptExpression and TScriptProgram. Nodes are immutable after parsing except for the
// function-call cache in TCallExpr, which is why a compiled script runs on one thread at a time.
// Nodes live in their compiled script's arena and refer to each other and to names by plain
// pointers and views into it; most own nothing and are never destroyed one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/function_registry.h"
#include "script/param_list.h"
#include "script/script_arena.h"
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
  TExpr(const TExpr&) = delete;
  TExpr& operator=(const TExpr&) = delete;
  virtual void Eval(TEvalContext& ctx, TScriptValue& out) const = 0;
  const std::size_t Offset;  // of the node's first token, for messages

 protected:
  ~TExpr() = default;  // the arena destroys nodes by their own type
};

// A constant; a string's bytes lie in the arena.
class TLiteralExpr final : public TExpr {
 public:
  explicit TLiteralExpr(std::size_t offset) : TExpr(offset) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  TScriptType Type = TScriptType::Integer;
  std::int32_t Integer = 0;
  bool Boolean = false;
  long double Extended = 0;
  std::string_view String;
};

enum class TUnaryOp : std::uint8_t { Negate, Plus, Not };

class TUnaryExpr final : public TExpr {
 public:
  TUnaryExpr(std::size_t offset, TUnaryOp op, const TExpr* operand)
      : TExpr(offset), Op(op), Operand(operand) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  TUnaryOp Op;
  const TExpr* Operand;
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
    const TExpr* Operand;
  };
  TChainExpr(std::size_t offset, const TExpr* first) : TExpr(offset), First(first) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  const TExpr* First;
  TArenaList<TLink> Links;
};

// The only node that owns memory of its own (its binding cache): the arena destroys it.
class TCallExpr final : public TExpr {
 public:
  TCallExpr(std::size_t offset, std::string_view name, TArenaList<const TExpr*> args,
            std::uint64_t generation, TraBoundFunction bound);
  ~TCallExpr();
  TCallExpr(const TCallExpr&) = delete;
  TCallExpr& operator=(const TCallExpr&) = delete;
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  // Runs the call; out receives the result of a function and is left alone for a procedure.
  void Call(TEvalContext& ctx, TScriptValue* out) const;

  std::string_view Name;
  TArenaList<const TExpr*> Args;

 private:
  void Rebind(TEvalContext& ctx) const;
  // Cache of the binding, renewed when the registry's generation moves on.
  mutable std::uint64_t generation_;
  mutable TraBoundFunction bound_;
  mutable std::unique_ptr<TraParamList> params_;  // never null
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
  TNameExpr(std::size_t offset, std::string_view name) : TExpr(offset), Name(name) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  std::string_view Name;
};

class TIndexExpr final : public TExpr {
 public:
  TIndexExpr(std::size_t offset, std::string_view object, const TExpr* index)
      : TExpr(offset), Object(object), Index(index) {}
  void Eval(TEvalContext& ctx, TScriptValue& out) const override;
  std::string_view Object;
  const TExpr* Index;
};

class TStmt {
 public:
  explicit TStmt(std::size_t offset) : Offset(offset) {}
  TStmt(const TStmt&) = delete;
  TStmt& operator=(const TStmt&) = delete;
  virtual void Exec(TEvalContext& ctx) const = 0;
  const std::size_t Offset;

 protected:
  ~TStmt() = default;  // the arena destroys nodes by their own type
};

class TBlockStmt final : public TStmt {
 public:
  using TStmt::TStmt;
  void Exec(TEvalContext& ctx) const override;
  TArenaList<const TStmt*> Body;
};

class TAssignLocalStmt final : public TStmt {
 public:
  TAssignLocalStmt(std::size_t offset, int slot, std::string_view name, const TExpr* value)
      : TStmt(offset), Slot(slot), Name(name), Value(value) {}
  void Exec(TEvalContext& ctx) const override;
  int Slot;
  std::string_view Name;
  const TExpr* Value;
};

class TAssignNameStmt final : public TStmt {
 public:
  TAssignNameStmt(std::size_t offset, std::string_view name, const TExpr* value)
      : TStmt(offset), Name(name), Value(value) {}
  void Exec(TEvalContext& ctx) const override;
  std::string_view Name;
  const TExpr* Value;
};

class TIfStmt final : public TStmt {
 public:
  TIfStmt(std::size_t offset, const TExpr* condition, const TStmt* then_part,
          const TStmt* else_part)
      : TStmt(offset), Condition(condition), Then(then_part), Else(else_part) {}
  void Exec(TEvalContext& ctx) const override;
  const TExpr* Condition;
  const TStmt* Then;
  const TStmt* Else;  // may be null
};

class TCallStmt final : public TStmt {
 public:
  TCallStmt(std::size_t offset, const TCallExpr* call) : TStmt(offset), Call(call) {}
  void Exec(TEvalContext& ctx) const override;
  const TCallExpr* Call;
};

// A compiled expression or program: its arena with the tree, and the source (in the arena)
// its offsets refer to. An owned resource, not a value.
class TCompiledScript {
 public:
  TCompiledScript(std::string_view source, const TraFunctionRegistry& registry)
      : Source(Arena.Copy(source)), Registry(registry) {}
  TScriptArena Arena;  // first: the tree and the source live in it
  const std::string_view Source;
  const TraFunctionRegistry& Registry;
  const TExpr* Expression = nullptr;        // set for an expression
  const TStmt* Program = nullptr;           // set for a program
  std::vector<TScriptValue> LocalDefaults;  // one per declared variable, typed
};

// Parsers; raise EScriptError naming the position. The script is made with the text to
// compile and receives the tree.
void CompileExpression(TCompiledScript& script);
void CompileProgram(TCompiledScript& script);
// As CompileProgram, going on after each error: every error of the text, in its order.
std::vector<TScriptDiagnostic> CheckProgram(TCompiledScript& script);

}  // namespace zorv::script
