// SPDX-License-Identifier: Apache-2.0
// TppGroup: a run of consecutive records that share a break value, framed by a group header
// band printed when the run starts and a group footer band printed when it ends. An owned
// component; the report holds its groups in nesting order (the first is the outermost) and
// frees them with itself; a group frees its two bands.
//
// The break value is a field of the report's pipeline (btDataField: BreakName is the field's
// name) or a report-language expression (btCustomField: BreakName is the expression, evaluated
// for every record). Layout settings: NewPage starts every run on a new page; KeepTogether
// moves a run that would break over a page to the next page when it fits there;
// ReprintOnSubsequentPage prints the header again on each page the run continues on;
// ResetPageNo numbers the pages of each run from 1.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/persistence.h"

namespace zorv {

class TppReport;
class TppGroupHeaderBand;
class TppGroupFooterBand;

enum class TppGroupBreakType { btDataField, btCustomField };
ZORV_API const std::vector<std::string>& GroupBreakTypeNames();

class ZORV_API TppGroup : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // Makes its header and footer bands (owned by the group).
  explicit TppGroup(TComponent* owner);
  ~TppGroup() override;

  TppReport* Report() const { return report_; }
  // Moves the group to the end of report's groups (out of any, for null) and gives its bands
  // the report's units.
  void SetReport(TppReport* report);

  TppGroupBreakType BreakType() const { return break_type_; }
  void SetBreakType(TppGroupBreakType v) { break_type_ = v; }
  const std::string& BreakName() const { return break_name_; }
  void SetBreakName(std::string v) { break_name_ = std::move(v); }
  bool NewPage() const { return new_page_; }
  void SetNewPage(bool v) { new_page_ = v; }
  bool KeepTogether() const { return keep_together_; }
  void SetKeepTogether(bool v) { keep_together_ = v; }
  bool ReprintOnSubsequentPage() const { return reprint_; }
  void SetReprintOnSubsequentPage(bool v) { reprint_ = v; }
  bool ResetPageNo() const { return reset_page_no_; }
  void SetResetPageNo(bool v) { reset_page_no_ = v; }
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string v) { user_name_ = std::move(v); }

  TppGroupHeaderBand& HeaderBand() const { return *header_; }
  TppGroupFooterBand& FooterBand() const { return *footer_; }

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;
  void Assign(const TPersistent& source) override;

 private:
  TppReport* report_ = nullptr;
  TppGroupBreakType break_type_ = TppGroupBreakType::btDataField;
  std::string break_name_;
  bool new_page_ = false;
  bool keep_together_ = false;
  bool reprint_ = false;
  bool reset_page_no_ = false;
  std::string user_name_;
  TppGroupHeaderBand* header_;
  TppGroupFooterBand* footer_;
};

}  // namespace zorv
