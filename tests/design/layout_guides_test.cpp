// SPDX-License-Identifier: Apache-2.0
// The designer's geometry without a window: the alignment guides a dragged box snaps to (edges
// and centres of its neighbours, axis by axis, the nearest within the tolerance), and the
// distribution of components with equal gaps between the outermost two.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "report/design/alignment_guides.h"
#include "report/design/layout_distribute.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/report.h"

namespace zorv {
namespace {

TEST(AlignmentGuides, ADraggedBoxSnapsToTheNearestEdgeOrCentreOfANeighbourWithinTheTolerance) {
  // Two neighbours: 10..40 x 5..10 mm and 60..80 x 30..50 mm.
  const TAlignmentGuides guides({{10000, 5000, 30000, 5000}, {60000, 30000, 20000, 20000}});
  const render::TBox box{0, 20000, 10000, 4000};  // 10 x 4 mm at (0, 20)
  struct TCase {
    TMicrons Dx, Dy;
    TMicrons WantDx, WantDy;
    std::optional<TMicrons> GuideX, GuideY;
  };
  const TCase cases[] = {
      // Left edge 400 um from the first's left: onto it. Top 20 mm + 0 matches nothing.
      {9600, 0, 10000, 0, 10000, std::nullopt},
      // Right edge (x + 10 mm) near the first's right edge, 40 mm.
      {30300, 0, 30000, 0, 40000, std::nullopt},
      // Centre (x + 5 mm) near the second's centre, 70 mm; bottom (y + 4 mm) near its top.
      {64800, 6100, 65000, 6000, 70000, 30000},
      // Too far from every line on both axes: the move stays as given.
      {45000, -8000, 45000, -8000, std::nullopt, std::nullopt},
      // Two lines equally near (left 59.9 to 60, right 69.9 to 70): the first found, the left.
      {59900, 0, 60000, 0, 60000, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Dx << ", " << c.Dy);
    const TGuideSnap snap = guides.Snap(box, c.Dx, c.Dy, 500);
    EXPECT_EQ(snap.Dx, c.WantDx);
    EXPECT_EQ(snap.Dy, c.WantDy);
    EXPECT_EQ(snap.GuideX, c.GuideX);
    EXPECT_EQ(snap.GuideY, c.GuideY);
  }
  // Of two lines in reach, the nearer: left 14.6 is 4.6 from 10, right 24.6 is 0.4 from 25.
  const TGuideSnap nearer = guides.Snap(box, 14600, 0, 5000);
  EXPECT_EQ(nearer.Dx, 15000);
  EXPECT_EQ(nearer.GuideX, 25000);
  // No neighbours, no guides.
  const TGuideSnap alone = TAlignmentGuides(std::vector<render::TBox>{}).Snap(box, 123, 456, 500);
  EXPECT_EQ(alone.Dx, 123);
  EXPECT_FALSE(alone.GuideX.has_value());
}

TEST(DistributeComponents, TheOutermostStayAndTheGapsBetweenBecomeEqual) {
  TppReport report(nullptr);
  auto* band = new TppDetailBand(&report);
  band->SetReport(&report);
  auto add = [&](TMicrons left, TMicrons top, TMicrons width, TMicrons height) {
    auto* c = new TppLabel(&report);
    c->SetBand(band);
    c->SetLeftMicrons(left);
    c->SetTopMicrons(top);
    c->SetWidthMicrons(width);
    c->SetHeightMicrons(height);
    return c;
  };
  struct TCase {
    TDistribution How;
    std::vector<TMicrons> Starts, Sizes;  // along the axis, in selection order
    std::vector<TMicrons> Want;
  };
  const TCase cases[] = {
      // Selected out of order: placed by position. Span 0..100, 60 used, gaps of 20.
      {TDistribution::Horizontally, {80000, 0, 30000}, {20000, 20000, 20000}, {80000, 0, 40000}},
      // Sizes differ; 4 components, span 0..70 mm, 40 used: gaps of 10 mm.
      {TDistribution::Vertically,
       {0, 5000, 40000, 60000},
       {10000, 10000, 10000, 10000},
       {0, 20000, 40000, 60000}},
      // Remainder micrometres go to the first gaps: free 10 um over 3 gaps: 4, 3, 3.
      {TDistribution::Horizontally,
       {0, 1000, 2000, 3010},
       {1000, 1000, 1000, 1000},
       {0, 1004, 2007, 3010}},
      // Overlapping: a negative gap, the same for each.
      {TDistribution::Horizontally, {0, 1000, 2000}, {3000, 3000, 3000}, {0, 1000, 2000}},
      // Two components stay as they are.
      {TDistribution::Horizontally, {5000, 0}, {1000, 1000}, {5000, 0}},
  };
  for (const TCase& c : cases) {
    std::vector<TppComponent*> selection;
    for (size_t i = 0; i < c.Starts.size(); ++i) {
      selection.push_back(c.How == TDistribution::Horizontally
                              ? add(c.Starts[i], 7000, c.Sizes[i], 5000)
                              : add(3000, c.Starts[i], 9000, c.Sizes[i]));
    }
    DistributeComponents(selection, c.How);
    for (size_t i = 0; i < selection.size(); ++i) {
      SCOPED_TRACE(i);
      const TppComponent* s = selection[i];
      if (c.How == TDistribution::Horizontally) {
        EXPECT_EQ(s->LeftMicrons(), c.Want[i]);
        EXPECT_EQ(s->TopMicrons(), 7000);  // the other axis is left alone
      } else {
        EXPECT_EQ(s->TopMicrons(), c.Want[i]);
        EXPECT_EQ(s->LeftMicrons(), 3000);
      }
    }
    for (TppComponent* s : selection) delete s;
  }
}

}  // namespace
}  // namespace zorv
