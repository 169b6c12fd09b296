// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the texts a band prints for the current record and page.
#pragma once

#include <ctime>

#include "report/engine/page_plan_p.h"

namespace zorv::engine {

// What the texts of a page depend on besides the record.
struct TTextContext {
  bool Emit = true;          // the pass publishes (else only heights matter)
  bool GatherBands = false;  // devices keep the values beside the texts
  int ShownPageNo = 1;
  int PageCountKnown = 0;
  std::time_t PrintTime = 0;
};

// Puts a band's texts of the kinds in `what` (kDataTexts, kVariableTexts, kPageTexts) for the
// current record into its items.
void ComputeTexts(TSection& s, TBandPlan& plan, int what, const TTextContext& context);

}  // namespace zorv::engine
