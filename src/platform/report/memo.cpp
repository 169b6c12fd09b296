// SPDX-License-Identifier: Apache-2.0

#include "report/memo.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
using M = TppMemo;
// Lines is a sub-object property: Assign copies into the owned list, and ResetProperties clears
// it.
const std::vector<TPropInfo>& MemoProps() {
  static const std::vector<TPropInfo> p{
      props::Sub<M, TStrings>("Lines", &M::Lines),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppMemo, TppCustomText, &CreateComponentOf<TppMemo>, &MemoProps)

}  // namespace zorv
