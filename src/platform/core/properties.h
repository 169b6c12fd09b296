// SPDX-License-Identifier: Apache-2.0
// Published properties: each class declares its own once (name, kind, getter, setter,
// default); streaming, copying and access by name all read those tables.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/export.h"
#include "core/method.h"
#include "core/object.h"

namespace zorv {

// The kind of a published property's value, which says the TValue alternative it travels as.
enum class TTypeKind {
  tkInteger,      // long long, within the range of int unless the property says otherwise
  tkInt64,        // long long
  tkFloat,        // long double (an integer is accepted where one is set)
  tkString,       // std::string, platform text (or bytes, see TPropInfo::Binary)
  tkBoolean,      // bool
  tkEnumeration,  // long long: the ordinal, named by TPropInfo::EnumNames
  tkSet,          // long long: the set's bits (TSet::Bits), elements named by EnumNames
  tkClass,        // TObject*: an owned sub-object or a reference (see TPropInfo::PropClass)
  tkMethod        // TMethod
};

// A property value. Integers, enumeration ordinals and set bits travel as long long.
using TValue =
    std::variant<std::monostate, long long, long double, std::string, bool, TObject*, TMethod>;

// One published property of a class: what its class's property table holds for it.
struct ZORV_API TPropInfo {
  std::string Name;  // as templates and access by name spell it (found without regard to case)
  TTypeKind Kind;    // the kind of its value
  std::function<TValue(const TObject&)> Get;            // reads it from an object of the class
  std::function<void(TObject&, const TValue&)> Set;     // empty for a read-only property
  TValue Default;                                       // monostate: no default, always stored
  const std::vector<std::string>* EnumNames = nullptr;  // enumeration and set element names
  TClass PropClass = nullptr;                           // the declared class of a class property
  // False for a property that only views other state (a length in the current units, say):
  // access by name reaches it, streaming and copying leave it out.
  bool Stored = true;
  // A string property holding bytes rather than text (a picture): templates write it as data.
  bool Binary = false;
};

// Builds a property whose accessors take the concrete class.
template <class T>
TPropInfo MakeProp(std::string name, TTypeKind kind, std::function<TValue(const T&)> get,
                   std::function<void(T&, const TValue&)> set = {}, TValue def = {}) {
  TPropInfo p{std::move(name), kind, nullptr, nullptr, std::move(def)};
  p.Get = [get = std::move(get)](const TObject& o) { return get(static_cast<const T&>(o)); };
  if (set)
    p.Set = [set = std::move(set)](TObject& o, const TValue& v) { set(static_cast<T&>(o), v); };
  return p;
}

// The property of that name on the class or its ancestors (without regard to case), or null.
ZORV_API const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name);
// Every published property of the class, ancestors' first.
ZORV_API const std::vector<const TPropInfo*>& GetPropList(const TClassInfo& cls);

// Access by name; raise EPropertyError naming the class and property when it does not exist,
// is read-only, or the value is of the wrong kind.
ZORV_API TValue GetPropValue(const TObject& obj, std::string_view name);
ZORV_API void SetPropValue(TObject& obj, std::string_view name, const TValue& value);

// Value conversions that raise EPropertyError naming what was expected.
ZORV_API long long ValueAsInteger(const TValue& v);
ZORV_API long double ValueAsFloat(const TValue& v);
ZORV_API const std::string& ValueAsString(const TValue& v);
ZORV_API bool ValueAsBoolean(const TValue& v);
ZORV_API TObject* ValueAsObject(const TValue& v);
ZORV_API TMethod ValueAsMethod(const TValue& v);

}  // namespace zorv
