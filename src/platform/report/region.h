// SPDX-License-Identifier: Apache-2.0
// TppRegion: a box that holds components placed in the same band (their Region names it).
// The region moves as its ShiftRelativeTo moves it and grows to hold what stretches inside it;
// what it holds moves with it, and what shifts relative to the region moves by its growth.
// Draws nothing itself. An owned component.
#pragma once

#include "core/export.h"
#include "report/report_component.h"

namespace zorv {

// A box holding the components of its band whose Region it is: they move with it, and it grows
// to hold what stretches inside it. Draws nothing.
class ZORV_API TppRegion : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's, holding nothing.
  explicit TppRegion(TComponent* owner) : TppComponent(owner) {}
};

}  // namespace zorv
