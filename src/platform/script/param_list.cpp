// SPDX-License-Identifier: Apache-2.0

#include "script/param_list.h"

#include <utility>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "script/script_error.h"

namespace zorv {

// Builds the slots through Assign, so a new list and a reused one get the same layout.
TraParamList::TraParamList(const TraDeclaration& decl) { Assign(decl); }

// Reuses the existing slot objects, so a list assigned again for the same routine keeps the
// capacity of its names and strings. Each slot's value is reset whatever its type.
void TraParamList::Assign(const TraDeclaration& decl) {
  // A list mostly goes from one call of a routine to the next of the same: names are only
  // copied when they differ.
  const auto set = [](std::string& to, std::string_view from) {
    if (to != from) to.assign(from);
  };
  set(routine_, decl.Name);
  // Resizing keeps the slots that are already there and drops any extra ones. Indices below
  // decl.Params.size() become parameter slots, and every index from there up to SlotCount()-1
  // becomes a slot named "Result" with decl.ResultType.
  slots_.resize(static_cast<std::size_t>(decl.SlotCount()));
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    TSlot& slot = slots_[i];
    if (i < decl.Params.size()) {
      set(slot.Name, decl.Params[i].Name);
      slot.Type = decl.Params[i].Type;
    } else {
      set(slot.Name, "Result");
      slot.Type = decl.ResultType;
    }
    // Every value member is reset, not only the one for the slot's type. Clearing the string keeps
    // its capacity.
    slot.Boolean = false;
    slot.Integer = 0;
    slot.Extended = 0;
    slot.String.clear();
  }
}

// Leaves routine_ as it is. The index returned is the new last one: on a list of 3 slots it
// returns 3.
int TraParamList::AddSlot(std::string_view name, TScriptType type) {
  TSlot slot;
  slot.Name.assign(name);
  slot.Type = type;
  slots_.push_back(std::move(slot));
  return Count() - 1;
}

// Marked noreturn, so callers index slots_ only after an in-range check. An empty list gets its
// own message, because the range 0..Count()-1 would read 0..-1. For index 5 on 3 slots of rfRound,
// the message reads "out of range 0..2 of rfRound".
void TraParamList::WrongIndex(int index) const {
  std::string owner = routine_.empty() ? std::string("the parameter list") : routine_;
  if (slots_.empty()) {
    throw EListError(
        Format(N_("Parameter index %d is out of range: %s has no slots"), index, owner.c_str()));
  }
  throw EListError(Format(N_("Parameter index %d is out of range 0..%d of %s"), index, Count() - 1,
                          owner.c_str()));
}

void TraParamList::WrongType(const TSlot& slot, int index, TScriptType asked) const {
  // The " of <routine>" part is left out for a list built slot by slot.
  std::string owner = routine_.empty() ? std::string() : " of " + routine_;
  throw EConvertError(Format(N_("Parameter %d (%s)%s holds %s, not %s"), index, slot.Name.c_str(),
                             owner.c_str(), ScriptTypeName(slot.Type), ScriptTypeName(asked)));
}

// Checks the index only. The typed overloads add the type check on top of this one.
const TraParamList::TSlot& TraParamList::Slot(int index) const {
  if (index < 0 || index >= Count()) WrongIndex(index);
  return slots_[static_cast<std::size_t>(index)];
}

// The type must match exactly, with no conversion, so reading an Integer slot as Extended raises
// EConvertError.
const TraParamList::TSlot& TraParamList::Slot(int index, TScriptType type) const {
  const TSlot& slot = Slot(index);
  if (slot.Type != type) WrongType(slot, index, type);
  return slot;
}

TraParamList::TSlot& TraParamList::Slot(int index, TScriptType type) {
  // Reuses the const checks and then casts away const. This is sound because *this is non-const
  // here.
  return const_cast<TSlot&>(std::as_const(*this).Slot(index, type));
}

const std::string& TraParamList::SlotName(int index) const { return Slot(index).Name; }
TScriptType TraParamList::SlotType(int index) const { return Slot(index).Type; }

void TraParamList::GetParamValue(int index, long double& value) const {
  value = Slot(index, TScriptType::Extended).Extended;
}
void TraParamList::GetParamValue(int index, std::int32_t& value) const {
  value = Slot(index, TScriptType::Integer).Integer;
}
void TraParamList::GetParamValue(int index, std::string& value) const {
  value = Slot(index, TScriptType::String).String;
}
void TraParamList::GetParamValue(int index, bool& value) const {
  value = Slot(index, TScriptType::Boolean).Boolean;
}

void TraParamList::SetParamValue(int index, long double value) {
  Slot(index, TScriptType::Extended).Extended = value;
}
void TraParamList::SetParamValue(int index, std::int32_t value) {
  Slot(index, TScriptType::Integer).Integer = value;
}
void TraParamList::SetParamValue(int index, std::string_view value) {
  Slot(index, TScriptType::String).String.assign(value);
}
void TraParamList::SetParamValue(int index, bool value) {
  Slot(index, TScriptType::Boolean).Boolean = value;
}

std::string& TraParamList::StringSlot(int index) { return Slot(index, TScriptType::String).String; }
const std::string& TraParamList::StringValue(int index) const {
  return Slot(index, TScriptType::String).String;
}

// Keeps the slot's Name and Type and resets all four value members.
void TraParamList::ClearSlot(int index) {
  if (index < 0 || index >= Count()) WrongIndex(index);
  TSlot& slot = slots_[static_cast<std::size_t>(index)];
  slot.Extended = 0;
  slot.Integer = 0;
  slot.Boolean = false;
  slot.String.clear();
}

// Unlike Slot, does not raise EConvertError. It converts where allowed and otherwise raises
// EScriptError numbered from 1 (index 0 is "Argument 1").
void TraParamList::AssignArgument(int index, const TScriptValue& value) {
  if (index < 0 || index >= Count()) WrongIndex(index);
  TSlot& slot = slots_[static_cast<std::size_t>(index)];
  if (slot.Type == value.Type) {
    switch (value.Type) {
      case TScriptType::Extended:
        slot.Extended = value.Extended;
        return;
      case TScriptType::Integer:
        slot.Integer = value.Integer;
        return;
      case TScriptType::String:
        slot.String.assign(value.String);
        return;
      case TScriptType::Boolean:
        slot.Boolean = value.Boolean;
        return;
    }
  }
  // Widening goes one way only: an Extended value for an Integer slot falls through to the error.
  if (slot.Type == TScriptType::Extended && value.Type == TScriptType::Integer) {
    slot.Extended = value.Integer;
    return;
  }
  throw EScriptError(Format(N_("Argument %d (%s) of %s must be %s, not %s"), index + 1,
                            slot.Name.c_str(), routine_.c_str(), ScriptTypeName(slot.Type),
                            ScriptTypeName(value.Type)));
}

void TraParamList::ReadSlot(int index, TScriptValue& value) const {
  const TSlot& slot = Slot(index);
  // Only the member for the slot's type is written; value's other members keep what they held
  // before.
  value.Type = slot.Type;
  switch (slot.Type) {
    case TScriptType::Extended:
      value.Extended = slot.Extended;
      break;
    case TScriptType::Integer:
      value.Integer = slot.Integer;
      break;
    case TScriptType::String:
      value.String.assign(slot.String);
      break;
    case TScriptType::Boolean:
      value.Boolean = slot.Boolean;
      break;
  }
}

}  // namespace zorv
