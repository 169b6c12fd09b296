// SPDX-License-Identifier: Apache-2.0
// TClassNode: one node of a chain of classes that a host hands to the module to ask whether a
// class of the module's registry is among them. Host memory; the module only reads it.
#pragma once

#include <cstddef>

namespace zorv {

struct TClassInfo;

// Members in this order, each pointer-sized.
struct TClassNode {
  const TClassInfo* ClassRef;  // the host's class or the module's; its Name is read
  const TClassNode* Next;      // null at the end of the chain
};

static_assert(offsetof(TClassNode, ClassRef) == 0);
static_assert(offsetof(TClassNode, Next) == sizeof(void*));
static_assert(sizeof(TClassNode) == 2 * sizeof(void*));

}  // namespace zorv
