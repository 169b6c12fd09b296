// SPDX-License-Identifier: Apache-2.0

#include "core/object.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/properties.h"

namespace zorv {

// Walks the Parent chain from this class and compares addresses, since each class has exactly one
// static TClassInfo. A class counts as inheriting from itself, and the walk ends at TObject, whose
// Parent is null.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Parent) {
    if (c == &other) return true;
  }
  return false;
}

// One shared empty table. A function-local static is built once, even when several threads call
// this at the same time.
const std::vector<TPropInfo>& NoProperties() {
  static const std::vector<TPropInfo> none;
  return none;
}

const TClassInfo& TObject::StaticClass() {
  // Parent is null here, so every InheritsFrom walk and every property chain stops at TObject.
  static const TClassInfo info{"TObject", nullptr, &CreateObjectOf<TObject>, &NoProperties};
  return info;
}

namespace {
// Maps only the ASCII letters. Bytes above 127 pass through unchanged, so non-ASCII letters keep
// their case in every comparison.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Classes and aliases live in separate maps. GetClass sees only Classes, and GetClassOrAlias tries
// Classes first, so a class name shadows an alias with the same spelling.
struct TRegistry {
  std::shared_mutex Lock;
  std::map<std::string, TClass> Classes;  // key: upper-cased name
  std::map<std::string, TClass> Aliases;
};

TRegistry& Registry() {
  // A function-local static, so classes registered from static initializers in other files find
  // the registry already built.
  static TRegistry* registry = new TRegistry();  // never destroyed: lookups may run at exit
  return *registry;
}
}  // namespace

// Sizes are compared first, so std::equal never reads past the end of b. For example, "tfont" and
// "TFont" are equal.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiUpper(x) == AsciiUpper(y);
         });
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), AsciiUpper);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), AsciiLower);
  return r;
}

void RegisterClass(const TClassInfo& cls) {
  TRegistry& r = Registry();
  std::unique_lock lock(r.Lock);
  // The key is upper-cased, so "TFont" and "tfont" collide. emplace never overwrites, so the class
  // registered first keeps the name.
  auto [it, inserted] = r.Classes.emplace(UpperCase(cls.Name), &cls);
  // Registering the very same class again does nothing. A different class with that name raises
  // and leaves the registry as it was.
  if (!inserted && it->second != &cls) {
    throw EFilerError(Format(N_("A class named %s already exists"), cls.Name));
  }
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
  // Registers in list order. If one registration raises, the classes before it stay registered.
  for (const TClassInfo* c : classes) RegisterClass(*c);
}

void RegisterClassAlias(const TClassInfo& cls, std::string_view alias) {
  TRegistry& r = Registry();
  std::unique_lock lock(r.Lock);
  // operator[] overwrites, so naming an alias again moves it to the new class. Alias names are not
  // checked against class names.
  r.Aliases[UpperCase(alias)] = &cls;
}

void UnRegisterClass(const TClassInfo& cls) {
  TRegistry& r = Registry();
  std::unique_lock lock(r.Lock);
  auto it = r.Classes.find(UpperCase(cls.Name));
  // Erases the entry only when it maps to this very class, so unregistering cls never removes
  // another class registered under the same name.
  if (it != r.Classes.end() && it->second == &cls) r.Classes.erase(it);
  // Also drops every alias that resolves to cls.
  std::erase_if(r.Aliases, [&](const auto& entry) { return entry.second == &cls; });
}

TClass GetClass(std::string_view name) {
  TRegistry& r = Registry();
  // Lookups share the lock and run side by side; registration waits for them.
  std::shared_lock lock(r.Lock);
  auto it = r.Classes.find(UpperCase(name));
  return it == r.Classes.end() ? nullptr : it->second;
}

TClass GetClassOrAlias(std::string_view name) {
  TRegistry& r = Registry();
  // The key is built before locking, so the allocation happens outside the lock.
  std::string key = UpperCase(name);
  std::shared_lock lock(r.Lock);
  if (auto it = r.Classes.find(key); it != r.Classes.end()) return it->second;
  if (auto it = r.Aliases.find(key); it != r.Aliases.end()) return it->second;
  return nullptr;
}

const TClassInfo& FindClass(std::string_view name) {
  if (TClass c = GetClassOrAlias(name)) return *c;
  // The name is copied into a std::string because a string_view need not end in a null byte, which
  // %s requires.
  throw EClassNotFound(Format(N_("Class %s not found"), std::string(name).c_str()));
}

}  // namespace zorv
