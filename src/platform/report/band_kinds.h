// SPDX-License-Identifier: Apache-2.0
// The kinds of bands without settings of their own: title (once, at the start), header (top
// of every page), footer (bottom of every page), summary (once, after the last record) and
// page style (behind every page). The detail band is in detail_band.h.
#pragma once

#include "report/band.h"

namespace zorv {

// Ranks order the bands of a report.
inline constexpr int kTitleBandRank = 0;
inline constexpr int kHeaderBandRank = 1;
inline constexpr int kDetailBandRank = 2;
inline constexpr int kFooterBandRank = 3;
inline constexpr int kSummaryBandRank = 4;
inline constexpr int kPageStyleRank = 5;

#define ZORV_DECLARE_BAND(Class, RankValue)               \
  class ZORV_API Class : public TppBand {                 \
    ZORV_DECLARE_CLASS()                                  \
   public:                                                \
    explicit Class(TComponent* owner) : TppBand(owner) {} \
    int Rank() const override { return RankValue; }       \
  };

ZORV_DECLARE_BAND(TppTitleBand, kTitleBandRank)
ZORV_DECLARE_BAND(TppHeaderBand, kHeaderBandRank)
ZORV_DECLARE_BAND(TppFooterBand, kFooterBandRank)
ZORV_DECLARE_BAND(TppSummaryBand, kSummaryBandRank)
ZORV_DECLARE_BAND(TppPageStyle, kPageStyleRank)

#undef ZORV_DECLARE_BAND

}  // namespace zorv
