// SPDX-License-Identifier: Apache-2.0
// The bands of a group: the header, printed when a run of records starts, and the footer,
// printed when it ends. Each belongs to its TppGroup (which makes and frees it), not to the
// report's list of bands; its Report is the group's report.
#pragma once

#include "core/export.h"
#include "report/band.h"

namespace zorv {

class TppGroup;

inline constexpr int kGroupHeaderBandRank = 6;
inline constexpr int kGroupFooterBandRank = 7;

class ZORV_API TppGroupBand : public TppBand {
  ZORV_DECLARE_CLASS()
 public:
  TppGroupBand(TComponent* owner, TppGroup* group) : TppBand(owner), group_(group) {}
  TppGroup* Group() const { return group_; }
  bool Listed() const override { return false; }

 private:
  TppGroup* group_;
};

class ZORV_API TppGroupHeaderBand : public TppGroupBand {
  ZORV_DECLARE_CLASS()
 public:
  TppGroupHeaderBand(TComponent* owner, TppGroup* group = nullptr) : TppGroupBand(owner, group) {}
  int Rank() const override { return kGroupHeaderBandRank; }
};

class ZORV_API TppGroupFooterBand : public TppGroupBand {
  ZORV_DECLARE_CLASS()
 public:
  TppGroupFooterBand(TComponent* owner, TppGroup* group = nullptr) : TppGroupBand(owner, group) {}
  int Rank() const override { return kGroupFooterBandRank; }
};

}  // namespace zorv
