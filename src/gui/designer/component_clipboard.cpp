// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/component_clipboard.h"

#include <set>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "gui/designer/component_kinds.h"
#include "report/band.h"
#include "report/report_component.h"
#include "report/template/template_reader.h"
#include "report/template/template_text_format.h"
#include "report/template/template_writer.h"

namespace zorv::gui {

namespace {

// The class of the list node that wraps copied components; PasteComponents rejects text whose root
// node has any other class.
constexpr const char* kListClass = "TppComponentList";

// Gives every named node a name no component of owner has and no other node took.
void Rename(TTemplateNode& node, const TComponent& owner, std::set<std::string>& taken) {
  if (!node.Name.empty()) {
    const std::string upper = UpperCase(node.Name);
    if (owner.FindComponent(node.Name) != nullptr || taken.count(upper) > 0) {
      std::string base = node.Name;
      while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
      if (base.empty()) base = "Component";
      for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (owner.FindComponent(name) == nullptr && taken.count(UpperCase(name)) == 0) {
          node.Name = name;
          break;
        }
      }
    }
    taken.insert(UpperCase(node.Name));
  }
  for (TTemplateNode& child : node.Children) Rename(child, owner, taken);
}

}  // namespace

// Each component's node, as the template writer produces it, goes under one list node named
// "Clipboard".
std::string ComponentsText(const std::vector<TppComponent*>& components) {
  TTemplateNode list;
  list.ClassName = kListClass;
  list.Name = "Clipboard";
  const TppTemplateWriter writer;
  for (const TppComponent* c : components) list.Children.push_back(writer.Write(*c));
  return WriteTemplateText(list);
}

std::vector<TppComponent*> PasteComponents(const std::string& text, TppBand& band,
                                           render::TMicrons offset) {
  TTemplateNode list = ParseTemplateText(text);
  if (list.ClassName != kListClass) {
    throw EReadError(
        Format(N_("The clipboard holds a %s, not components"), list.ClassName.c_str()));
  }
  // Components are owned by the band's owner, or by the band itself when it has none.
  TComponent* owner = band.Owner() != nullptr ? band.Owner() : &band;
  std::vector<const TClassInfo*> classes;
  // Every class is looked up and checked before anything is created, so a wrong class throws while
  // nothing has been made yet.
  for (const TTemplateNode& node : list.Children) {
    const TClassInfo& cls = FindClass(node.ClassName);
    if (!cls.InheritsFrom(TppComponent::StaticClass()) || cls.Create == nullptr) {
      throw EReadError(Format(N_("%s on the clipboard is not a component a band holds"),
                              node.ClassName.c_str()));
    }
    classes.push_back(&cls);
  }
  std::set<std::string> taken;
  // Renaming happens before creation, so it checks against the components that already exist, and
  // taken keeps the pasted ones apart from each other.
  for (TTemplateNode& node : list.Children) Rename(node, *owner, taken);
  std::vector<TppComponent*> made;
  try {
    for (size_t i = 0; i < list.Children.size(); ++i) {
      const TTemplateNode& node = list.Children[i];
      // classes[i] was filled from list.Children[i] above, so the two indexes match.
      auto* c = static_cast<TppComponent*>(classes[i]->Create(owner));
      made.push_back(c);
      if (!node.Name.empty()) c->SetName(node.Name);
      TppTemplateReader().Read(node, *c, *owner);
      // The same offset shifts both axes: with an offset of 5000, a component at (10000, 2000)
      // lands at (15000, 7000).
      c->SetLeftMicrons(c->LeftMicrons() + offset);
      c->SetTopMicrons(c->TopMicrons() + offset);
      c->SetBand(&band);
    }
  } catch (...) {
    for (TppComponent* c : made) delete c;
    throw;
  }
  return made;
}

}  // namespace zorv::gui
