// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_reader.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/exception.h"
#include "core/persistence.h"
#include "core/strings.h"

namespace zorv {

namespace {
// Every read error is prefixed "Template <position>: ". Since it never returns, callers need no
// value after it.
[[noreturn]] void Fail(const TTemplatePos& pos, const std::string& what) {
  throw EReadError(Format("Template %s: %s", pos.Describe().c_str(), what.c_str()));
}

// Names the value given in "takes X, not Y" messages: identifiers, integers and booleans appear
// literally, the rest by kind only, so string or binary contents never reach a message.
std::string ValueText(const TTemplateValue& v) {
  switch (v.Kind) {
    case TTemplateValueKind::vkIdent:
      return v.Text;
    case TTemplateValueKind::vkString:
      return "a string";
    case TTemplateValueKind::vkInteger:
      return std::to_string(v.Integer);
    case TTemplateValueKind::vkFloat:
      return "a number";
    case TTemplateValueKind::vkBoolean:
      return v.Boolean ? "True" : "False";
    case TTemplateValueKind::vkSet:
      return "a set";
    case TTemplateValueKind::vkList:
      return "a list";
    case TTemplateValueKind::vkBinary:
      return "binary data";
  }
  return {};
}

// Case-insensitive position in EnumNames: with names {"Left", "Center", "Right"}, "center" gives
// 1. A property without EnumNames fails for every name.
long long Ordinal(const TPropInfo& p, const std::string& name, const TTemplatePos& pos) {
  if (p.EnumNames != nullptr) {
    for (size_t i = 0; i < p.EnumNames->size(); ++i) {
      if (SameText((*p.EnumNames)[i], name)) return static_cast<long long>(i);
    }
  }
  Fail(pos, Format("'%s' is not a value of %s", name.c_str(), p.Name.c_str()));
}

// Every named component below root's own ones (which root indexes already) by its name in upper
// case, the first one breadth first where names repeat on different levels: one walk for all
// of a template's references. Only components that own others are walked into, so root's many
// leaf components cost a glance each.
std::unordered_map<std::string, TComponent*> NamesBelowOwned(TComponent& root) {
  std::unordered_map<std::string, TComponent*> names;
  std::vector<TComponent*> level;
  for (int i = 0; i < root.ComponentCount(); ++i) {
    TComponent* child = root.Components(i);
    // Root's own children are not indexed (FindComponent covers them); only those owning others
    // are queued for the next level.
    if (child->ComponentCount() > 0) level.push_back(child);
  }
  while (!level.empty()) {
    std::vector<TComponent*> next;
    for (TComponent* c : level) {
      for (int i = 0; i < c->ComponentCount(); ++i) {
        TComponent* child = c->Components(i);
        // emplace keeps an existing key, so the shallowest component wins, then the earliest on
        // its level. Unnamed ones are skipped but still walked into.
        if (!child->Name().empty()) names.emplace(UpperCase(child->Name()), child);
        if (child->ComponentCount() > 0) next.push_back(child);
      }
    }
    level = std::move(next);
  }
  return names;
}
}  // namespace

void TppTemplateReader::Read(const TTemplateNode& node, TPersistent& root_object,
                             TComponent& root) {
  // A tree is read by replaying it as events through this same sink, so both paths share one set
  // of rules.
  Start(root_object, root);
  SendTemplateTree(node, *this);
  Finish();
}

TClass TppTemplateReader::ClassNamed(std::string_view name) {
  // Exact, case-sensitive match on the template's spelling; a class spelled two ways takes two
  // entries.
  for (const TKnownClass& k : classes_) {
    if (k.Name == name) return k.Class;
  }
  TClass cls = GetClassOrAlias(name);
  // Failed lookups are not cached. Past 64 entries, new names are looked up afresh each time.
  if (cls != nullptr && classes_.size() < 64) classes_.push_back({std::string(name), cls});
  return cls;
}

const TPropInfo* TppTemplateReader::PropNamed(TClass cls, std::string_view name) {
  for (const TKnownProp& k : props_) {
    if (k.Class == cls && k.Name == name) return k.Prop;
  }
  const TPropInfo* p = GetPropInfo(*cls, name);
  // The same cache, capped at 256; entries are keyed by class and name together.
  if (p != nullptr && props_.size() < 256) props_.push_back({cls, std::string(name), p});
  return p;
}

void TppTemplateReader::Start(TPersistent& root_object, TComponent& root) {
  root_object_ = &root_object;
  root_ = &root;
  // Only the per-template state is reset; the class and property caches stay valid across reads.
  open_.clear();
  fixups_.clear();
}

void TppTemplateReader::BeginObject(std::string_view class_name, std::string_view name,
                                    const TTemplatePos& pos) {
  // The first object is not made: it is checked against root_object, and its name is ignored.
  if (open_.empty()) {
    TClass cls = ClassNamed(class_name);
    // root_object may be a descendant of the template's class, not only that class itself.
    if (cls == nullptr || !root_object_->InheritsFrom(*cls)) {
      Fail(pos, Format("the template holds a %s, not a %s", std::string(class_name).c_str(),
                       root_object_->ClassName().c_str()));
    }
    open_.push_back(root_object_);
    return;
  }
  // A nested object is made inside the innermost open object and stays open until its EndObject.
  open_.push_back(&MakeChild(*open_.back(), class_name, name, pos));
}

void TppTemplateReader::Property(std::string_view path, const TTemplateValue& value,
                                 const TTemplatePos& pos) {
  ReadProperty(path, value, pos, *open_.back());
}

void TppTemplateReader::EndObject() { open_.pop_back(); }

// References are set only here, after all events, so a name may refer to a component that comes
// later in the template.
void TppTemplateReader::Finish() { ResolveFixups(*root_); }

TPersistent& TppTemplateReader::MakeChild(TPersistent& obj, std::string_view class_name,
                                          std::string_view name, const TTemplatePos& pos) {
  // Null means this object cannot hold nested ones.
  auto* parent = AsStreamParent(obj);
  if (parent == nullptr) Fail(pos, Format("a %s holds no nested objects", obj.ClassName().c_str()));
  TClass cls = ClassNamed(class_name);
  if (cls == nullptr) {
    Fail(pos, Format("class %s not found", std::string(class_name).c_str()));
  }
  try {
    // The parent makes the child, with root as its owner, and may refuse the class.
    TPersistent& made = parent->ReadChild(*cls, *root_);
    if (!name.empty()) {
      auto* component = ObjectAs<TComponent>(&made);
      if (component == nullptr) {
        Fail(pos, Format("a %s cannot have a name", std::string(class_name).c_str()));
      }
      component->SetName(name);
    }
    return made;
  } catch (const EReadError&) {
    throw;
  } catch (const Exception& e) {
    Fail(pos, e.Message());
  }
}

std::pair<TPersistent*, const TPropInfo*> TppTemplateReader::ResolvePath(std::string_view path,
                                                                         const TTemplatePos& pos,
                                                                         TPersistent& obj) {
  TPersistent* target = &obj;
  size_t start = 0;
  size_t parts = 0;
  const TPropInfo* p = nullptr;
  for (;;) {
    size_t dot = path.find('.', start);
    // When no dot is left, substr(start, npos) takes the rest of the path.
    const std::string_view part = path.substr(start, dot == std::string::npos ? dot : dot - start);
    // An empty part catches "", "A..B" and leading or trailing dots; the part count bounds the
    // depth.
    if (part.empty() || ++parts > kMaxPropertyPathParts) {
      Fail(pos, Format("'%s' is not a property name", std::string(path).c_str()));
    }
    p = PropNamed(&target->ClassType(), part);
    // Every part, not just the last, must be stored and settable.
    if (p == nullptr || !p->Stored || !p->Set) {
      Fail(pos, Format("%s has no property %s that a template can set", target->ClassName().c_str(),
                       std::string(part).c_str()));
    }
    if (dot == std::string::npos) break;
    // A middle part must lead to a sub-object with properties of its own; a strings list has none.
    if (!IsSubObjectProp(*p) || IsStringsProp(*p)) {
      Fail(pos, Format("%s.%s has no properties of its own", target->ClassName().c_str(),
                       std::string(part).c_str()));
    }
    // The existing sub-object is fetched, never created; if it is unset, the path fails.
    target = ObjectAs<TPersistent>(ValueAsObject(p->Get(*target)));
    if (target == nullptr) Fail(pos, Format("%s is not set", std::string(part).c_str()));
    start = dot + 1;
  }
  return {target, p};
}

void TppTemplateReader::ReadProperty(std::string_view path, const TTemplateValue& v,
                                     const TTemplatePos& pos, TPersistent& obj) {
  using K = TTemplateValueKind;
  const auto resolved = ResolvePath(path, pos, obj);
  TPersistent* const target = resolved.first;
  const TPropInfo* const p = resolved.second;
  auto wrong = [&](const char* expected) {
    Fail(pos,
         Format("%s takes %s, not %s", std::string(path).c_str(), expected, ValueText(v).c_str()));
  };
  TValue value;
  switch (p->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
      if (v.Kind != K::vkInteger) wrong("an integer");
      value = v.Integer;
      break;
    case TTypeKind::tkFloat:
      // An integer is accepted where a float is expected: 12 becomes 12.0.
      if (v.Kind == K::vkInteger) {
        value = static_cast<long double>(v.Integer);
      } else if (v.Kind == K::vkFloat) {
        value = static_cast<long double>(v.Float);
      } else {
        wrong("a number");
      }
      break;
    case TTypeKind::tkString:
      // Binary data is accepted too; its Text holds the raw bytes.
      if (v.Kind != K::vkString && v.Kind != K::vkBinary) wrong("a string");
      value = v.Text;
      break;
    case TTypeKind::tkBoolean:
      if (v.Kind == K::vkBoolean) {
        value = v.Boolean;
      } else if (v.Kind == K::vkIdent && (SameText(v.Text, "True") || SameText(v.Text, "False"))) {
        value = SameText(v.Text, "True");
      } else {
        wrong("True or False");
      }
      break;
    case TTypeKind::tkEnumeration:
      if (v.Kind != K::vkIdent) wrong("a name");
      value = Ordinal(*p, v.Text, pos);
      break;
    case TTypeKind::tkSet: {
      if (v.Kind != K::vkSet) wrong("a set");
      long long bits = 0;
      // Each item sets the bit at its ordinal, so duplicates are harmless: {"Left", "Right"} with
      // ordinals 0 and 2 gives 0b101 = 5.
      for (const std::string& item : v.Items) bits |= 1LL << Ordinal(*p, item, pos);
      value = bits;
      break;
    }
    case TTypeKind::tkMethod: {
      if (v.Kind != K::vkIdent) wrong("a method name");
      TMethod m;
      // nil, in any case, leaves m empty, which clears the handler.
      if (!SameText(v.Text, "nil")) {
        if (methods_ != nullptr) m = methods_->MethodNamed(v.Text);
        // Without a method table, every other name fails here.
        if (!m)
          Fail(pos,
               Format("method %s of %s is not known", v.Text.c_str(), std::string(path).c_str()));
      }
      value = m;
      break;
    }
    case TTypeKind::tkClass:
      // A strings list is filled in place by Assign on the object it already holds, which replaces
      // its lines; Set is never called.
      if (IsStringsProp(*p)) {
        if (v.Kind != K::vkList) wrong("a list of strings");
        auto* lines = ObjectAs<TStrings>(ValueAsObject(p->Get(*target)));
        if (lines == nullptr) Fail(pos, Format("%s is not set", std::string(path).c_str()));
        TStringList list;
        for (const std::string& item : v.Items) list.Add(item);
        lines->Assign(list);
        return;
      }
      // A sub-object cannot be assigned whole, only through its dotted properties.
      if (IsSubObjectProp(*p)) {
        Fail(pos, Format("%s is an object: set its properties as %s.Name",
                         std::string(path).c_str(), std::string(path).c_str()));
      }
      if (v.Kind != K::vkIdent) wrong("a component name");
      if (!SameText(v.Text, "nil")) {
        // Deferred to Finish, which finds the component by name; target is kept as a raw pointer
        // until then.
        fixups_.push_back({target, p, v.Text, pos});
        return;
      }
      // nil is applied at once, since it needs no lookup.
      value = static_cast<TObject*>(nullptr);
      break;
  }
  // A setter's exception is rewrapped with the path and position.
  try {
    p->Set(*target, value);
  } catch (const Exception& e) {
    Fail(pos, Format("%s: %s", std::string(path).c_str(), e.Message().c_str()));
  }
}

void TppTemplateReader::ResolveFixups(TComponent& root) {
  if (fixups_.empty()) return;
  // Root's own components are indexed by name already; the walk over deeper levels is made
  // only for a name root does not own.
  std::optional<std::unordered_map<std::string, TComponent*>> deeper;
  for (const TFixup& f : fixups_) {
    // Search order: root's own components, then deeper ones, then those owned by root's owner.
    TComponent* found = root.FindComponent(f.Name);
    if (found == nullptr) {
      if (!deeper) deeper = NamesBelowOwned(root);
      auto in_tree = deeper->find(UpperCase(f.Name));
      if (in_tree != deeper->end()) found = in_tree->second;
    }
    if (found == nullptr && root.Owner() != nullptr) found = root.Owner()->FindComponent(f.Name);
    // An unknown name is skipped: no Set call, no error.
    if (found == nullptr) continue;
    // A found component must fit the property's class when the property names one.
    if (f.Prop->PropClass != nullptr && !found->InheritsFrom(*f.Prop->PropClass)) {
      Fail(f.Pos, Format("%s is a %s, not a %s", f.Name.c_str(), found->ClassName().c_str(),
                         f.Prop->PropClass->Name));
    }
    try {
      f.Prop->Set(*f.Object, TValue(static_cast<TObject*>(found)));
    } catch (const Exception& e) {
      Fail(f.Pos, e.Message());
    }
  }
  // Cleared so that a second Finish sets nothing twice.
  fixups_.clear();
}

}  // namespace zorv
