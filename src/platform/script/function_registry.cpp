// SPDX-License-Identifier: Apache-2.0

#include "script/function_registry.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "script/script_error.h"
#include "script/script_lexer.h"

namespace zorv {

ZORV_IMPLEMENT_EXCEPTION(EScriptError);
ZORV_IMPLEMENT_EXCEPTION(EMathError);

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Generations of every registry come from one counter, so that a generation stands for one
// registry in one state.
std::uint64_t NewGeneration() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The last name a thread bound and the generation it was bound in: scripts call the same few
// functions again and again, and the binding holds as long as that generation does.
struct TLastBinding {
  std::uint64_t Generation = 0;  // 0: none
  std::string Name;
  TraBoundFunction Bound;
  ~TLastBinding();
};
thread_local bool last_binding_gone = false;  // trivial, so readable to the thread's very end
TLastBinding::~TLastBinding() { last_binding_gone = true; }

bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}
}  // namespace

std::size_t TraFunctionRegistry::TNameHash::operator()(std::string_view name) const {
  // Eight bytes at a time, each with bit 5 cleared: a letter's two cases hash alike (other
  // characters that fall together only collide).
  constexpr std::uint64_t kFold = ~0x2020202020202020ULL;
  std::uint64_t h = name.size();
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    h = (h ^ (word & kFold)) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  if (i < name.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + i, name.size() - i);
    h = (h ^ (word & kFold)) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  return static_cast<std::size_t>(h);
}

bool TraFunctionRegistry::TNameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

TraFunctionRegistry::TraFunctionRegistry() : generation_(NewGeneration()) {}

void TraFunctionRegistry::Register(std::string_view name, const TraFunctionClass& cls) {
  if (!IsIdentifier(name)) {
    throw EScriptError(
        Format(N_("Cannot register the function '%s' of class %s: the name is not an identifier"),
               script::Shorten(name).c_str(), cls.ClassName()));
  }
  std::unique_lock guard(lock_);
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    TEntry& entry = entries_.try_emplace(std::string(name)).first->second;
    entry.Name.assign(name);
    entry.Class = &cls;
    entry.Order = next_order_++;
  } else {
    it->second.Class = &cls;
    it->second.Declaration.reset();
    it->second.Compiled.store(false, std::memory_order_relaxed);
  }
  generation_.store(NewGeneration(), std::memory_order_release);
}

void TraFunctionRegistry::Unregister(std::string_view name) {
  std::unique_lock guard(lock_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  entries_.erase(it);
  generation_.store(NewGeneration(), std::memory_order_release);
}

const TraFunctionClass* TraFunctionRegistry::Find(std::string_view name) const {
  std::shared_lock guard(lock_);
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.Class;
}

std::shared_ptr<const TraDeclaration> TraFunctionRegistry::DeclarationOf(
    const TEntry& entry) const {
  // Called under the shared lock: the entry's cache is filled once, under a mutex of its own.
  if (entry.Compiled.load(std::memory_order_acquire)) return entry.Declaration;
  static std::mutex fill;
  std::lock_guard fill_guard(fill);
  if (!entry.Declaration) {
    entry.Declaration =
        std::make_shared<const TraDeclaration>(CompileDeclaration(entry.Class->Signature()));
    entry.Compiled.store(true, std::memory_order_release);
  }
  return entry.Declaration;
}

bool TraFunctionRegistry::TryBind(std::string_view name, TraBoundFunction& bound) const {
  thread_local TLastBinding last;
  if (!last_binding_gone && last.Generation == Generation() && last.Name == name) {
    bound = last.Bound;
    return true;
  }
  std::shared_lock guard(lock_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  bound.Class = it->second.Class;
  bound.Declaration = DeclarationOf(it->second);
  if (!last_binding_gone) {
    last.Generation = generation_.load(std::memory_order_relaxed);  // fixed while the lock is held
    last.Name.assign(name);
    last.Bound = bound;
  }
  return true;
}

TraBoundFunction TraFunctionRegistry::Bind(std::string_view name) const {
  TraBoundFunction bound;
  if (!TryBind(name, bound)) {
    throw EScriptError(Format(N_("Unknown function '%s'"), script::Shorten(name).c_str()));
  }
  return bound;
}

std::vector<std::string> TraFunctionRegistry::Names() const {
  std::shared_lock guard(lock_);
  std::vector<const TEntry*> ordered;
  for (const auto& [key, entry] : entries_) ordered.push_back(&entry);
  std::sort(ordered.begin(), ordered.end(),
            [](const TEntry* a, const TEntry* b) { return a->Order < b->Order; });
  std::vector<std::string> names;
  names.reserve(ordered.size());
  for (const TEntry* e : ordered) names.push_back(e->Name);
  return names;
}

std::vector<TraFunctionListing> TraFunctionRegistry::Listing() const {
  std::vector<TraFunctionListing> list;
  for (const std::string& name : Names()) {
    TraBoundFunction bound;
    TraFunctionListing line;
    line.Name = name;
    try {
      if (!TryBind(name, bound)) continue;  // unregistered meanwhile
      line.CallText = bound.Declaration->CallText();
    } catch (const EScriptError&) {
      // A signature that does not compile is still listed, without a call text.
      const TraFunctionClass* cls = Find(name);
      if (cls == nullptr) continue;
      bound.Class = cls;
    }
    line.Category.assign(bound.Class->Category());
    line.Signature.assign(bound.Class->Signature());
    list.push_back(std::move(line));
  }
  return list;
}

int TraFunctionRegistry::Count() const {
  std::shared_lock guard(lock_);
  return static_cast<int>(entries_.size());
}

TraFunctionRegistry& FunctionRegistry() {
  static TraFunctionRegistry* registry = new TraFunctionRegistry();  // lookups may run at exit
  return *registry;
}

void RegisterFunction(std::string_view name, const TraFunctionClass& cls) {
  FunctionRegistry().Register(name, cls);
}

void UnregisterFunction(std::string_view name) { FunctionRegistry().Unregister(name); }

const TraFunctionClass* FindFunction(std::string_view name) {
  return FunctionRegistry().Find(name);
}

}  // namespace zorv
