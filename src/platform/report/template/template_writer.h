// TppTemplateWriter: a live object and what it holds, as a template tree (template_tree.h),
// read from the classes' property tables.
//
// Written: every stored property whose value differs from its default (all of them when it
// declares none); sub-objects property by property ("Font.Size"), string lists as lists,
// references to other components by their name (an unnamed one is left out), method pointers
// by the name TppMethodNames gives them (left out without one); then the nested objects each
// TStreamParent lists, in its order.
#pragma once

#include "core/component.h"
#include "report/method_names.h"
#include "report/template/template_tree.h"

namespace zorv {

class TppTemplateWriter {
 public:
  explicit TppTemplateWriter(const TppMethodNames* methods = nullptr) : methods_(methods) {}
  // Raises EFilerError when a value cannot be written (a number that is not
  // finite, an enumeration ordinal without a name).
  TTemplateNode Write(const TPersistent& root) const;

 private:
  void WriteProperties(const TPersistent& obj, const std::string& prefix,
                       std::vector<TTemplateProperty>& out, int depth) const;

  const TppMethodNames* methods_;
};

}  // namespace zorv
