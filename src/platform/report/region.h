// SPDX-License-Identifier: Apache-2.0
// TppRegion: a box that holds components placed in the same band (their Region names it).
// The region moves as its ShiftRelativeTo moves it and grows to hold what stretches inside it;
// what it holds moves with it, and what shifts relative to the region moves by its growth.
// Draws nothing itself. An owned component.
#pragma once

#include "core/export.h"
#include "report/report_component.h"

namespace zorv {

class ZORV_API TppRegion : public TppComponent {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppRegion(TComponent* owner) : TppComponent(owner) {}
};

}  // namespace zorv
