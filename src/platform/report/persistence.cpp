/*
 * Classifies property entries, copies or resets objects property by property, and tests whether an
 * object is a stream parent. A sub-object property is class-typed but not a component, and it is
 * handled through the embedded object: copying calls its Assign, and resetting clears a TStrings
 * or recurses into anything else. Every other stored property with a setter goes through that
 * setter. AsStreamParent keeps a per-thread cache of dynamic types that failed the cast.
 */
#include "report/persistence.h"

#include <algorithm>
#include <typeinfo>

#include "core/exception.h"
#include "core/strings.h"

namespace zorv {

bool IsSubObjectProp(const TPropInfo& p) {
  return p.Kind == TTypeKind::tkClass && p.PropClass != nullptr &&
         !p.PropClass->InheritsFrom(TComponent::StaticClass());
}

bool IsStringsProp(const TPropInfo& p) {
  return IsSubObjectProp(p) && p.PropClass->InheritsFrom(TStrings::StaticClass());
}

// A class-typed entry with a null PropClass counts as a reference.
bool IsReferenceProp(const TPropInfo& p) {
  return p.Kind == TTypeKind::tkClass && !IsSubObjectProp(p);
}

void AssignProperties(TPersistent& dest, const TPersistent& source) {
  if (&dest == &source) return;
  // The source must be of dest's class or derived from it. A TPen source for a TppLine dest
  // throws.
  if (!source.InheritsFrom(dest.ClassType())) {
    throw EConvertError(
        Format("Cannot assign a %s to a %s", source.ClassName().c_str(), dest.ClassName().c_str()));
  }
  for (const TPropInfo* p : GetPropList(dest.ClassType())) {
    // Entries that are unstored or have no setter are skipped, sub-objects included.
    if (!p->Stored || !p->Set) continue;
    if (IsSubObjectProp(*p)) {
      auto* to = ObjectAs<TPersistent>(ValueAsObject(p->Get(dest)));
      auto* from = ObjectAs<TPersistent>(ValueAsObject(p->Get(source)));
      // A sub-object is copied only when both sides have one.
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
      if (auto* lines = ObjectAs<TStrings>(sub)) {
        lines->Clear();
      } else {
        ResetProperties(*sub);
      }
      continue;
    }
    // Method entries, setterless entries and entries with no default keep their values.
    if (p->Kind == TTypeKind::tkMethod || !p->Set) continue;
    if (!std::holds_alternative<std::monostate>(p->Default)) p->Set(obj, p->Default);
  }
}

TStreamParent* AsStreamParent(TPersistent& obj) {
  // The exact classes (by type) that are no parents; a handful in any process.
  thread_local std::vector<const std::type_info*> not_parents;
  const std::type_info* type = &typeid(obj);
  if (std::find(not_parents.begin(), not_parents.end(), type) != not_parents.end()) return nullptr;
  auto* parent = dynamic_cast<TStreamParent*>(&obj);
  if (parent == nullptr) not_parents.push_back(type);
  return parent;
}

const TStreamParent* AsStreamParent(const TPersistent& obj) {
  return AsStreamParent(const_cast<TPersistent&>(obj));
}

}  // namespace zorv
