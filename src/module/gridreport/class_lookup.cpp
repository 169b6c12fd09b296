// SPDX-License-Identifier: Apache-2.0

#include "gridreport/class_lookup.h"

#include <string>

namespace zorv::gridreport {

namespace {

// A host's node may hold no class, or a class without a name: it then matches nothing.
bool HasUpperName(const TClassInfo* cls, const std::string& upper) {
  return cls != nullptr && cls->Name != nullptr && UpperCase(cls->Name) == upper;
}

}  // namespace

TClass GetClassInDLL(std::string_view name) { return GetClassOrAlias(name); }

bool IsClassInDLL(const TClassNode* first, std::string_view name) {
  const TClass found = GetClassInDLL(name);
  if (first == nullptr || found == nullptr) return false;
  const std::string target = UpperCase(found->Name);
  // The host's chain is walked at full speed while a second walker follows at half speed:
  // meeting it means the chain loops, and by then every node of the loop has been compared.
  const TClassNode* slow = first;
  bool advance_slow = false;
  for (const TClassNode* node = first; node != nullptr; node = node->Next) {
    if (HasUpperName(node->ClassRef, target)) return true;
    if (advance_slow) {
      slow = slow->Next;
      if (slow == node->Next) return false;
    }
    advance_slow = !advance_slow;
  }
  return false;
}

TppLabel* ZorvCreateLabel(TComponent* owner) { return new TppLabel(owner); }

TppDBText* ZorvCreateDBText(TComponent* owner) { return new TppDBText(owner); }

}  // namespace zorv::gridreport
