#include "report/template/template_writer.h"

#include <cmath>
#include <iterator>

#include "core/exception.h"
#include "core/strings.h"
#include "report/persistence.h"

namespace zorv {

namespace {
TTemplateValue Ident(std::string text) {
  TTemplateValue v;
  v.Kind = TTemplateValueKind::vkIdent;
  v.Text = std::move(text);
  return v;
}

const std::string& EnumName(const TPropInfo& p, long long ordinal) {
  if (p.EnumNames == nullptr || ordinal < 0 ||
      static_cast<size_t>(ordinal) >= p.EnumNames->size()) {
    throw EFilerError(Format("Property %s holds %lld, which has no name", p.Name.c_str(), ordinal));
  }
  return (*p.EnumNames)[static_cast<size_t>(ordinal)];
}
}  // namespace

TTemplateNode TppTemplateWriter::Write(const TPersistent& root) const {
  TTemplateNode node;
  node.ClassName = root.ClassName();
  if (root.InheritsFrom(TComponent::StaticClass())) {
    node.Name = static_cast<const TComponent&>(root).Name();
  }
  // Gathered in a scratch list, then moved into one of the exact size: many thousand nodes
  // of a few properties each would otherwise each grow their list step by step.
  thread_local std::vector<TTemplateProperty> scratch;
  scratch.clear();
  WriteProperties(root, "", scratch, 0);
  node.Properties.reserve(scratch.size());
  std::move(scratch.begin(), scratch.end(), std::back_inserter(node.Properties));
  scratch.clear();
  if (const auto* parent = AsStreamParent(root)) {
    const std::vector<TPersistent*> children = parent->StreamChildren();
    node.Children.reserve(children.size());
    for (TPersistent* child : children) node.Children.push_back(Write(*child));
  }
  return node;
}

void TppTemplateWriter::WriteProperties(const TPersistent& obj, const std::string& prefix,
                                        std::vector<TTemplateProperty>& out, int depth) const {
  if (depth >= static_cast<int>(kMaxPropertyPathParts)) return;
  for (const TPropInfo* p : GetPropList(obj.ClassType())) {
    if (!p->Stored || !p->Get) continue;
    const TValue value = p->Get(obj);
    TTemplateValue v;
    if (p->Kind == TTypeKind::tkMethod) {
      TMethod m = ValueAsMethod(value);
      if (!m || methods_ == nullptr) continue;
      std::string name = methods_->NameOf(m);
      if (name.empty()) continue;
      v = Ident(std::move(name));
    } else if (p->Kind == TTypeKind::tkClass && IsStringsProp(*p)) {
      const auto* lines = ObjectAs<TStrings>(ValueAsObject(value));
      if (lines == nullptr || lines->Count() == 0) continue;
      v.Kind = TTemplateValueKind::vkList;
      v.Items = lines->Lines();
    } else if (p->Kind == TTypeKind::tkClass && IsSubObjectProp(*p)) {
      if (const auto* sub = ObjectAs<TPersistent>(ValueAsObject(value))) {
        WriteProperties(*sub, prefix + p->Name + ".", out, depth + 1);
      }
      continue;
    } else if (p->Kind == TTypeKind::tkClass) {
      const auto* target = ObjectAs<TComponent>(ValueAsObject(value));
      if (target == nullptr || target->Name().empty()) continue;
      v = Ident(target->Name());
    } else {
      if (!std::holds_alternative<std::monostate>(p->Default) && value == p->Default) continue;
      switch (p->Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkInt64:
          v.Kind = TTemplateValueKind::vkInteger;
          v.Integer = ValueAsInteger(value);
          break;
        case TTypeKind::tkFloat: {
          v.Kind = TTemplateValueKind::vkFloat;
          v.Float = static_cast<double>(ValueAsFloat(value));
          if (!std::isfinite(v.Float)) {
            throw EFilerError(
                Format("Property %s%s is not a finite number", prefix.c_str(), p->Name.c_str()));
          }
          break;
        }
        case TTypeKind::tkString:
          v.Kind = p->Binary ? TTemplateValueKind::vkBinary : TTemplateValueKind::vkString;
          v.Text = ValueAsString(value);
          break;
        case TTypeKind::tkBoolean:
          v.Kind = TTemplateValueKind::vkBoolean;
          v.Boolean = ValueAsBoolean(value);
          break;
        case TTypeKind::tkEnumeration:
          v = Ident(EnumName(*p, ValueAsInteger(value)));
          break;
        case TTypeKind::tkSet: {
          v.Kind = TTemplateValueKind::vkSet;
          auto bits = static_cast<unsigned long long>(ValueAsInteger(value));
          for (unsigned i = 0; i < 64; ++i) {
            if ((bits >> i) & 1U) v.Items.push_back(EnumName(*p, i));
          }
          break;
        }
        case TTypeKind::tkClass:
        case TTypeKind::tkMethod:
          continue;
      }
    }
    out.push_back({prefix + p->Name, std::move(v), {}});
  }
}

}  // namespace zorv
