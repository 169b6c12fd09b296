// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_writer.h"

#include <cmath>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/strings.h"

namespace zorv {

namespace {
// Throws EFilerError when the property has no name table or the ordinal is negative or past the
// table's end: with names {"a","b","c"}, ordinal 3 raises. Otherwise it returns a reference into
// the property's own table.
const std::string& EnumName(const TPropInfo& p, long long ordinal) {
  if (p.EnumNames == nullptr || ordinal < 0 ||
      static_cast<size_t>(ordinal) >= p.EnumNames->size()) {
    throw EFilerError(
        Format(N_("Property %s holds %lld, which has no name"), p.Name.c_str(), ordinal));
  }
  return (*p.EnumNames)[static_cast<size_t>(ordinal)];
}
}  // namespace

// Runs the sink overload with a TTemplateTreeBuilder as the sink, then takes the finished root out
// of it. If writing throws, the partial tree goes away with the builder.
TTemplateNode TppTemplateWriter::Write(const TPersistent& root) const {
  TTemplateTreeBuilder builder;
  Write(root, builder);
  return builder.TakeRoot();
}

void TppTemplateWriter::Write(const TPersistent& root, TTemplateSink& sink) const {
  // One scratch per Write call: its path string and value are reused for every property of every
  // nested object, so the writer keeps nothing between calls.
  TScratch scratch;
  WriteObject(root, sink, scratch);
}

void TppTemplateWriter::WriteObject(const TPersistent& obj, TTemplateSink& sink,
                                    TScratch& scratch) const {
  // Only components have a name; any other persistent object opens with an empty name.
  const std::string_view name = obj.InheritsFrom(TComponent::StaticClass())
                                    ? std::string_view(static_cast<const TComponent&>(obj).Name())
                                    : std::string_view();
  sink.BeginObject(obj.ClassType().Name, name, {});
  // Each object's property paths start from empty. Its children are written after its properties
  // and before EndObject, so the sink sees them nested inside it.
  scratch.Path.clear();
  WriteProperties(obj, sink, scratch, 0);
  if (const auto* parent = AsStreamParent(obj)) {
    for (TPersistent* child : parent->StreamChildren()) WriteObject(*child, sink, scratch);
  }
  sink.EndObject();
}

void TppTemplateWriter::WriteProperties(const TPersistent& obj, TTemplateSink& sink,
                                        TScratch& scratch, int depth) const {
  // Depth counts sub-object levels. From kMaxPropertyPathParts levels on, the rest are left out
  // without an error, which also ends recursion through sub-objects that refer back to each other.
  if (depth >= static_cast<int>(kMaxPropertyPathParts)) return;
  // prefix is the length of the path the caller built ("Font." has length 5). Each name is
  // appended after it and the path is cut back to it for the next, so "Font.Size" and "Font.Name"
  // share it.
  const size_t prefix = scratch.Path.size();
  // v is reused for every property, so each of its fields is reset below; otherwise text, items or
  // numbers of the previous property would reach the sink with this one.
  TTemplateValue& v = scratch.Value;
  for (const TPropInfo* p : GetPropList(obj.ClassType())) {
    if (!p->Stored || !p->Get) continue;
    const TValue value = p->Get(obj);
    v.Integer = 0;
    v.Float = 0;
    v.Boolean = false;
    v.Text.clear();
    v.Items.clear();
    // Written only when a TppMethodNames is set and gives the method a name; a null method or one
    // without a name leaves the property out.
    if (p->Kind == TTypeKind::tkMethod) {
      TMethod m = ValueAsMethod(value);
      if (!m || methods_ == nullptr) continue;
      v.Text = methods_->NameOf(m);
      if (v.Text.empty()) continue;
      v.Kind = TTemplateValueKind::vkIdent;
    } else if (p->Kind == TTypeKind::tkClass && IsStringsProp(*p)) {
      const auto* lines = ObjectAs<TStrings>(ValueAsObject(value));
      if (lines == nullptr || lines->Count() == 0) continue;
      v.Kind = TTemplateValueKind::vkList;
      v.Items = lines->Lines();
    } else if (p->Kind == TTypeKind::tkClass && IsSubObjectProp(*p)) {
      if (const auto* sub = ObjectAs<TPersistent>(ValueAsObject(value))) {
        scratch.Path.resize(prefix);
        scratch.Path += p->Name;
        scratch.Path += '.';
        WriteProperties(*sub, sink, scratch, depth + 1);
      }
      continue;
    } else if (p->Kind == TTypeKind::tkClass) {
      const auto* target = ObjectAs<TComponent>(ValueAsObject(value));
      if (target == nullptr || target->Name().empty()) continue;
      v.Kind = TTemplateValueKind::vkIdent;
      v.Text = target->Name();
    } else {
      // A Default holding monostate means none was declared, so the property is always written;
      // with default 0, a value of 0 is skipped.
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
            // Cut back first so the message names this property's full path ("Font.Size") rather
            // than the one before it.
            scratch.Path.resize(prefix);
            throw EFilerError(Format(N_("Property %s%s is not a finite number"),
                                     scratch.Path.c_str(), p->Name.c_str()));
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
          v.Kind = TTemplateValueKind::vkIdent;
          v.Text = EnumName(*p, ValueAsInteger(value));
          break;
        case TTypeKind::tkSet: {
          v.Kind = TTemplateValueKind::vkSet;
          // The set is a bit mask: 5 (bits 0 and 2) writes the names of ordinals 0 and 2. A set
          // bit past the name table raises through EnumName.
          auto bits = static_cast<unsigned long long>(ValueAsInteger(value));
          for (unsigned i = 0; i < 64; ++i) {
            if ((bits >> i) & 1U) v.Items.push_back(EnumName(*p, i));
          }
          break;
        }
        // Class and method kinds were handled above; they are listed so that the switch covers
        // every kind.
        case TTypeKind::tkClass:
        case TTypeKind::tkMethod:
          continue;
      }
    }
    // The path is built only once the value is known, so a skipped property leaves it untouched.
    scratch.Path.resize(prefix);
    scratch.Path += p->Name;
    sink.Property(scratch.Path, v, {});
  }
  // Gives the caller back its own path, so its next property appends after its prefix.
  scratch.Path.resize(prefix);
}

}  // namespace zorv
