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

// Printed once, at the top of the first page (above the header band). It does not continue on
// the next page: printing raises EInvalidOperation when its stretching texts make it taller
// than the page holds.
class ZORV_API TppTitleBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppBand's: in no report until SetReport places it.
  explicit TppTitleBand(TComponent* owner) : TppBand(owner) {}

  int Rank() const override { return kTitleBandRank; }
};

// Printed at the top of the printable area of every page.
class ZORV_API TppHeaderBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppBand's: in no report until SetReport places it.
  explicit TppHeaderBand(TComponent* owner) : TppBand(owner) {}

  int Rank() const override { return kHeaderBandRank; }
};

// Printed at the bottom of the printable area of every page; the body stops above it.
class ZORV_API TppFooterBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppBand's: in no report until SetReport places it.
  explicit TppFooterBand(TComponent* owner) : TppBand(owner) {}

  int Rank() const override { return kFooterBandRank; }
};

// Printed once, after the last record and the footers of the groups that end with it.
class ZORV_API TppSummaryBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppBand's: in no report until SetReport places it.
  explicit TppSummaryBand(TComponent* owner) : TppBand(owner) {}

  int Rank() const override { return kSummaryBandRank; }
};

// Printed first on every page, from the top margin, so that everything else prints over it.
class ZORV_API TppPageStyle : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppBand's: in no report until SetReport places it.
  explicit TppPageStyle(TComponent* owner) : TppBand(owner) {}

  int Rank() const override { return kPageStyleRank; }
};

}  // namespace zorv
