// SPDX-License-Identifier: Apache-2.0
// TTemplateSink: a template as the events it is made of, in reading order: an object begins
// (its class and name), its properties follow, then its nested objects, each the same way,
// then it ends. The parsers of both forms send these events, the writers of both forms and
// the builder of live objects take them, and TppTemplateWriter sends them from live objects:
// a template of many thousand components goes from text to objects and back without a tree
// of all of it in between. The tree (template_tree.h) is one more sink and source, for callers
// that edit a template before using it.
//
// Strings and values handed to a sink are valid only during the call.
#pragma once

#include <string_view>

#include "core/export.h"
#include "report/template/template_tree.h"

namespace zorv {

// What takes a template's events, in reading order: BeginObject, the object's Property
// events, its nested objects the same way, EndObject. pos: where a parser read it (line 0 from
// live objects). What a sink raises stops the source and passes out.
class ZORV_API TTemplateSink {
 public:
  virtual ~TTemplateSink() = default;
  // An object begins, nested in the one begun last and not yet ended; name is empty for an
  // unnamed object.
  virtual void BeginObject(std::string_view class_name, std::string_view name,
                           const TTemplatePos& pos) = 0;
  // A property of the object begun last; path: "Caption", "Font.Name".
  virtual void Property(std::string_view path, const TTemplateValue& value,
                        const TTemplatePos& pos) = 0;
  // The object begun last ends.
  virtual void EndObject() = 0;
};

// Takes every event and keeps nothing: a parse that only checks the template.
class ZORV_API TTemplateCheckSink final : public TTemplateSink {
 public:
  void BeginObject(std::string_view, std::string_view, const TTemplatePos&) override {}
  void Property(std::string_view, const TTemplateValue&, const TTemplatePos&) override {}
  void EndObject() override {}
};

// Builds the tree of the events it takes: the first object begun is the root.
class ZORV_API TTemplateTreeBuilder final : public TTemplateSink {
 public:
  void BeginObject(std::string_view class_name, std::string_view name,
                   const TTemplatePos& pos) override;
  void Property(std::string_view path, const TTemplateValue& value,
                const TTemplatePos& pos) override;
  void EndObject() override;
  // The tree built, moved out: call once, after the root's EndObject.
  TTemplateNode TakeRoot() { return std::move(root_); }

 private:
  TTemplateNode root_;
  std::vector<TTemplateNode*> open_;  // the objects begun and not yet ended, outermost first
};

// Sends the events of node and everything in it to sink.
ZORV_API void SendTemplateTree(const TTemplateNode& node, TTemplateSink& sink);

}  // namespace zorv
