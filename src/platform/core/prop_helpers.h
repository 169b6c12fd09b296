// SPDX-License-Identifier: Apache-2.0
// Helpers that declare published properties from a class's getter and setter members, so each
// report class lists its properties in one short table (see core/properties.h).
//
// Kinds: Bool, Int, Float (single precision), String, Bytes, Enum and Set (with their name lists),
// Sub (an owned sub-object such as Font, copied by Assign and streamed property by property;
// a Sub of class TStrings is streamed as a list of lines), Ref (a reference to another
// component, streamed by its name) and Method (a method pointer). Unstored() marks a property
// that only views other state: access by name reaches it, streaming and copying do not.
// NoDefault() drops the declared default, so the property is always written.
//
// In every helper T is the class, get its getter and set its setter, both pointers to members
// of T, and def the declared default (a stored form leaves out a value equal to it).
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/exception.h"
#include "core/properties.h"
#include "core/set.h"
#include "core/strings.h"

namespace zorv::props {

// v (a float or an integer) as a float; raises EPropertyError when it is of another kind or
// beyond the range of float.
inline float ValueAsSingle(const TValue& v) {
  long double f = ValueAsFloat(v);
  if (!(std::fabs(f) <= static_cast<long double>(std::numeric_limits<float>::max()))) {
    throw EPropertyError(Format("%Lg is not a valid single-precision value", f));
  }
  return static_cast<float>(f);
}

// v as an integer within min..max; raises EPropertyError when it is not an integer or outside.
inline long long ValueInRange(const TValue& v, long long min, long long max) {
  long long i = ValueAsInteger(v);
  if (i < min || i > max) {
    throw EPropertyError(Format("%lld is outside the range %lld..%lld", i, min, max));
  }
  return i;
}

// A Boolean property. Its setter, like every helper's, raises EPropertyError for a value of
// another kind.
template <class T, class G, class S>
TPropInfo Bool(std::string name, G get, S set, bool def) {
  return MakeProp<T>(
      std::move(name), TTypeKind::tkBoolean,
      [get](const T& o) { return TValue(static_cast<bool>((o.*get)())); },
      [set](T& o, const TValue& v) { (o.*set)(ValueAsBoolean(v)); }, TValue(def));
}

// An integer property of an int member; the setter refuses a value outside min..max (by default
// the range of int) with EPropertyError.
template <class T, class G, class S>
TPropInfo Int(std::string name, G get, S set, long long def,
              long long min = std::numeric_limits<int>::min(),
              long long max = std::numeric_limits<int>::max()) {
  return MakeProp<T>(
      std::move(name), TTypeKind::tkInteger,
      [get](const T& o) { return TValue(static_cast<long long>((o.*get)())); },
      [set, min, max](T& o, const TValue& v) {
        (o.*set)(static_cast<int>(ValueInRange(v, min, max)));
      },
      TValue(def));
}

// A single-precision property (see ValueAsSingle); integers are accepted too.
template <class T, class G, class S>
TPropInfo Float(std::string name, G get, S set, float def) {
  return MakeProp<T>(
      std::move(name), TTypeKind::tkFloat,
      [get](const T& o) { return TValue(static_cast<long double>((o.*get)())); },
      [set](T& o, const TValue& v) { (o.*set)(ValueAsSingle(v)); },
      TValue(static_cast<long double>(def)));
}

// A text property (platform text); the default is empty unless given.
template <class T, class G, class S>
TPropInfo String(std::string name, G get, S set, std::string def = {}) {
  return MakeProp<T>(
      std::move(name), TTypeKind::tkString,
      [get](const T& o) { return TValue(std::string((o.*get)())); },
      [set](T& o, const TValue& v) { (o.*set)(ValueAsString(v)); }, TValue(std::move(def)));
}

// Bytes rather than text: the text template writes them as hexadecimal data in braces.
template <class T, class G, class S>
TPropInfo Bytes(std::string name, G get, S set) {
  TPropInfo p = String<T>(std::move(name), get, set);
  p.Binary = true;
  return p;
}

// An enumeration property of enum E, carried as its ordinal. names lists the enumerators' names in
// order, as templates write them; it is kept by address, so it must live as long as the class
// (a static). The setter refuses an ordinal outside names with EPropertyError.
template <class T, class E, class G, class S>
TPropInfo Enum(std::string name, const std::vector<std::string>& names, G get, S set, E def) {
  TPropInfo p = MakeProp<T>(
      std::move(name), TTypeKind::tkEnumeration,
      [get](const T& o) { return TValue(static_cast<long long>((o.*get)())); },
      [set, &names](T& o, const TValue& v) {
        (o.*set)(static_cast<E>(ValueInRange(v, 0, static_cast<long long>(names.size()) - 1)));
      },
      TValue(static_cast<long long>(def)));
  p.EnumNames = &names;
  return p;
}

// A set property of TSet<E>, carried as its Bits(); names as for Enum. The default is the empty
// set; the setter refuses a bit beyond names with EPropertyError.
template <class T, class E, class G, class S>
TPropInfo Set(std::string name, const std::vector<std::string>& names, G get, S set) {
  TPropInfo p = MakeProp<T>(
      std::move(name), TTypeKind::tkSet,
      [get](const T& o) { return TValue(static_cast<long long>((o.*get)().Bits())); },
      [set, &names](T& o, const TValue& v) {
        long long max = (1LL << names.size()) - 1;
        (o.*set)(TSet<E>::FromBits(static_cast<std::uint64_t>(ValueInRange(v, 0, max))));
      },
      TValue(0LL));
  p.EnumNames = &names;
  return p;
}

// An owned sub-object reached through accessor; setting it copies the given object in.
template <class T, class S>
TPropInfo Sub(std::string name, S& (T::*accessor)()) {
  TPropInfo p = MakeProp<T>(
      std::move(name), TTypeKind::tkClass,
      [accessor](const T& o) {
        return TValue(static_cast<TObject*>(&(const_cast<T&>(o).*accessor)()));
      },
      [accessor](T& o, const TValue& v) {
        auto* source = ObjectAs<TPersistent>(ValueAsObject(v));
        if (source == nullptr) throw EPropertyError("An owned sub-object cannot be cleared");
        (o.*accessor)().Assign(*source);
      });
  p.PropClass = &S::StaticClass();
  return p;
}

// A reference to a component of class C or null (the default), not owned, streamed by its name.
// The setter raises EPropertyError for an object of another class; watching the referenced
// component (FreeNotification) is the setter member's part.
template <class T, class C, class G, class S>
TPropInfo Ref(std::string name, G get, S set) {
  TPropInfo p = MakeProp<T>(
      std::move(name), TTypeKind::tkClass,
      [get](const T& o) { return TValue(static_cast<TObject*>((o.*get)())); },
      [set](T& o, const TValue& v) {
        TObject* obj = ValueAsObject(v);
        C* c = ObjectAs<C>(obj);
        if (obj != nullptr && c == nullptr) {
          throw EPropertyError(
              Format("A %s is not a %s", obj->ClassName().c_str(), C::StaticClass().Name));
        }
        (o.*set)(c);
      },
      TValue(static_cast<TObject*>(nullptr)));
  p.PropClass = &C::StaticClass();
  return p;
}

// A method pointer property (an event such as OnChange), with no default: a template holds the
// name of its handler when one is set.
template <class T, class G, class S>
TPropInfo Method(std::string name, G get, S set) {
  return MakeProp<T>(
      std::move(name), TTypeKind::tkMethod, [get](const T& o) { return TValue((o.*get)()); },
      [set](T& o, const TValue& v) { (o.*set)(ValueAsMethod(v)); });
}

// p marked as only viewing other state (Stored false): access by name reaches it, streaming and
// copying leave it out.
inline TPropInfo Unstored(TPropInfo p) {
  p.Stored = false;
  return p;
}

// A property that declares no default: a stored form always writes it, whatever its value.
inline TPropInfo NoDefault(TPropInfo p) {
  p.Default = {};
  return p;
}

}  // namespace zorv::props
