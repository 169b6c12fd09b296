// SPDX-License-Identifier: Apache-2.0
// Evaluation of the syntax tree.
#include "script/script_ast.h"

#include <cmath>
#include <limits>

#include "core/exception.h"
#include "script/script_error.h"
#include "script/script_lexer.h"
#include "script/thread_spare.h"

namespace zorv::script {

// Both paths throw, so callers treat a call as the end of evaluation. The position text is
// appended to every message, but only the non-math error also carries the line and column worked
// out from the offset.
void RunError(const TEvalContext& ctx, std::size_t offset, const std::string& what, bool math) {
  std::string message = what + DescribePosition(ctx.Source, offset);
  if (math) throw EMathError(std::move(message));
  const TTextPosition at = PositionOf(ctx.Source, offset);
  throw EScriptError(std::move(message), static_cast<int>(at.Line), static_cast<int>(at.Column));
}

namespace {

// Spells each operator as scripts write it, for error messages. "?" is reached only by a value
// outside the listed enumerators.
const char* OpText(TBinaryOp op) {
  switch (op) {
    case TBinaryOp::Add:
      return "+";
    case TBinaryOp::Subtract:
      return "-";
    case TBinaryOp::Multiply:
      return "*";
    case TBinaryOp::Divide:
      return "/";
    case TBinaryOp::IntDiv:
      return "div";
    case TBinaryOp::Mod:
      return "mod";
    case TBinaryOp::And:
      return "and";
    case TBinaryOp::Or:
      return "or";
    case TBinaryOp::Xor:
      return "xor";
    case TBinaryOp::Equal:
      return "=";
    case TBinaryOp::NotEqual:
      return "<>";
    case TBinaryOp::Less:
      return "<";
    case TBinaryOp::Greater:
      return ">";
    case TBinaryOp::LessEqual:
      return "<=";
    case TBinaryOp::GreaterEqual:
      return ">=";
  }
  return "?";
}

// The message names the operator and the types of both operands, e.g. div applied to a String and
// an Integer.
[[noreturn]] void Incompatible(const TEvalContext& ctx, std::size_t offset, TBinaryOp op,
                               const TScriptValue& a, const TScriptValue& b) {
  RunError(ctx, offset,
           Format("Operator %s cannot be applied to %s and %s", OpText(op), ScriptTypeName(a.Type),
                  ScriptTypeName(b.Type)));
}

// Overflow is reported only when finite operands gave a non-finite result. An infinite or NaN
// operand passes its value on without an error.
void CheckFinite(const TEvalContext& ctx, std::size_t offset, long double result, long double a,
                 long double b) {
  if (!std::isfinite(result) && std::isfinite(a) && std::isfinite(b)) {
    RunError(ctx, offset, "Floating point overflow", true);
  }
}

// Uses only operator<, so a NaN operand makes both tests false and yields 0. That is why
// CompareResult is told separately about unordered operands.
template <class T>
int Compare3(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Turns a three-way result (-1, 0, 1) into the truth of a comparison operator. Apply calls it only
// for the six comparison operators.
bool CompareResult(TBinaryOp op, int c, bool unordered) {
  if (unordered) return op == TBinaryOp::NotEqual;  // NaN compares unequal to everything
  switch (op) {
    case TBinaryOp::Equal:
      return c == 0;
    case TBinaryOp::NotEqual:
      return c != 0;
    case TBinaryOp::Less:
      return c < 0;
    case TBinaryOp::Greater:
      return c > 0;
    case TBinaryOp::LessEqual:
      return c <= 0;
    case TBinaryOp::GreaterEqual:
      return c >= 0;
    default:
      return false;
  }
}

// left := left op right.
void Apply(const TEvalContext& ctx, std::size_t offset, TBinaryOp op, TScriptValue& left,
           const TScriptValue& right) {
  // Both flags describe the operands as they arrive, before left is overwritten with the result.
  const bool both_int = left.Type == TScriptType::Integer && right.Type == TScriptType::Integer;
  const bool both_num = left.IsNumber() && right.IsNumber();
  switch (op) {
    case TBinaryOp::Add:
    case TBinaryOp::Subtract:
    case TBinaryOp::Multiply: {
      // Only + joins strings; - and * on strings fall through to Incompatible.
      if (op == TBinaryOp::Add && left.Type == TScriptType::String &&
          right.Type == TScriptType::String) {
        // The limit is checked before appending, so left is unchanged when the error is thrown.
        if (left.String.size() + right.String.size() > kMaxScriptString) {
          RunError(ctx, offset,
                   Format("String too long: %zu bytes, more than the limit of %zu",
                          left.String.size() + right.String.size(), kMaxScriptString));
        }
        left.String += right.String;
        return;
      }
      if (both_int) {
        std::int32_t r;
        // The builtins store the wrapped result and report overflow. For example, 2147483647 + 1
        // overflows and raises "Integer overflow in 2147483647 + 1", so r is kept only when no
        // overflow occurred.
        bool overflow =
            op == TBinaryOp::Add        ? __builtin_add_overflow(left.Integer, right.Integer, &r)
            : op == TBinaryOp::Subtract ? __builtin_sub_overflow(left.Integer, right.Integer, &r)
                                        : __builtin_mul_overflow(left.Integer, right.Integer, &r);
        if (overflow) {
          RunError(ctx, offset,
                   Format("Integer overflow in %d %s %d", left.Integer, OpText(op), right.Integer),
                   true);
        }
        left.Integer = r;
        return;
      }
      if (!both_num) Incompatible(ctx, offset, op, left, right);
      // A mix of Integer and Extended is worked in long double, so 1 + 0.5 gives 1.5 through
      // SetExtended.
      const long double a = left.AsExtended();
      const long double b = right.AsExtended();
      const long double r = op == TBinaryOp::Add        ? a + b
                            : op == TBinaryOp::Subtract ? a - b
                                                        : a * b;
      CheckFinite(ctx, offset, r, a, b);
      left.SetExtended(r);
      return;
    }
    case TBinaryOp::Divide: {
      if (!both_num) Incompatible(ctx, offset, op, left, right);
      // Division always works in long double, even for two Integers, so 7 / 2 gives 3.5.
      const long double a = left.AsExtended();
      const long double b = right.AsExtended();
      // A zero divisor is an error for any dividend but NaN, 0 / 0 included. NaN / 0 goes on to
      // give NaN.
      if (b == 0 && !std::isnan(a)) RunError(ctx, offset, "Division by zero", true);
      const long double r = a / b;
      CheckFinite(ctx, offset, r, a, b);
      left.SetExtended(r);
      return;
    }
    case TBinaryOp::IntDiv:
    case TBinaryOp::Mod: {
      // div and mod accept only two Integers.
      if (!both_int) Incompatible(ctx, offset, op, left, right);
      if (right.Integer == 0) RunError(ctx, offset, "Division by zero", true);
      // The minimum int32 divided by -1 has no int32 quotient, and evaluating it in C++ is
      // undefined. Its remainder is 0, so mod answers directly and div reports the overflow.
      if (left.Integer == std::numeric_limits<std::int32_t>::min() && right.Integer == -1) {
        if (op == TBinaryOp::Mod) {
          left.Integer = 0;
          return;
        }
        RunError(ctx, offset, Format("Integer overflow in %d div -1", left.Integer), true);
      }
      // C++ truncates toward zero, so -7 div 2 is -3 and -7 mod 2 is -1.
      left.Integer =
          op == TBinaryOp::IntDiv ? left.Integer / right.Integer : left.Integer % right.Integer;
      return;
    }
    case TBinaryOp::And:
    case TBinaryOp::Or:
    case TBinaryOp::Xor: {
      // On Booleans these are logical, with xor as inequality. Both operands are already evaluated
      // here, because short-circuiting happens in TChainExpr.
      if (left.Type == TScriptType::Boolean && right.Type == TScriptType::Boolean) {
        left.Boolean = op == TBinaryOp::And  ? (left.Boolean && right.Boolean)
                       : op == TBinaryOp::Or ? (left.Boolean || right.Boolean)
                                             : (left.Boolean != right.Boolean);
        return;
      }
      if (!both_int) Incompatible(ctx, offset, op, left, right);
      // On Integers these are bitwise: 6 and 3 gives 2, 6 xor 3 gives 5.
      left.Integer = op == TBinaryOp::And  ? (left.Integer & right.Integer)
                     : op == TBinaryOp::Or ? (left.Integer | right.Integer)
                                           : (left.Integer ^ right.Integer);
      return;
    }
    case TBinaryOp::Equal:
    case TBinaryOp::NotEqual:
    case TBinaryOp::Less:
    case TBinaryOp::Greater:
    case TBinaryOp::LessEqual:
    case TBinaryOp::GreaterEqual: {
      bool result;
      // Two Integers are compared exactly. Only a mix with Extended goes through long double.
      if (both_int) {
        result = CompareResult(op, Compare3(left.Integer, right.Integer), false);
      } else if (both_num) {
        const long double a = left.AsExtended();
        const long double b = right.AsExtended();
        // If either side is NaN, every comparison is false except <>, which is true.
        result = CompareResult(op, Compare3(a, b), std::isnan(a) || std::isnan(b));
      } else if (left.Type == TScriptType::String && right.Type == TScriptType::String) {
        // Byte order, as the platform compares text without a locale.
        const int c = left.String.compare(right.String);
        // The sign of compare is reduced to -1, 0 or 1.
        result = CompareResult(op, c < 0 ? -1 : (c > 0 ? 1 : 0), false);
      } else if (left.Type == TScriptType::Boolean && right.Type == TScriptType::Boolean) {
        // false orders before true.
        result = CompareResult(op, Compare3(int{left.Boolean}, int{right.Boolean}), false);
      } else {
        // Incompatible throws, so result is never read unset.
        Incompatible(ctx, offset, op, left, right);
      }
      // Whatever type left had, it is replaced by the Boolean result.
      left.SetBoolean(result);
      return;
    }
  }
}

}  // namespace

// Copies the one field that matches the literal's type. assign lets out reuse its existing string
// room.
void TLiteralExpr::Eval(TEvalContext& /*ctx*/, TScriptValue& out) const {
  out.Type = Type;
  switch (Type) {
    case TScriptType::Extended:
      out.Extended = Extended;
      break;
    case TScriptType::Integer:
      out.Integer = Integer;
      break;
    case TScriptType::String:
      out.String.assign(String);
      break;
    case TScriptType::Boolean:
      out.Boolean = Boolean;
      break;
  }
}

// Works on the operand's value in out, in place. A type no case handles falls out of the switch to
// the error below.
void TUnaryExpr::Eval(TEvalContext& ctx, TScriptValue& out) const {
  Operand->Eval(ctx, out);
  switch (Op) {
    case TUnaryOp::Negate:
      if (out.Type == TScriptType::Integer) {
        // Negating the minimum int32 has no int32 result.
        if (out.Integer == std::numeric_limits<std::int32_t>::min()) {
          RunError(ctx, Offset, Format("Integer overflow in -(%d)", out.Integer), true);
        }
        out.Integer = -out.Integer;
        return;
      }
      if (out.Type == TScriptType::Extended) {
        out.Extended = -out.Extended;
        return;
      }
      break;
    case TUnaryOp::Plus:
      if (out.IsNumber()) return;
      break;
    case TUnaryOp::Not:
      if (out.Type == TScriptType::Boolean) {
        out.Boolean = !out.Boolean;
        return;
      }
      if (out.Type == TScriptType::Integer) {
        // not on an Integer is the bitwise complement, so not 0 gives -1.
        out.Integer = ~out.Integer;
        return;
      }
      break;
  }
  const char* op = Op == TUnaryOp::Negate ? "-" : Op == TUnaryOp::Plus ? "+" : "not";
  RunError(ctx, Offset,
           Format("Operator %s cannot be applied to %s", op, ScriptTypeName(out.Type)));
}

// Links are applied left to right into out. right is reused across links, so its string room
// carries over.
void TChainExpr::Eval(TEvalContext& ctx, TScriptValue& out) const {
  First->Eval(ctx, out);
  TScriptValue right;
  for (const TLink& link : Links) {
    // and/or on Booleans stop as soon as the result is known.
    if (out.Type == TScriptType::Boolean && ((link.Op == TBinaryOp::And && !out.Boolean) ||
                                             (link.Op == TBinaryOp::Or && out.Boolean))) {
      continue;
    }
    link.Operand->Eval(ctx, right);
    Apply(ctx, link.Offset, link.Op, out, right);
  }
}

namespace {
void FreeParams(TraParamList* params) { delete params; }
// The parameter list of the last call a thread dropped, for its next call: its texts keep their
// room.
using TSpareParams = TThreadSpare<TraParamList, &FreeParams>;
}  // namespace

// Reuses the parameter list a thread kept, if there is one, reshaping it for the bound
// declaration. Otherwise it builds a new one.
TCallExpr::TCallExpr(std::size_t offset, std::string_view name, TArenaList<const TExpr*> args,
                     std::uint64_t generation, TraBoundFunction bound)
    : TExpr(offset),
      Name(name),
      Args(args),
      generation_(generation),
      bound_(std::move(bound)),
      params_(TSpareParams::Take()) {
  if (params_ != nullptr) {
    params_->Assign(*bound_.Declaration);
  } else {
    params_ = std::make_unique<TraParamList>(*bound_.Declaration);
  }
}

// Hands the parameter list to the thread's spare, to be used by the next TCallExpr made on this
// thread.
TCallExpr::~TCallExpr() { TSpareParams::Keep(params_.release()); }

// Runs when the registry's generation differs from the one recorded at the last bind. The name is
// looked up again and the new generation recorded, so later calls skip this until the registry
// changes again.
void TCallExpr::Rebind(TEvalContext& ctx) const {
  const std::uint64_t generation = ctx.Registry.Generation();
  TraBoundFunction bound;
  if (!ctx.Registry.TryBind(Name, bound)) {
    RunError(ctx, Offset, "Function '" + std::string(Name) + "' is no longer registered");
  }
  // The argument expressions were fixed when the script was compiled, so a redeclared function
  // must keep the same arity.
  if (bound.Declaration->ParamCount() != static_cast<int>(Args.size())) {
    RunError(ctx, Offset,
             Format("%s now takes %d arguments, not %zu", bound.Declaration->Name.c_str(),
                    bound.Declaration->ParamCount(), Args.size()));
  }
  // The parameter list is reshaped before bound_ is replaced, so both describe the same
  // declaration.
  params_->Assign(*bound.Declaration);
  bound_ = std::move(bound);
  generation_ = generation;
}

// Arguments are evaluated and checked one by one, in order, so an earlier argument's effects
// happen before a later one fails.
void TCallExpr::Call(TEvalContext& ctx, TScriptValue* out) const {
  if (generation_ != ctx.Registry.Generation()) Rebind(ctx);
  const TraDeclaration& decl = *bound_.Declaration;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    Args[i]->Eval(ctx, argument_);
    const int slot = static_cast<int>(i);
    const TScriptType want = params_->SlotType(slot);
    // An Integer may fill an Extended parameter; any other mismatch is an error at that argument's
    // own offset.
    if (argument_.Type != want &&
        !(want == TScriptType::Extended && argument_.Type == TScriptType::Integer)) {
      RunError(
          ctx, Args[i]->Offset,
          Format("Argument %zu (%s) of %s must be %s, not %s", i + 1, decl.Params[i].Name.c_str(),
                 decl.Name.c_str(), ScriptTypeName(want), ScriptTypeName(argument_.Type)));
    }
    params_->AssignArgument(slot, argument_);
  }
  const int result = decl.ResultIndex();
  // The result slot is cleared so the function starts from an empty value.
  if (result >= 0) params_->ClearSlot(result);
  // A fresh function object is made for every call.
  std::unique_ptr<TraSystemFunction> fn = bound_.Class->Create();
  fn->Execute(*params_);
  // A call statement passes no out, so any result is dropped.
  if (out == nullptr) return;
  // The procedure has already run when this error is raised.
  if (result < 0) RunError(ctx, Offset, "Procedure " + decl.Name + " has no value");
  params_->ReadSlot(result, *out);
}

void TCallExpr::Eval(TEvalContext& ctx, TScriptValue& out) const { Call(ctx, &out); }

void TLocalExpr::Eval(TEvalContext& ctx, TScriptValue& out) const {
  // The local's value is copied, so out owns its own string.
  out = ctx.Locals[static_cast<std::size_t>(Slot)];
}

void TNameExpr::Eval(TEvalContext& ctx, TScriptValue& out) const {
  // Names that are not locals go to the resolver. A missing resolver reads like an unknown name.
  if (ctx.Resolver == nullptr || !ctx.Resolver->ReadName(Name, out)) {
    RunError(ctx, Offset, "Undeclared identifier '" + std::string(Name) + "'");
  }
}

void TIndexExpr::Eval(TEvalContext& ctx, TScriptValue& out) const {
  TScriptValue index;
  // The index is evaluated before the resolver is asked, so its effects happen even when the name
  // is unknown.
  Index->Eval(ctx, index);
  if (ctx.Resolver == nullptr || !ctx.Resolver->ReadIndexed(Object, index, out)) {
    RunError(ctx, Offset, "Undeclared identifier '" + std::string(Object) + "'");
  }
}

void TBlockStmt::Exec(TEvalContext& ctx) const {
  // Statements run in order. A thrown error stops the rest.
  for (const TStmt* s : Body) s->Exec(ctx);
}

void TAssignLocalStmt::Exec(TEvalContext& ctx) const {
  TScriptValue& target = ctx.Locals[static_cast<std::size_t>(Slot)];
  TScriptValue value;
  Value->Eval(ctx, value);
  // The variable's type is the type of its current value. The value is evaluated first, so its
  // effects happen before a type mismatch is reported. An Integer stored into an Extended variable
  // becomes a whole-number Extended, e.g. 3 is kept as 3.0.
  if (value.Type == target.Type) {
    target = std::move(value);
  } else if (target.Type == TScriptType::Extended && value.Type == TScriptType::Integer) {
    target.Extended = value.Integer;
  } else {
    RunError(ctx, Value->Offset,
             Format("Cannot assign %s to the %s variable %s", ScriptTypeName(value.Type),
                    ScriptTypeName(target.Type), std::string(Name).c_str()));
  }
}

void TAssignNameStmt::Exec(TEvalContext& ctx) const {
  TScriptValue value;
  Value->Eval(ctx, value);
  // The value is evaluated before the resolver is asked to store it.
  if (ctx.Resolver == nullptr || !ctx.Resolver->WriteName(Name, value)) {
    RunError(ctx, Offset, "Undeclared identifier '" + std::string(Name) + "'");
  }
}

void TIfStmt::Exec(TEvalContext& ctx) const {
  TScriptValue condition;
  Condition->Eval(ctx, condition);
  // No other type stands in for a Boolean: an Integer condition is an error.
  if (condition.Type != TScriptType::Boolean) {
    RunError(ctx, Condition->Offset,
             Format("The condition must be Boolean, not %s", ScriptTypeName(condition.Type)));
  }
  if (condition.Boolean) {
    Then->Exec(ctx);
  } else if (Else != nullptr) {
    Else->Exec(ctx);
  }
}

// Passing no output makes Call discard any function result.
void TCallStmt::Exec(TEvalContext& ctx) const { Call->Call(ctx, nullptr); }

}  // namespace zorv::script
