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

// An object whose state can be copied into another of a fitting class (Assign) and that
// publishes properties for streaming. Abstract as a class reference: it has no virtual
// constructor.
class ZORV_API TPersistent : public TObject {
  ZORV_DECLARE_CLASS()
 public:
  // Copies source into this object; raises EConvertError when the classes do not fit.
  virtual void Assign(const TPersistent& source);

 protected:
  // Lets source-side classes assign into destinations that do not know them.
  virtual void AssignTo(TPersistent& dest) const;
};

// What Notification reports about a component.
enum class TOperation {
  opInsert,  // inserted into the owner told
  opRemove,  // removed from the owner told, or being freed
};

// An owned component: freed by its owner unless freed first.
class ZORV_API TComponent : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // Inserts the new component into owner (see InsertComponent), unless owner is null: then
  // the caller frees it.
  explicit TComponent(TComponent* owner);
  // Tells every free-notification partner (opRemove), frees the owned components, the last
  // inserted first, and leaves the owner's list.
  ~TComponent() override;

  // The component that frees this one, or null for none.
  TComponent* Owner() const { return owner_; }
  // The number of owned components, indexed 0..ComponentCount()-1 in order of insertion.
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Raises EListError when index is outside 0..ComponentCount()-1.
  TComponent* Components(int index) const;
  // The owned component of that name (without regard to case), or null.
  TComponent* FindComponent(std::string_view name) const;

  // The component's name: empty (the default) or an identifier unique among its owner's
  // components without regard to case; templates and scripts refer to the component by it.
  const std::string& Name() const { return name_; }
  // Raises EComponentError when the name is not an identifier or a sibling already has it.
  void SetName(std::string_view name);
  // A value for the host's own use; the platform never reads it. 0 by default.
  long long Tag() const { return tag_; }
  void SetTag(long long tag) { tag_ = tag; }

  // Takes ownership of component, first taking it from its current owner, and tells this one
  // (opInsert). Does nothing for null or a component this one already owns; raises
  // EComponentError when an owned component already has its name.
  void InsertComponent(TComponent* component);
  // Gives up ownership without freeing: tells this one (opRemove), then the component has no
  // owner and its holder must free it. Does nothing when this one does not own component.
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last inserted first.
  void DestroyComponents();
  // True once TComponent's own destructor has begun (after any derived class's), while it tells
  // its partners and frees what it owns: a Notification may skip tidying an owner that is going.
  bool Destroying() const { return destroying_; }

  // Asks this component to call other->Notification(this, opRemove) when it is freed.
  void FreeNotification(TComponent* other);
  // Ends the free-notification link with other, whichever of the two asked for it; nothing
  // when there is none.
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
