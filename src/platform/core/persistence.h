// SPDX-License-Identifier: Apache-2.0
// What streaming and copying share: the kinds of class properties, copying and resetting by
// the property tables, and the interface of objects that hold nested objects in a template.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/properties.h"

namespace zorv {

// A class property holding an owned sub-object (Font, PrinterSetup): streamed in place.
ZORV_API bool IsSubObjectProp(const TPropInfo& p);
// A sub-object property of class TStrings: streamed as a list of lines.
ZORV_API bool IsStringsProp(const TPropInfo& p);
// A class property referring to another component: streamed by the component's name.
ZORV_API bool IsReferenceProp(const TPropInfo& p);

// Copies every stored published property of source into dest (same class or a descendant of
// dest's class): values, references and method pointers as they are, sub-objects by Assign.
// Raises EConvertError when source is not of dest's class.
ZORV_API void AssignProperties(TPersistent& dest, const TPersistent& source);

// Sets every stored property that declares a default back to it, sub-objects included;
// references become nil. Method pointers are left alone: they are hooks, not layout.
ZORV_API void ResetProperties(TPersistent& obj);

// An object that holds nested objects in a template (a report its bands, a band its
// components ...). Implemented beside TPersistent by the classes that have children.
class ZORV_API TStreamParent {
 public:
  // The nested objects in the order they are written.
  virtual std::vector<TPersistent*> StreamChildren() const = 0;
  // Makes (or finds, for a child the parent always has) the child of class cls that a template
  // being read into root names. Components are made with root as owner, unless the parent owns
  // its children itself. Raises Exception when this parent cannot hold such a child.
  virtual TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) = 0;

 protected:
  ~TStreamParent() = default;
};

// obj as the parent of nested objects, or null. A cross cast searches the class hierarchy;
// templates of many thousand components ask this of each, so what it gave is remembered per
// class.
ZORV_API TStreamParent* AsStreamParent(TPersistent& obj);
ZORV_API const TStreamParent* AsStreamParent(const TPersistent& obj);

}  // namespace zorv
