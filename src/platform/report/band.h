// SPDX-License-Identifier: Apache-2.0
// TppBand: a horizontal strip of a report that holds components. An owned component; freeing
// a band frees the components placed in it and takes it out of its report.
//
// Setting Report adds the band to that report (each report holds at most one band of each
// kind) and gives it the report's units; Height is in those units. The bands of a report are
// kept in the order title, header, detail, footer, summary, page style.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/persistence.h"
#include "report/units.h"

namespace zorv {

class TppComponent;
class TppReport;

// A strip of a report across the page that holds components; its kind (Rank) says where and
// how often it prints. Freed by its owner unless freed first, and with its report (and a
// group's band with its group).
class ZORV_API TppBand : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // A new band is in no report, in inches, with no height, visible and kept together. Freeing
  // it frees the components placed in it and takes it out of its report.
  explicit TppBand(TComponent* owner);
  ~TppBand() override;

  // The report the band prints in (a group's band: its group's report), or null.
  TppReport* Report() const { return report_; }
  // Moves the band to report (or out of any, for null). Raises EInvalidOperation when report
  // already has a band of this kind, or when CheckPlacementIn refuses it.
  void SetReport(TppReport* report);
  // Raises EInvalidOperation when report lies inside a subreport placed in this band: the
  // subreport would hold itself.
  void CheckPlacementIn(const TppReport& report) const;

  // The unit Height reads and writes in: the report's (SetReport and the report's SetUnits set
  // it), inches before.
  TppUnitType Units() const { return units_; }
  // Also gives the band's components these units.
  void SetUnits(TppUnitType units);

  // The height the band has before its texts stretch it, in Units and as stored (micrometres).
  // Setters raise EConvertError for a negative height, SetHeight also for one out of range.
  float Height() const { return FromMicrons(height_, units_); }
  void SetHeight(float v);
  TMicrons HeightMicrons() const { return height_; }
  void SetHeightMicrons(TMicrons v);
  // A hidden band is not printed and takes no room on the page.
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // A band that does not fit below what is printed moves to the next page whole (true), or
  // prints what fits and continues on the next page (false). A band taller than a page always
  // continues.
  bool KeepTogether() const { return keep_together_; }
  void SetKeepTogether(bool v) { keep_together_ = v; }

  // The components placed in the band, in the order they were placed.
  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  // Raises EListError when index is out of range.
  TppComponent* Objects(int index) const;

  // The band's place among the kinds of bands.
  virtual int Rank() const = 0;
  // Whether the band stands in its report's list of bands (a group's bands do not).
  virtual bool Listed() const { return true; }

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;
  void Assign(const TPersistent& source) override;

 private:
  friend class TppComponent;
  friend class TppReport;
  void AddObject(TppComponent* c) { objects_.push_back(c); }
  void RemoveObject(TppComponent* c);

  TppReport* report_ = nullptr;
  TppUnitType units_ = TppUnitType::utInches;
  TMicrons height_ = 0;
  bool visible_ = true;
  bool keep_together_ = true;
  std::vector<TppComponent*> objects_;
};

}  // namespace zorv
