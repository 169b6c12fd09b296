// SPDX-License-Identifier: Apache-2.0
// TppTemplateReader: a template into live objects, through the classes' property tables and
// the TStreamParent of each object that holds nested ones. It takes a template tree
// (template_tree.h), or as a sink the events of a parser: each object is made and set as it
// is read, and no tree of the whole template is held beside the objects.
//
// The root node's class must be the root object's class or an ancestor of it; the root's own
// name is not taken. Nested objects are made by their parent (which refuses what it cannot
// hold) and named from the tree. Only stored properties are accepted. References to other
// components are resolved once the whole tree is in, by name, among the components root owns
// (at any depth) and then those its owner owns; a name found nowhere leaves the reference nil.
// Every failure is an EReadError that says what and where (line or byte offset).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "report/method_names.h"
#include "report/template/template_sink.h"

namespace zorv {

// Reads a template into live objects, from a tree (Read) or as a sink of a parser's events
// (Start, the events, Finish); each Start begins anew.
class ZORV_API TppTemplateReader final : public TTemplateSink {
 public:
  // methods: the names that method-pointer properties are read by; not owned, must outlive
  // the reader. Without it any method name but nil fails to read.
  explicit TppTemplateReader(const TppMethodNames* methods = nullptr) : methods_(methods) {}

  // Reads node into root_object, whose nested components are made with root as owner.
  void Read(const TTemplateNode& node, TPersistent& root_object, TComponent& root);

  // The same for a template sent as events: Start, then the events of one template (the first
  // object begun is root_object's), then Finish, which resolves the references.
  void Start(TPersistent& root_object, TComponent& root);
  void BeginObject(std::string_view class_name, std::string_view name,
                   const TTemplatePos& pos) override;
  void Property(std::string_view path, const TTemplateValue& value,
                const TTemplatePos& pos) override;
  void EndObject() override;
  void Finish();

 private:
  struct TFixup {
    TObject* Object;
    const TPropInfo* Prop;
    std::string Name;
    TTemplatePos Pos;
  };
  TPersistent& MakeChild(TPersistent& parent, std::string_view class_name, std::string_view name,
                         const TTemplatePos& pos);
  // Lookups by name, remembered for the read: a template names the same few classes and
  // properties over and over. Null when there is none.
  TClass ClassNamed(std::string_view name);
  const TPropInfo* PropNamed(TClass cls, std::string_view name);
  // The object a dotted property path ("PrinterSetup.PaperName") ends in, and its last
  // property; fails naming the part that is not a settable property.
  std::pair<TPersistent*, const TPropInfo*> ResolvePath(std::string_view path,
                                                        const TTemplatePos& pos, TPersistent& obj);
  void ReadProperty(std::string_view path, const TTemplateValue& v, const TTemplatePos& pos,
                    TPersistent& obj);
  void ResolveFixups(TComponent& root);

  const TppMethodNames* methods_;
  TPersistent* root_object_ = nullptr;
  TComponent* root_ = nullptr;
  std::vector<TPersistent*> open_;  // the objects begun and not yet ended, outermost first
  std::vector<TFixup> fixups_;
  struct TKnownClass {
    std::string Name;  // as the template spells it
    TClass Class;
  };
  struct TKnownProp {
    TClass Class;
    std::string Name;  // as the template spells it
    const TPropInfo* Prop;
  };
  std::vector<TKnownClass> classes_;
  std::vector<TKnownProp> props_;
};

}  // namespace zorv
