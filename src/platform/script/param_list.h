// SPDX-License-Identifier: Apache-2.0
// Parameter lists: the slots through which a script hands arguments to a system function and
// receives its result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "script/declaration.h"
#include "script/script_value.h"

namespace zorv {

// An ordered list of typed slots, read and written by slot index. A value (copyable). A slot
// holds exactly its type: an Extended slot holds a long double, an Integer slot a 32-bit
// integer, a String slot platform text, a Boolean slot a bool. Slots start as 0, "" or false.
//
// Reading or writing a slot index outside 0..Count()-1 raises EListError; reading or writing a
// slot as another type than its own raises EConvertError. Both messages name the routine (when
// the list was built from a declaration), the slot and its type.
class ZORV_API TraParamList {
 public:
  TraParamList() = default;
  // One slot per parameter of decl, then one for its result if it is a function.
  explicit TraParamList(const TraDeclaration& decl);
  // Makes this the list of decl, as the constructor does, keeping the room its texts have.
  void Assign(const TraDeclaration& decl);

  // Appends a slot; returns its index.
  int AddSlot(std::string_view name, TScriptType type);
  // The number of slots; 0 for an empty list.
  int Count() const { return static_cast<int>(slots_.size()); }
  // A slot's name (the parameter's, or the routine's for the result) and its type. Raise
  // EListError for an index out of range.
  const std::string& SlotName(int index) const;
  TScriptType SlotType(int index) const;
  // The name of the declaration the list was made for; empty for a list built slot by slot.
  const std::string& RoutineName() const { return routine_; }

  // Read a slot into a local of the slot's type.
  void GetParamValue(int index, long double& value) const;
  void GetParamValue(int index, std::int32_t& value) const;
  void GetParamValue(int index, std::string& value) const;
  void GetParamValue(int index, bool& value) const;

  // Write a value of the slot's type into a slot.
  void SetParamValue(int index, long double value);
  void SetParamValue(int index, double value) {
    SetParamValue(index, static_cast<long double>(value));
  }
  void SetParamValue(int index, std::int32_t value);
  void SetParamValue(int index, std::string_view value);
  void SetParamValue(int index, const char* value) {
    SetParamValue(index, std::string_view(value));
  }
  void SetParamValue(int index, bool value);

  // A String slot's text, for a function that builds its result in place (keeps the slot's
  // capacity between calls). Raises as above.
  std::string& StringSlot(int index);
  const std::string& StringValue(int index) const;

  // Resets a slot to 0, "" (keeping its capacity) or false.
  void ClearSlot(int index);

  // Copies a script value into a slot, converting an Integer to an Extended slot; any other
  // mismatch raises EScriptError naming the argument. For calls from scripts.
  void AssignArgument(int index, const TScriptValue& value);
  // Copies a slot into a script value of the slot's type.
  void ReadSlot(int index, TScriptValue& value) const;

 private:
  struct TSlot {
    std::string Name;
    TScriptType Type = TScriptType::Integer;
    bool Boolean = false;
    std::int32_t Integer = 0;
    long double Extended = 0;
    std::string String;
  };
  const TSlot& Slot(int index, TScriptType type) const;
  TSlot& Slot(int index, TScriptType type);
  const TSlot& Slot(int index) const;
  [[noreturn]] void WrongIndex(int index) const;
  [[noreturn]] void WrongType(const TSlot& slot, int index, TScriptType asked) const;

  std::string routine_;
  std::vector<TSlot> slots_;
};

}  // namespace zorv
