// SPDX-License-Identifier: Apache-2.0

#include "core/properties.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {
// Must fold case exactly as SameText does, or names that compare equal could hash differently.
char AsciiUpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Hashes and compares names the way SameText does, so a lookup needs no upper-cased copy.
struct TNoCaseHash {
  // XORs each upper-cased byte into the hash, then multiplies. Because case is folded first,
  // "Font" and "FONT" hash alike, which TNoCaseEqual requires.
  size_t operator()(std::string_view s) const {
    size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(AsciiUpperOf(c))) * 1099511628211ull;
    return h;
  }
};
struct TNoCaseEqual {
  bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};

// A class's whole property table, ancestors' first, and its names: worked out once per class,
// since a template of many thousand components asks for the same few classes' tables each time.
struct TClassProps {
  std::vector<const TPropInfo*> List;
  // Keys are views of TPropInfo::Name inside each class's static table, which lives as long as the
  // process.
  std::unordered_map<std::string_view, const TPropInfo*, TNoCaseHash, TNoCaseEqual> ByName;
};

TClassProps MakeClassProps(const TClassInfo& cls) {
  TClassProps props;
  std::vector<const TClassInfo*> chain;
  // The chain runs from cls up to TObject: for example C, B, A.
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent) chain.push_back(c);
  // The nearest class's property wins where a name repeats, as a walk up the chain finds it.
  for (const TClassInfo* c : chain) {
    // emplace keeps the first entry. With the chain C, B, A, where both C and A publish "Color",
    // C's entry is stored and A's is ignored.
    for (const TPropInfo& p : c->OwnProperties()) props.ByName.emplace(p.Name, &p);
  }
  // Walks the chain in reverse, so List holds A's properties, then B's, then C's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TPropInfo& p : (*it)->OwnProperties()) props.List.push_back(&p);
  }
  return props;
}

const TClassProps& ClassProps(const TClassInfo& cls) {
  // Never destroyed: property access may run at exit. Node-based, so entries stay put.
  static auto* lock = new std::shared_mutex();
  static auto* tables = new std::unordered_map<const TClassInfo*, TClassProps>();
  {
    // Fast path: an existing table is found under the shared lock alone.
    std::shared_lock read(*lock);
    if (auto it = tables->find(&cls); it != tables->end()) return it->second;
  }
  // Built outside any lock, so two threads may both build one. try_emplace keeps whichever was
  // stored first, and both callers get that same entry.
  TClassProps made = MakeClassProps(cls);
  std::unique_lock write(*lock);
  // The reference stays valid after the lock is released, because unordered_map never moves its
  // nodes and entries are never erased.
  return tables->try_emplace(&cls, std::move(made)).first->second;
}
}  // namespace

const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name) {
  const TClassProps& props = ClassProps(cls);
  // The map takes a string_view key, so the lookup needs no copy of name.
  auto it = props.ByName.find(name);
  return it != props.ByName.end() ? it->second : nullptr;
}

const std::vector<const TPropInfo*>& GetPropList(const TClassInfo& cls) {
  return ClassProps(cls).List;
}

namespace {
const TPropInfo& RequireProp(const TObject& obj, std::string_view name) {
  // Looks on the object's actual class, so a property of a derived class is found through a base
  // reference.
  const TPropInfo* p = GetPropInfo(obj.ClassType(), name);
  if (p == nullptr) {
    throw EPropertyError(Format(N_("Property %s does not exist in class %s"),
                                std::string(name).c_str(), obj.ClassName().c_str()));
  }
  return *p;
}

// Tells which TValue alternatives each kind accepts. A float property also accepts an integer, and
// monostate fits no kind.
bool Fits(TTypeKind kind, const TValue& v) {
  switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      return std::holds_alternative<long long>(v);
    case TTypeKind::tkFloat:
      return std::holds_alternative<long double>(v) || std::holds_alternative<long long>(v);
    case TTypeKind::tkString:
      return std::holds_alternative<std::string>(v);
    case TTypeKind::tkBoolean:
      return std::holds_alternative<bool>(v);
    case TTypeKind::tkClass:
      return std::holds_alternative<TObject*>(v);
    case TTypeKind::tkMethod:
      return std::holds_alternative<TMethod>(v);
  }
  // Reached only for a kind value outside the enumerators.
  return false;
}

[[noreturn]] void WrongKind(const char* expected) {
  throw EPropertyError(Format(N_("Invalid property value: %s expected"), expected));
}
}  // namespace

TValue GetPropValue(const TObject& obj, std::string_view name) {
  return RequireProp(obj, name).Get(obj);
}

void SetPropValue(TObject& obj, std::string_view name, const TValue& value) {
  const TPropInfo& p = RequireProp(obj, name);
  if (!p.Set) {
    throw EPropertyError(
        Format(N_("Property %s.%s is read-only"), obj.ClassName().c_str(), p.Name.c_str()));
  }
  // Checks run in order (exists, writable, kind fits, class fits), and only then is the setter
  // called. The setter can still raise, for example on a range check.
  if (!Fits(p.Kind, value)) {
    throw EPropertyError(
        Format(N_("Invalid value for property %s.%s"), obj.ClassName().c_str(), p.Name.c_str()));
  }
  if (p.Kind == TTypeKind::tkClass) {
    TObject* o = std::get<TObject*>(value);
    // A null object always passes this check; an object of an unrelated class is refused, naming
    // both classes.
    if (o != nullptr && p.PropClass != nullptr && !o->InheritsFrom(*p.PropClass)) {
      throw EPropertyError(Format(N_("Property %s.%s takes a %s, not a %s"),
                                  obj.ClassName().c_str(), p.Name.c_str(), p.PropClass->Name,
                                  o->ClassName().c_str()));
    }
  }
  p.Set(obj, value);
}

long long ValueAsInteger(const TValue& v) {
  // No conversion: a long double is refused even when it holds a whole number.
  if (const auto* i = std::get_if<long long>(&v)) return *i;
  WrongKind("integer");
}
long double ValueAsFloat(const TValue& v) {
  if (const auto* f = std::get_if<long double>(&v)) return *f;
  // An integer is widened, so 3 becomes 3.0.
  if (const auto* i = std::get_if<long long>(&v)) return static_cast<long double>(*i);
  WrongKind("number");
}
const std::string& ValueAsString(const TValue& v) {
  // Returns a reference into v, which is valid only while v lives.
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  WrongKind("string");
}
bool ValueAsBoolean(const TValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  WrongKind("Boolean");
}
TObject* ValueAsObject(const TValue& v) {
  // A null pointer is a valid result: the variant holds TObject* even when nothing is set.
  if (const auto* o = std::get_if<TObject*>(&v)) return *o;
  WrongKind("object");
}
TMethod ValueAsMethod(const TValue& v) {
  if (const auto* m = std::get_if<TMethod>(&v)) return *m;
  WrongKind("method");
}

}  // namespace zorv
