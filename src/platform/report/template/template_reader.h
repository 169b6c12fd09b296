// TppTemplateReader: a template tree (template_tree.h) into live objects, through the classes'
// property tables and the TStreamParent of each object that holds nested ones.
//
// The root node's class must be the root object's class or an ancestor of it; the root's own
// name is not taken. Nested objects are made by their parent (which refuses what it cannot
// hold) and named from the tree. Only stored properties are accepted. References to other
// components are resolved once the whole tree is in, by name, among the components root owns
// (at any depth) and then those its owner owns; a name found nowhere leaves the reference nil.
// Every failure is an EReadError that says what and where (line or byte offset).
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "report/method_names.h"
#include "report/template/template_tree.h"

namespace zorv {

class TppTemplateReader {
 public:
  explicit TppTemplateReader(const TppMethodNames* methods = nullptr) : methods_(methods) {}

  // Reads node into root_object, whose nested components are made with root as owner.
  void Read(const TTemplateNode& node, TPersistent& root_object, TComponent& root);

 private:
  struct TFixup {
    TObject* Object;
    const TPropInfo* Prop;
    std::string Name;
    TTemplatePos Pos;
  };

  void ReadNode(const TTemplateNode& node, TPersistent& obj, TComponent& root);
  void ReadProperty(const TTemplateProperty& prop, TPersistent& obj);
  void ResolveFixups(TComponent& root);

  const TppMethodNames* methods_;
  std::vector<TFixup> fixups_;
};

}  // namespace zorv
