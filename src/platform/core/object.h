// SPDX-License-Identifier: Apache-2.0
// TObject, class references and the class registry.
//
// Every platform class carries a class reference (TClassInfo): its name, its parent, a virtual
// constructor and the table of properties it publishes. The class registry maps names and
// aliases to class references, without regard to the case of ASCII letters, so that streamed
// templates and hosts can find classes by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"

namespace zorv {

class TObject;
class TComponent;
struct TPropInfo;

// A class reference. Instances are static and live as long as the process (never freed).
struct ZORV_API TClassInfo {
  const char* Name;  // the class's name as written in templates and registered, e.g. "TFont"
  const TClassInfo* Parent;  // null only for TObject
  // Virtual constructor; null for abstract classes. Components receive their owner, other
  // classes are given null and ignore it.
  TObject* (*Create)(TComponent* owner);
  // The properties this class publishes itself (inherited ones live on the parents).
  const std::vector<TPropInfo>& (*OwnProperties)();

  // True when this is other or descends from it (follows Parent up to TObject).
  bool InheritsFrom(const TClassInfo& other) const;
};
// A class reference as hosts and the registry pass it around: null for no class.
using TClass = const TClassInfo*;

// An empty property table, for classes that publish nothing of their own.
ZORV_API const std::vector<TPropInfo>& NoProperties();

// A virtual constructor for a component class T: a new T(owner), which owner frees when it is not
// null (the caller frees it otherwise).
template <class T>
TObject* CreateComponentOf(TComponent* owner) {
  return new T(owner);
}
// A virtual constructor for a class T that is not a component: a new T() the caller frees; owner
// is ignored.
template <class T>
TObject* CreateObjectOf(TComponent* /*owner*/) {
  return new T();
}

// Root of every platform class. A value-less base: copying is left to each class.
class ZORV_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class reference of the class it is called on (each class declared with
  // ZORV_DECLARE_CLASS has its own), as opposed to ClassType(), the object's own class.
  static const TClassInfo& StaticClass();
  // The class reference of the object's actual (most derived) class.
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  // The name of the object's actual class, e.g. "TppReport" for a report reached as a TComponent.
  std::string ClassName() const { return ClassType().Name; }
  // True when the object is of class other or of a class descended from it.
  bool InheritsFrom(const TClassInfo& other) const { return ClassType().InheritsFrom(other); }
};

// Checked downcast by class reference: null when obj is null or of another class.
template <class T>
T* ObjectAs(TObject* obj) {
  return obj != nullptr && obj->InheritsFrom(T::StaticClass()) ? static_cast<T*>(obj) : nullptr;
}

// Declares the class-reference members of a class; pairs with ZORV_IMPLEMENT_CLASS in its .cpp.
#define ZORV_DECLARE_CLASS()                      \
 public:                                          \
  static const ::zorv::TClassInfo& StaticClass(); \
  const ::zorv::TClassInfo& ClassType() const override { return StaticClass(); }

// Factory: ::zorv::CreateComponentOf<Class>, ::zorv::CreateObjectOf<Class>, or nullptr.
// Props: a function returning the class's own property table, or ::zorv::NoProperties.
#define ZORV_IMPLEMENT_CLASS(Class, ParentClass, Factory, Props)                               \
  const ::zorv::TClassInfo& Class::StaticClass() {                                             \
    static const ::zorv::TClassInfo info{#Class, &ParentClass::StaticClass(), Factory, Props}; \
    return info;                                                                               \
  }

// Compares names the way the platform does: ASCII letters without regard to case.
ZORV_API bool SameText(std::string_view a, std::string_view b);
ZORV_API std::string UpperCase(std::string_view s);  // ASCII a..z only
ZORV_API std::string LowerCase(std::string_view s);  // ASCII A..Z only

// The registry of classes that can be found by name (thread-safe; read under a shared lock).
//
// RegisterClass of a name already held by another class raises; registering the same class
// again is harmless. Aliases are separate names that resolve to a class.
ZORV_API void RegisterClass(const TClassInfo& cls);
ZORV_API void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
ZORV_API void RegisterClassAlias(const TClassInfo& cls, std::string_view alias);
ZORV_API void UnRegisterClass(const TClassInfo& cls);
// The class registered under that name, or null.
ZORV_API TClass GetClass(std::string_view name);
// The class registered under that name, or else the class that name is an alias of, or null.
ZORV_API TClass GetClassOrAlias(std::string_view name);
// As GetClassOrAlias, but raises EClassNotFound naming the class.
ZORV_API const TClassInfo& FindClass(std::string_view name);

}  // namespace zorv
