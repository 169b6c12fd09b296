// SPDX-License-Identifier: Apache-2.0
// TPersistent and TComponent: assignable objects and the ownership tree.
//
// Ownership rule: an owner frees what it owns (last inserted first); a component freed first
// leaves its owner's list, so nothing is freed twice, whichever is freed first. A component
// may also ask another to tell it when that one is freed (FreeNotification), so that a
// reference between components never dangles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component_name_index.h"
#include "core/export.h"
#include "core/object.h"

namespace zorv {

class ZORV_API TPersistent : public TObject {
  ZORV_DECLARE_CLASS()
 public:
  // Copies source into this object; raises EConvertError when the classes do not fit.
  virtual void Assign(const TPersistent& source);

 protected:
  // Lets source-side classes assign into destinations that do not know them.
  virtual void AssignTo(TPersistent& dest) const;
};

enum class TOperation { opInsert, opRemove };

// An owned component: freed by its owner unless freed first.
class ZORV_API TComponent : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Raises EListError when index is outside 0..ComponentCount()-1.
  TComponent* Components(int index) const;
  // The owned component of that name (without regard to case), or null.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  // Raises EComponentError when the name is not an identifier or a sibling already has it.
  void SetName(std::string_view name);
  long long Tag() const { return tag_; }
  void SetTag(long long tag) { tag_ = tag; }

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last inserted first.
  void DestroyComponents();
  bool Destroying() const { return destroying_; }

  // Asks this component to call other->Notification(this, opRemove) when it is freed.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

 protected:
  // Told when a component is inserted into or removed from this one, and when a component
  // this one asked for free notification is freed. Overrides clear their references.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void Remove(TComponent* component);

  // Index and name entries of owned components, kept in step with components_ and names_.
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  // The named owned components by name: a template of many thousand components names each
  // one, and a scan of the siblings per name would make loading quadratic.
  TComponentNameIndex names_;
  std::vector<TComponent*> free_notifies_;  // both directions of every free-notification link
  std::string name_;
  long long tag_ = 0;
  bool destroying_ = false;
};

// True for a non-empty identifier: a letter or '_' followed by letters, digits or '_'.
ZORV_API bool IsValidIdent(std::string_view name);

}  // namespace zorv
