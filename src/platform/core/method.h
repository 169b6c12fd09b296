// SPDX-License-Identifier: Apache-2.0
// Method pointers: a code address paired with the object it is called on.
//
// A call passes the data half first, then the event's own arguments (for a notify event, the
// sender). Hosts build the pair themselves; inside the platform MethodOf<&T::Member>(obj) makes
// one from a member function through a small static thunk.
#pragma once

#include <type_traits>

#include "core/export.h"

namespace zorv {

class TObject;

// The code half of a method pointer, cast to its real shape, void (*)(void* data, args...),
// when called.
using TMethodCode = void (*)();

// The in-memory form shared with hosts: two pointers, code first.
struct ZORV_API TMethod {
  TMethodCode Code = nullptr;  // the function called; null: no method
  void* Data = nullptr;        // passed as its first argument, not owned (the object, say)

  // True when a method is set (Code is not null).
  explicit operator bool() const { return Code != nullptr; }
  // Equal when both halves are.
  friend bool operator==(const TMethod&, const TMethod&) = default;
};
static_assert(sizeof(TMethod) == 2 * sizeof(void*));

// A notify event: void Handler(void* data, TObject* sender). A null code means no handler.
using TNotifyEvent = TMethod;
using TNotifyProc = void (*)(void* data, TObject* sender);

// Calls m with the given arguments when it is set; does nothing when it is not.
template <class... Args>
void InvokeMethod(const TMethod& m, Args... args) {
  if (m.Code == nullptr) return;
  reinterpret_cast<void (*)(void*, Args...)>(m.Code)(m.Data, args...);
}

// Fires a notify event: calls its handler with sender when it has one.
inline void CallNotify(const TNotifyEvent& e, TObject* sender) { InvokeMethod(e, sender); }

// Makes a method pointer from a plain function of the event's shape and its data.
template <class... Args>
TMethod MakeMethod(void (*code)(void*, Args...), void* data) {
  return TMethod{reinterpret_cast<TMethodCode>(code), data};
}

namespace detail {
// The static function behind MethodOf: for a member function void T::Member(Args...), Call
// calls it on data as a T.
template <auto Member>
struct MethodThunk;
// The thunk of a member function void T::Member(Args...).
template <class T, class... Args, void (T::*Member)(Args...)>
struct MethodThunk<Member> {
  // Calls Member on data, which must point to a T.
  static void Call(void* data, Args... args) { (static_cast<T*>(data)->*Member)(args...); }
  // The class Member belongs to.
  using Class = T;
};
}  // namespace detail

// MethodOf<&TThing::DoIt>(thing): a method pointer calling thing->DoIt(args...).
template <auto Member>
TMethod MethodOf(typename detail::MethodThunk<Member>::Class* obj) {
  return MakeMethod(&detail::MethodThunk<Member>::Call, static_cast<void*>(obj));
}

}  // namespace zorv
