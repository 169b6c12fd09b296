// SPDX-License-Identifier: Apache-2.0
// System functions of the report language and their class references.
//
// A system function is a class derived from TraStringFunction or TraMathFunction (or from
// TraSystemFunction for another category). Its class-level operations -- Category, Signature,
// IsFunction, HasParams -- are static members: a subclass declares its own to override the
// base's, and the class reference (TraFunctionClass) reaches the most derived one, so they are
// asked without an instance. Execute runs on an instance. A function object keeps nothing
// between calls.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "core/component.h"
#include "core/export.h"
#include "script/param_list.h"

namespace zorv {

// The base of the system functions: a subclass gives its static class-level operations and
// Execute, and is registered through FunctionClassOf.
class ZORV_API TraSystemFunction : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // The category the function is filed under; empty here.
  static std::string_view Category() { return {}; }
  // The declaration text the function's parameters and result are compiled from; empty here.
  static std::string_view Signature() { return {}; }
  // True for a function (returns a value), false for a procedure.
  static bool IsFunction() { return true; }
  // Whether it takes parameters; true here. Calls follow the compiled Signature, not this flag
  // or IsFunction.
  static bool HasParams() { return true; }

  // Reads the parameters from their slots, computes, and writes the result slot last.
  // Raises what the computation raises; the result slot is then left as it was.
  virtual void Execute(TraParamList& params) = 0;
};

// The base of the functions on text.
class ZORV_API TraStringFunction : public TraSystemFunction {
  ZORV_DECLARE_CLASS()
 public:
  // "String".
  static std::string_view Category() { return "String"; }
};

// The base of the numeric functions.
class ZORV_API TraMathFunction : public TraSystemFunction {
  ZORV_DECLARE_CLASS()
 public:
  // "Math".
  static std::string_view Category() { return "Math"; }
};

// The class reference of a system function: its class (name, parent, factory) and its
// class-level operations. Instances are static (see FunctionClassOf) and never freed; one in a
// loaded module lives until the module is unloaded, which unregisters it first.
class ZORV_API TraFunctionClass {
 public:
  // A class-level operation: Category or Signature (text), IsFunction or HasParams (a flag).
  using TTextOp = std::string_view (*)();
  using TFlagOp = bool (*)();
  // The reference of class info with its static operations; FunctionClassOf makes it.
  TraFunctionClass(const TClassInfo& info, TTextOp category, TTextOp signature, TFlagOp is_function,
                   TFlagOp has_params)
      : info_(info),
        category_(category),
        signature_(signature),
        is_function_(is_function),
        has_params_(has_params) {}
  TraFunctionClass(const TraFunctionClass&) = delete;
  TraFunctionClass& operator=(const TraFunctionClass&) = delete;

  // The function's class reference and its name.
  const TClassInfo& ClassInfo() const { return info_; }
  const char* ClassName() const { return info_.Name; }
  // The most derived class's static operations of the same names (see TraSystemFunction).
  std::string_view Category() const { return category_(); }
  std::string_view Signature() const { return signature_(); }
  bool IsFunction() const { return is_function_(); }
  bool HasParams() const { return has_params_(); }

  // A new function object, through the class's virtual constructor. Raises EScriptError for a
  // class without one (an abstract class).
  std::unique_ptr<TraSystemFunction> Create() const;

 private:
  const TClassInfo& info_;
  TTextOp category_;
  TTextOp signature_;
  TFlagOp is_function_;
  TFlagOp has_params_;
};

// The class reference of T, made on first use.
template <class T>
const TraFunctionClass& FunctionClassOf() {
  static_assert(std::is_base_of_v<TraSystemFunction, T>);
  static const TraFunctionClass cls(T::StaticClass(), &T::Category, &T::Signature, &T::IsFunction,
                                    &T::HasParams);
  return cls;
}

}  // namespace zorv
