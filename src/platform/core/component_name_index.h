// SPDX-License-Identifier: Apache-2.0
// TComponentNameIndex: an owner's named components by name, without regard to the case of ASCII
// letters. A value held by each TComponent for the components it owns.
//
// One flat table probed in a line, holding each name's hash and its component: the name itself
// is the component's own, so an entry costs no allocation. A template of many thousand
// components names each one as it is read and frees them all at the end; a node per name,
// scattered through memory, made both slow.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/export.h"

namespace zorv {

class TComponent;

// Names to components without regard to ASCII case; holds no component (frees none) and keeps
// no name of its own, so an entry must be erased before its component is renamed or freed.
class ZORV_API TComponentNameIndex {
 public:
  // The component named name, or null.
  TComponent* Find(std::string_view name) const;
  // Enters component under its current name, which no entry holds yet and is not empty.
  void Insert(TComponent* component);
  // Takes out component's entry under its current name, if it is there.
  void Erase(const TComponent* component);
  // Drops every entry; the components are not touched.
  void Clear();

 private:
  struct TSlot {
    size_t Hash = 0;
    TComponent* Component = nullptr;  // null: free
  };

  static size_t HashOf(std::string_view name);
  size_t Mask() const { return slots_.size() - 1; }
  void Grow();

  std::vector<TSlot> slots_;  // a power of two in size, at most half full; empty at first
  size_t count_ = 0;
};

}  // namespace zorv
