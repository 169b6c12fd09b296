// SPDX-License-Identifier: Apache-2.0
// The bands of a group: the header, printed when a run of records starts, and the footer,
// printed when it ends. Each belongs to its TppGroup (which makes and frees it), not to the
// report's list of bands; its Report is the group's report.
#pragma once

#include "core/export.h"
#include "report/band.h"

namespace zorv {

class TppGroup;

// The ranks of a group's bands, after those of the report's own kinds of bands.
inline constexpr int kGroupHeaderBandRank = 6;
inline constexpr int kGroupFooterBandRank = 7;

// A band of a group: made, owned and freed by its TppGroup, and not in its report's list of
// bands.
class ZORV_API TppGroupBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  // group: the group the band belongs to; a band made with null belongs to none and never
  // prints.
  TppGroupBand(TComponent* owner, TppGroup* group) : TppBand(owner), group_(group) {}
  // The group the band belongs to, or null.
  TppGroup* Group() const { return group_; }

  bool Listed() const override { return false; }

 private:
  TppGroup* group_;
};

// Printed where a run of its group's records starts, before the run's first detail band.
class ZORV_API TppGroupHeaderBand : public TppGroupBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppGroupBand's; a group makes its own.
  TppGroupHeaderBand(TComponent* owner, TppGroup* group = nullptr) : TppGroupBand(owner, group) {}

  int Rank() const override { return kGroupHeaderBandRank; }
};

// Printed where a run of its group's records ends, after the run's last detail band; its data
// texts show the run's last record.
class ZORV_API TppGroupFooterBand : public TppGroupBand {
  ZORV_DECLARE_CLASS()
 public:
  // As TppGroupBand's; a group makes its own.
  TppGroupFooterBand(TComponent* owner, TppGroup* group = nullptr) : TppGroupBand(owner, group) {}

  int Rank() const override { return kGroupFooterBandRank; }
};

}  // namespace zorv
