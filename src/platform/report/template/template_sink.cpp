// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_sink.h"

namespace zorv {

void TTemplateTreeBuilder::BeginObject(std::string_view class_name, std::string_view name,
                                       const TTemplatePos& pos) {
  // Each new object goes into the Children of the innermost open object; only that vector grows,
  // and its earlier children have already ended, so the pointers in open_ stay valid.
  TTemplateNode* node = &root_;
  if (!open_.empty()) node = &open_.back()->Children.emplace_back();
  node->ClassName = class_name;
  node->Name = name;
  node->Pos = pos;
  open_.push_back(node);
}

void TTemplateTreeBuilder::Property(std::string_view path, const TTemplateValue& value,
                                    const TTemplatePos& pos) {
  open_.back()->Properties.push_back({std::string(path), value, pos});
}

void TTemplateTreeBuilder::EndObject() {
  TTemplateNode* node = open_.back();
  // An ended node takes no more events, so its spare capacity is released.
  node->Properties.shrink_to_fit();
  node->Children.shrink_to_fit();
  open_.pop_back();
}

void SendTemplateTree(const TTemplateNode& node, TTemplateSink& sink) {
  sink.BeginObject(node.ClassName, node.Name, node.Pos);
  for (const TTemplateProperty& p : node.Properties) sink.Property(p.Path, p.Value, p.Pos);
  // Properties go before nested objects, the order the text parser requires.
  for (const TTemplateNode& child : node.Children) SendTemplateTree(child, sink);
  sink.EndObject();
}

}  // namespace zorv
