// SPDX-License-Identifier: Apache-2.0
// The registry of report-language functions: names to function classes.
//
// Names are compared without regard to the case of ASCII letters and keep the spelling they
// were registered with. Registering a name that is present replaces its class in place (the
// entry keeps its position in registration order); unregistering a name that is absent does
// nothing. Each entry compiles its class's declaration text on first use and keeps it until
// the entry changes.
//
// Thread-safe: lookups share a lock, changes take it alone. Every change raises Generation(),
// so a caller that caches what it found can tell when to look again; no two registries of the
// process ever show the same generation.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/export.h"
#include "script/declaration.h"
#include "script/system_function.h"

namespace zorv {

// What a caller needs to call a registered function.
struct ZORV_API TraBoundFunction {
  const TraFunctionClass* Class = nullptr;  // the registered class; null in an unbound value
  std::shared_ptr<const TraDeclaration> Declaration;  // compiled from Class->Signature()
};

// One line of the language's function list.
struct ZORV_API TraFunctionListing {
  std::string Name;       // as registered
  std::string Category;   // "String", "Math", ...
  std::string Signature;  // the class's declaration text, as it gives it
  std::string CallText;   // "rfRound(f, iDec);" (empty when the signature does not compile)
};

// Names of report-language functions and their classes; see the file's head for the rules.
// The process's own is FunctionRegistry(); a separate one serves tests and tools.
class ZORV_API TraFunctionRegistry {
 public:
  // An empty registry.
  TraFunctionRegistry();
  TraFunctionRegistry(const TraFunctionRegistry&) = delete;
  TraFunctionRegistry& operator=(const TraFunctionRegistry&) = delete;

  // cls must outlive its registration. Raises EScriptError for a name that is not an
  // identifier.
  void Register(std::string_view name, const TraFunctionClass& cls);
  // Removes name's entry; nothing when there is none.
  void Unregister(std::string_view name);
  // The class registered under name, or null.
  const TraFunctionClass* Find(std::string_view name) const;
  // The class and compiled declaration of name; false when the name is not registered.
  // Raises EScriptError when the class's declaration text does not compile.
  bool TryBind(std::string_view name, TraBoundFunction& bound) const;
  // As TryBind, but raises EScriptError "Unknown function '<name>'" when absent.
  TraBoundFunction Bind(std::string_view name) const;

  // Registered names in registration order.
  std::vector<std::string> Names() const;
  // One line per registered function, in registration order.
  std::vector<TraFunctionListing> Listing() const;
  // The number of registered names.
  int Count() const;
  // Raised by every change (see the file's head): a caller compares it with the one it kept to
  // know whether what it found may be stale.
  std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

 private:
  struct TEntry {
    std::string Name;
    const TraFunctionClass* Class = nullptr;
    std::uint64_t Order = 0;
    mutable std::shared_ptr<const TraDeclaration> Declaration;  // compiled on first use
    // Set once Declaration is, which then no longer changes while the entry does not: readers
    // that see it need not wait for the lock that fills it.
    mutable std::atomic<bool> Compiled{false};
  };
  // Hash and equality of names without regard to the case of ASCII letters.
  struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct TNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::shared_ptr<const TraDeclaration> DeclarationOf(const TEntry& entry) const;

  mutable std::shared_mutex lock_;
  std::unordered_map<std::string, TEntry, TNameHash, TNameEqual> entries_;
  std::uint64_t next_order_ = 0;
  std::atomic<std::uint64_t> generation_;
};

// The process's registry, which report scripts use. Never destroyed.
ZORV_API TraFunctionRegistry& FunctionRegistry();

// The operations on the process's registry.
ZORV_API void RegisterFunction(std::string_view name, const TraFunctionClass& cls);
ZORV_API void UnregisterFunction(std::string_view name);
ZORV_API const TraFunctionClass* FindFunction(std::string_view name);

}  // namespace zorv
