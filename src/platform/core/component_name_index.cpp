// SPDX-License-Identifier: Apache-2.0

#include "core/component_name_index.h"

#include "core/component.h"

namespace zorv {

size_t TComponentNameIndex::HashOf(std::string_view name) {
  // FNV-1a over the upper-cased bytes, so Total and TOTAL hash alike; the final fold mixes high
  // bits into the low ones that Mask() keeps.
  size_t h = 14695981039346656037ull;
  for (char c : name) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    h = (h ^ static_cast<unsigned char>(upper)) * 1099511628211ull;
  }
  return h ^ (h >> 29);
}

TComponent* TComponentNameIndex::Find(std::string_view name) const {
  // Also covers a table that has never grown, where slots_ is empty.
  if (count_ == 0) return nullptr;
  const size_t hash = HashOf(name);
  // The probe ends at a free slot, and one always exists because the table is kept at most half
  // full.
  for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
    const TSlot& slot = slots_[i];
    if (slot.Component == nullptr) return nullptr;
    if (slot.Hash == hash && SameText(slot.Component->Name(), name)) return slot.Component;
  }
}

void TComponentNameIndex::Insert(TComponent* component) {
  // A table of 8 takes 4 entries and the fifth doubles it to 16; the first insert creates the
  // table of 8.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const size_t hash = HashOf(component->Name());
  size_t i = hash & Mask();
  while (slots_[i].Component != nullptr) i = (i + 1) & Mask();
  slots_[i] = {hash, component};
  ++count_;
}

void TComponentNameIndex::Erase(const TComponent* component) {
  if (count_ == 0) return;
  const size_t hash = HashOf(component->Name());
  size_t i = hash & Mask();
  while (slots_[i].Component != component) {
    if (slots_[i].Component == nullptr) return;
    i = (i + 1) & Mask();
  }
  // Close the gap: move back each later entry of the run that may not stay behind it.
  for (size_t j = (i + 1) & Mask(); slots_[j].Component != nullptr; j = (j + 1) & Mask()) {
    const size_t home = slots_[j].Hash & Mask();
    // The entry at j may fill i when its home is not in the cyclic range (i, j].
    const bool home_after_gap = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (!home_after_gap) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = {};
  --count_;
}

void TComponentNameIndex::Clear() {
  slots_ = {};
  count_ = 0;
}

void TComponentNameIndex::Grow() {
  // Doubling keeps the size a power of two; the stored hashes place the entries again without
  // reading any name.
  std::vector<TSlot> old(slots_.empty() ? 8 : slots_.size() * 2);
  old.swap(slots_);
  for (const TSlot& slot : old) {
    if (slot.Component == nullptr) continue;
    size_t i = slot.Hash & Mask();
    while (slots_[i].Component != nullptr) i = (i + 1) & Mask();
    slots_[i] = slot;
  }
}

}  // namespace zorv
