// SPDX-License-Identifier: Apache-2.0
// Not part of the API: a band's geometry for the texts it now holds. A stretching text grows
// to hold its lines, a region to hold what it holds; a component moves down by the growth and
// move of the one it shifts relative to, or with its region. The band grows by the largest
// move and growth, so what moved keeps its gap to the band's bottom.
#pragma once

#include <utility>
#include <vector>

#include "render/page.h"
#include "report/engine/page_plan_p.h"

namespace zorv::engine {

class TBandLayout {
 public:
  // Each item's final place into pieces (in item order); returns the band's height.
  static TMicrons LayOut(const TBandPlan& plan, std::vector<TPiece>& pieces);

 private:
  explicit TBandLayout(const TBandPlan& plan);
  void Grow();      // stretching texts
  void Shift();     // shift references and regions, regions grown to their members
  void ShiftAll();  // follows the references; a cycle counts as no shift
  TMicrons Place(std::vector<TPiece>& pieces) const;

  const TBandPlan& plan_;
  std::vector<TMicrons> grow_, shift_;
};

// The height of a line of text in a font, measured once per font in a print.
class TLineHeights {
 public:
  TMicrons Of(const render::TFontSpec& font);

 private:
  std::vector<std::pair<render::TFontSpec, TMicrons>> heights_;
};

}  // namespace zorv::engine
