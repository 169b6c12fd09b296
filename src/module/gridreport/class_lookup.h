// SPDX-License-Identifier: Apache-2.0
// Class lookup in the module's class registry, and the factories of the report texts the
// module's grid layouts use. None of them needs the manager object.
#pragma once

#include <string_view>

#include "core/component.h"
#include "core/object.h"
#include "report/db_text.h"
#include "report/label.h"
#include "zorv/class_node.h"

namespace zorv::gridreport {

// The class registered under name, or else the class name is an alias of, or null. Names and
// aliases compare without regard to the case of a..z.
TClass GetClassInDLL(std::string_view name);

// True when the chain from first holds a class with the same name as the registry's class for
// name (by name, not identity: a host's class of that name counts). The name compared is the
// registered class's own, also when name is an alias. False for a null first or an unknown
// name. A node with a null ClassRef matches nothing; a chain that loops back on itself ends
// after its last distinct node.
bool IsClassInDLL(const TClassNode* first, std::string_view name);

// A new label / data-bound text with the properties a new one has, owned by owner; with a null
// owner the caller owns it and must free it.
TppLabel* ZorvCreateLabel(TComponent* owner);
TppDBText* ZorvCreateDBText(TComponent* owner);

}  // namespace zorv::gridreport
