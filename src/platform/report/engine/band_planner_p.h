// SPDX-License-Identifier: Apache-2.0
// Not part of the API: plans a report for the page engine, once per print: each report and
// child report becomes a section, each visible band a plan of its items (every component as
// the print uses it, with its shift, region and subreport links resolved), each group its
// header, footer and break, each variable its calculation.
#pragma once

#include <memory>
#include <vector>

#include "report/engine/page_plan_p.h"

namespace zorv {

class TppBand;
class TppCustomText;
class TppDataPipeline;
class TppReport;
class TppVariable;

namespace engine {

class TLineHeights;

class TBandPlanner {
 public:
  // sections: where the planned sections go, the main report's first. report: the report
  // printed, named in messages.
  TBandPlanner(TppReport& report, std::vector<std::unique_ptr<TSection>>& sections,
               TLineHeights& line_heights)
      : report_(report), sections_(sections), line_heights_(line_heights) {}

  // Plans a report (depth 0) or child report and, through its subreports, their children.
  TSection& PrepareSection(TppReport& report, int depth);

  // Whether something printed needs the page count (a counting pass before the real one).
  bool NeedsCount() const { return needs_count_; }

 private:
  TBandPlan PlanBand(TSection& s, TppBand& band, int depth);
  bool PlanText(TSection& s, TppCustomText& text, TppDataPipeline* band_pipeline, TBandPlan& plan,
                TItem& item);
  static void LinkItems(TBandPlan& plan);
  void AddCalc(TSection& s, TppVariable& v);

  TppReport& report_;
  std::vector<std::unique_ptr<TSection>>& sections_;
  TLineHeights& line_heights_;
  bool needs_count_ = false;
};

}  // namespace engine
}  // namespace zorv
