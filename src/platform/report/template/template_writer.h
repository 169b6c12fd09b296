// SPDX-License-Identifier: Apache-2.0
// TppTemplateWriter: a live object and what it holds, as a template tree (template_tree.h) or
// as the events of one sent to a sink (a format's writer), read from the classes' property
// tables.
//
// Written: every stored property whose value differs from its default (all of them when it
// declares none); sub-objects property by property ("Font.Size"), string lists as lists,
// references to other components by their name (an unnamed one is left out), method pointers
// by the name TppMethodNames gives them (left out without one); then the nested objects each
// TStreamParent lists, in its order.
#pragma once

#include "core/component.h"
#include "core/export.h"
#include "report/method_names.h"
#include "report/template/template_sink.h"

namespace zorv {

// Writes a live object and what it holds as a template: a tree, or events sent to a sink.
class ZORV_API TppTemplateWriter {
 public:
  // methods: the names method pointers are written by; not owned, must outlive the writer.
  // Null: method-pointer properties are left out.
  explicit TppTemplateWriter(const TppMethodNames* methods = nullptr) : methods_(methods) {}
  // Raises EFilerError when a value cannot be written (a number that is not
  // finite, an enumeration ordinal without a name); the sink may then hold part of it.
  TTemplateNode Write(const TPersistent& root) const;
  void Write(const TPersistent& root, TTemplateSink& sink) const;

 private:
  // What one Write works with: the path of the property being written ("Font.Size") and its
  // value, kept from one property to the next.
  struct TScratch {
    std::string Path;
    TTemplateValue Value;
  };

  void WriteObject(const TPersistent& obj, TTemplateSink& sink, TScratch& scratch) const;
  // The properties of obj, their paths behind scratch.Path as it is.
  void WriteProperties(const TPersistent& obj, TTemplateSink& sink, TScratch& scratch,
                       int depth) const;

  const TppMethodNames* methods_;
};

}  // namespace zorv
