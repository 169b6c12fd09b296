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

// What a group's BreakName is: a field's name, or an expression of the report language.
enum class TppGroupBreakType { btDataField, btCustomField };
// The names templates write for TppGroupBreakType, by ordinal.
ZORV_API const std::vector<std::string>& GroupBreakTypeNames();

// A break of the report's records into runs that share a value, with a header band where each
// run starts and a footer band where it ends. Freed by its owner unless freed first, and with
// its report.
class ZORV_API TppGroup : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // Makes its header and footer bands (owned by the group).
  explicit TppGroup(TComponent* owner);
  ~TppGroup() override;

  // The report whose records the group breaks, or null.
  TppReport* Report() const { return report_; }
  // Moves the group to the end of report's groups (out of any, for null) and gives its bands
  // the report's units.
  void SetReport(TppReport* report);

  // The break value: with btDataField (the default) the field of that name in the pipeline
  // the report walks, with btCustomField an expression evaluated for every record (platform
  // text). A run ends where the value changes. Printing raises EInvalidOperation for an empty
  // BreakName, a field name when the report walks no pipeline, an expression that does not
  // compile.
  TppGroupBreakType BreakType() const { return break_type_; }
  void SetBreakType(TppGroupBreakType v) { break_type_ = v; }
  const std::string& BreakName() const { return break_name_; }
  void SetBreakName(std::string v) { break_name_ = std::move(v); }
  // Each run starts on a new page (unless the page has nothing in its body yet). Off by default.
  bool NewPage() const { return new_page_; }
  void SetNewPage(bool v) { new_page_ = v; }
  // A run that would break over a page, and started below the page's top, moves to the next
  // page whole, once. Off by default.
  bool KeepTogether() const { return keep_together_; }
  void SetKeepTogether(bool v) { keep_together_ = v; }
  // The header prints again at the top of each page a run continues on. Off by default.
  bool ReprintOnSubsequentPage() const { return reprint_; }
  void SetReprintOnSubsequentPage(bool v) { reprint_ = v; }
  // Each run starts on a new page numbered 1 (as NewPage does). Off by default.
  bool ResetPageNo() const { return reset_page_no_; }
  void SetResetPageNo(bool v) { reset_page_no_ = v; }
  // The name report scripts and designers use.
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string v) { user_name_ = std::move(v); }

  // The group's two bands, made with it and owned by it.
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
