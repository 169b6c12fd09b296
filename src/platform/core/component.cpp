// SPDX-License-Identifier: Apache-2.0

#include "core/component.h"

#include <algorithm>
#include <iterator>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TPersistent, TObject, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TComponent, TPersistent, &CreateComponentOf<TComponent>, &NoProperties)

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

// Assign passes the work to source.AssignTo, so reaching this base version means no class on the
// source side took the assignment; ClassName() names the source and dest names the target.
void TPersistent::AssignTo(TPersistent& dest) const {
  throw EConvertError(
      Format(N_("Cannot assign a %s to a %s"), ClassName().c_str(), dest.ClassName().c_str()));
}

namespace {
// Takes component's entry out of a free-notification list, if it is there. From the back:
// components are freed last made first, so when many link to one (a pipeline and the texts of
// a large template) each is found at once, not after a scan of all the others.
void UnlinkFrom(std::vector<TComponent*>& links, TComponent* component) {
  auto it = std::find(links.rbegin(), links.rend(), component);
  // std::next(it).base() turns the reverse iterator into the forward iterator at the same element,
  // which is what erase takes.
  if (it != links.rend()) links.erase(std::next(it).base());
}
}  // namespace

bool IsValidIdent(std::string_view name) {
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (name.empty() || !alpha(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set before any partner is told, so that the Notification calls below can check Destroying().
  destroying_ = true;
  // Tell everyone linked to us, and unlink ourselves from their lists.
  while (!free_notifies_.empty()) {
    TComponent* other = free_notifies_.back();
    // The entry is popped before the partner is told, so a Notification that ends the link again
    // finds nothing left, and the loop still ends.
    free_notifies_.pop_back();
    UnlinkFrom(other->free_notifies_, this);
    other->Notification(this, TOperation::opRemove);
  }
  // Each owned component is detached by Remove before delete, so its destructor sees a null owner
  // and does not call back into this one.
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  return names_.Find(name);
}

void TComponent::SetName(std::string_view name) {
  // The comparison is exact, so a change of case only, such as Total to TOTAL, goes on; the Find
  // below then returns this component itself, which is allowed.
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name)) {
    throw EComponentError(
        Format(N_("'%s' is not a valid component name"), std::string(name).c_str()));
  }
  if (owner_ == nullptr) {
    name_ = std::string(name);
    return;
  }
  if (!name.empty()) {
    const TComponent* other = owner_->names_.Find(name);
    if (other != nullptr && other != this) {
      throw EComponentError(
          Format(N_("A component named %s already exists"), std::string(name).c_str()));
    }
  }
  // Index entries are found by the hash of the component's current name, so the entry must come
  // out before the name changes and go back in after.
  owner_->UnindexName(this);
  name_.assign(name);
  owner_->IndexName(this);
}

void TComponent::IndexName(TComponent* component) {
  if (!component->name_.empty()) names_.Insert(component);
}

void TComponent::UnindexName(TComponent* component) {
  if (!component->name_.empty()) names_.Erase(component);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component == nullptr || component->owner_ == this) return;
  // Checked before the component leaves its old owner, so a clash leaves it where it was.
  if (!component->name_.empty() && FindComponent(component->name_) != nullptr) {
    throw EComponentError(
        Format(N_("A component named %s already exists"), component->name_.c_str()));
  }
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  IndexName(component);
  component->owner_ = this;
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component == nullptr || component->owner_ != this) return;
  // Told while the component is still listed. DestroyComponents calls Remove directly, so
  // components freed that way send their owner no opRemove.
  Notification(component, TOperation::opRemove);
  Remove(component);
}

void TComponent::Remove(TComponent* component) {
  // From the back: freeing the owned components, last first, finds each one at once.
  auto it = std::find(components_.rbegin(), components_.rend(), component);
  if (it != components_.rend()) components_.erase(std::next(it).base());
  UnindexName(component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    Remove(last);
    delete last;
  }
}

void TComponent::FreeNotification(TComponent* other) {
  if (other == nullptr || other == this) return;
  // Only this list is searched: links are added and removed in pairs, so the partner's list holds
  // this one exactly when this list holds other.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), other) == free_notifies_.end()) {
    free_notifies_.push_back(other);
    other->free_notifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  UnlinkFrom(free_notifies_, other);
  if (other != nullptr) UnlinkFrom(other->free_notifies_, this);
}

void TComponent::Notification(TComponent* /*component*/, TOperation /*operation*/) {}

}  // namespace zorv
