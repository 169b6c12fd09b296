// SPDX-License-Identifier: Apache-2.0
// One object a thread keeps for its next use.
//
// Not part of the layer's interface. A host that compiles and runs expression after expression
// makes and drops the same things each time (the first block of a tree's arena, a call's
// parameter list); keeping the last one dropped lets the next take it, room and all, instead of
// the heap. What is kept is freed when the thread ends; what is dropped after that is freed at
// once.
#pragma once

#include <utility>

namespace zorv::script {

// T is freed by Free. Every operation concerns the calling thread's spare only.
template <class T, void (*Free)(T*)>
class TThreadSpare {
 public:
  // The kept object, or null when none is kept; the caller owns it.
  static T* Take() { return std::exchange(state_.Kept, nullptr); }

  // Keeps object for the next Take, or frees it when one is kept already or the thread is
  // ending.
  static void Keep(T* object) {
    if (object == nullptr) return;
    if (state_.Kept != nullptr || state_.Ended) {
      Free(object);
      return;
    }
    if (!state_.Releasing) {
      thread_local TRelease release;  // frees the spare when the thread ends
      (void)release;
      state_.Releasing = true;
    }
    state_.Kept = object;
  }

 private:
  // Trivial, so that it stays usable to the thread's very end, after every destructor of its
  // thread_local objects has run.
  struct TState {
    T* Kept;
    bool Releasing;  // the thread's TRelease is made
    bool Ended;      // and has run
  };
  struct TRelease {
    TRelease() = default;
    TRelease(const TRelease&) = delete;
    TRelease& operator=(const TRelease&) = delete;
    ~TRelease() {
      if (state_.Kept != nullptr) Free(std::exchange(state_.Kept, nullptr));
      state_.Ended = true;
    }
  };
  static inline thread_local TState state_{nullptr, false, false};
};

}  // namespace zorv::script
