// SPDX-License-Identifier: Apache-2.0
// The memory a compiled script's syntax tree lives in.
//
// Not part of the layer's interface. A compiled script is made once and freed whole, so its
// nodes are taken from large blocks one after the other and given back all at once, instead of
// each from the heap. Most nodes own nothing and are simply dropped; the few that own memory
// are destroyed with the arena, in the reverse order of their making.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zorv::script {

// Owns its blocks and the objects made in them (an owned resource, not a value). One thread
// at a time.
class TScriptArena {
 public:
  TScriptArena() = default;
  ~TScriptArena();
  TScriptArena(const TScriptArena&) = delete;
  TScriptArena& operator=(const TScriptArena&) = delete;

  // A new T, alive until the arena goes.
  template <class T, class... TArgs>
  T* Make(TArgs&&... args) {
    if constexpr (std::is_trivially_destructible_v<T>) {
      return new (Allocate(sizeof(T), alignof(T))) T(std::forward<TArgs>(args)...);
    } else {
      // The record first: if it cannot be had, nothing is made that would not be destroyed.
      auto* record = static_cast<TDestructor*>(Allocate(sizeof(TDestructor), alignof(TDestructor)));
      T* object = new (Allocate(sizeof(T), alignof(T))) T(std::forward<TArgs>(args)...);
      record->Object = object;
      record->Destroy = [](void* p) { static_cast<T*>(p)->~T(); };
      record->Next = destructors_;
      destructors_ = record;
      return object;
    }
  }

  // A copy of text in the arena.
  std::string_view Copy(std::string_view text);

  // Uninitialised room for size bytes aligned to align (a power of two, at most that of
  // std::max_align_t).
  void* Allocate(std::size_t size, std::size_t align);

 private:
  struct TBlock {
    TBlock* Next;
    std::size_t Size;  // of the whole block, this header included
  };
  struct TDestructor {
    TDestructor* Next;
    void (*Destroy)(void*);
    void* Object;
  };
  void* AllocateInNewBlock(std::size_t size, std::size_t align);

  char* next_ = nullptr;
  char* end_ = nullptr;
  TBlock* blocks_ = nullptr;  // the newest first
  TDestructor* destructors_ = nullptr;
};

// A list of plain items (pointers, small structs) grown one item at a time in an arena. Room it
// outgrows stays unused until the arena goes. A value that refers to the arena's memory.
template <class T>
class TArenaList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  void Add(TScriptArena& arena, const T& item) {
    if (size_ == capacity_) {
      const std::uint32_t capacity = capacity_ == 0 ? 4 : capacity_ * 2;
      T* items = static_cast<T*>(arena.Allocate(sizeof(T) * capacity, alignof(T)));
      for (std::uint32_t i = 0; i < size_; ++i) items[i] = items_[i];
      items_ = items;
      capacity_ = capacity;
    }
    items_[size_++] = item;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + size_; }

 private:
  T* items_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

}  // namespace zorv::script
