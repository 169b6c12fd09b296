// SPDX-License-Identifier: Apache-2.0

#include "core/persistence.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/strings.h"

namespace zorv {

// A class property whose declared class is not a component, such as a font, is owned and streamed
// in place. A null PropClass does not qualify, so such a property counts as a reference.
bool IsSubObjectProp(const TPropInfo& p) {
  return p.Kind == TTypeKind::tkClass && p.PropClass != nullptr &&
         !p.PropClass->InheritsFrom(TComponent::StaticClass());
}

// Every strings property is also a sub-object property, so checks for sub-objects cover it as
// well.
bool IsStringsProp(const TPropInfo& p) {
  return IsSubObjectProp(p) && p.PropClass->InheritsFrom(TStrings::StaticClass());
}

// Any other class property, including one with a null PropClass.
bool IsReferenceProp(const TPropInfo& p) {
  return p.Kind == TTypeKind::tkClass && !IsSubObjectProp(p);
}

void AssignProperties(TPersistent& dest, const TPersistent& source) {
  if (&dest == &source) return;
  // Source may be of a descendant class, but only the properties in dest's class table are walked,
  // so properties published only by source's class are not copied.
  if (!source.InheritsFrom(dest.ClassType())) {
    throw EConvertError(Format(N_("Cannot assign a %s to a %s"), source.ClassName().c_str(),
                               dest.ClassName().c_str()));
  }
  for (const TPropInfo* p : GetPropList(dest.ClassType())) {
    // Unstored views and read-only properties are skipped.
    if (!p->Stored || !p->Set) continue;
    if (IsSubObjectProp(*p)) {
      auto* to = ObjectAs<TPersistent>(ValueAsObject(p->Get(dest)));
      auto* from = ObjectAs<TPersistent>(ValueAsObject(p->Get(source)));
      // Copies into dest's own instance instead of replacing the pointer. Nothing happens when
      // either side is null.
      if (to != nullptr && from != nullptr) to->Assign(*from);
      continue;
    }
    p->Set(dest, p->Get(source));
  }
}

void ResetProperties(TPersistent& obj) {
  for (const TPropInfo* p : GetPropList(obj.ClassType())) {
    if (!p->Stored) continue;
    if (IsSubObjectProp(*p)) {
      auto* sub = ObjectAs<TPersistent>(ValueAsObject(p->Get(obj)));
      if (sub == nullptr) continue;
      // A strings sub-object is emptied, not reset property by property. Other sub-objects are
      // reset recursively.
      if (auto* lines = ObjectAs<TStrings>(sub)) {
        lines->Clear();
      } else {
        ResetProperties(*sub);
      }
      continue;
    }
    // A monostate default means the property declares none, so its value is left as it is.
    if (p->Kind == TTypeKind::tkMethod || !p->Set) continue;
    if (!std::holds_alternative<std::monostate>(p->Default)) p->Set(obj, p->Default);
  }
}

TStreamParent* AsStreamParent(TPersistent& obj) {
  // What a cross cast gave for each exact class (by type): where its TStreamParent lies from
  // the start of the object, or that it has none. A handful of classes in any process.
  struct TKnown {
    const std::type_info* Type;
    bool IsParent;
    std::ptrdiff_t Offset;
  };
  // thread_local, so the cache needs no lock; each thread fills its own copy.
  thread_local std::vector<TKnown> known;
  const std::type_info* type = &typeid(obj);
  auto* base = reinterpret_cast<char*>(&obj);
  for (const TKnown& k : known) {
    if (k.Type == type) {
      // Objects of the same exact type keep their TStreamParent part at the same offset, so the
      // cached offset applies to every instance of that type.
      return k.IsParent ? reinterpret_cast<TStreamParent*>(base + k.Offset) : nullptr;
    }
  }
  // The first object of each type pays for the cross cast. A null result is cached too, so a
  // failing cast is not repeated.
  auto* parent = dynamic_cast<TStreamParent*>(&obj);
  known.push_back(
      {type, parent != nullptr, parent != nullptr ? reinterpret_cast<char*>(parent) - base : 0});
  return parent;
}

const TStreamParent* AsStreamParent(const TPersistent& obj) {
  // const_cast only lets both overloads share one cache; the result is handed back as const.
  return AsStreamParent(const_cast<TPersistent&>(obj));
}

}  // namespace zorv
