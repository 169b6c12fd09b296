// SPDX-License-Identifier: Apache-2.0

#include "script/script_arena.h"

#include <algorithm>
#include <cstring>

#include "script/thread_spare.h"

namespace zorv::script {

namespace {

// Room for the tree of an expression or a short script; a longer script takes further blocks,
// each twice as large as the one before.
constexpr std::size_t kFirstBlockSize = 1024;

void FreeBlock(void* block) { ::operator delete(block); }

// The first block of the last arena a thread let go, kept for its next arena: a host that
// compiles expression after expression then takes no memory from the heap for their trees.
using TSpareBlock = TThreadSpare<void, &FreeBlock>;

}  // namespace

TScriptArena::~TScriptArena() {
  for (TDestructor* d = destructors_; d != nullptr; d = d->Next) d->Destroy(d->Object);
  for (TBlock* block = blocks_; block != nullptr;) {
    TBlock* next = block->Next;
    if (block->Size == kFirstBlockSize) {
      TSpareBlock::Keep(block);
    } else {
      FreeBlock(block);
    }
    block = next;
  }
}

void* TScriptArena::Allocate(std::size_t size, std::size_t align) {
  const auto at = reinterpret_cast<std::uintptr_t>(next_);
  const std::uintptr_t aligned = (at + (align - 1)) & ~std::uintptr_t{align - 1};
  if (next_ != nullptr && aligned + size <= reinterpret_cast<std::uintptr_t>(end_)) {
    next_ = reinterpret_cast<char*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
  }
  return AllocateInNewBlock(size, align);
}

void* TScriptArena::AllocateInNewBlock(std::size_t size, std::size_t align) {
  constexpr std::size_t kHeader =
      (sizeof(TBlock) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  const std::size_t previous = blocks_ == nullptr ? 0 : blocks_->Size;
  const std::size_t block_size = std::max({kFirstBlockSize, previous * 2, kHeader + size + align});
  void* memory = block_size == kFirstBlockSize ? TSpareBlock::Take() : nullptr;
  if (memory == nullptr) memory = ::operator new(block_size);
  auto* block = static_cast<TBlock*>(memory);
  block->Next = blocks_;
  block->Size = block_size;
  blocks_ = block;
  next_ = static_cast<char*>(memory) + kHeader;
  end_ = static_cast<char*>(memory) + block_size;
  return Allocate(size, align);
}

std::string_view TScriptArena::Copy(std::string_view text) {
  if (text.empty()) return {};
  char* room = static_cast<char*>(Allocate(text.size(), 1));
  std::memcpy(room, text.data(), text.size());
  return {room, text.size()};
}

}  // namespace zorv::script
