// SPDX-License-Identifier: Apache-2.0
// TppPageEngine: lays a report out as pages of draw operations and publishes them, one at a
// time, to the devices attached to the report's publisher. A value held for one generation.
//
// The pages:
// - Every page: the page style band behind everything, the header band at the top of the
//   printable area, the footer band at its bottom. The printable area is the paper of the
//   report's PrinterSetup (orientation applied) less its four margins, exactly.
// - The first page: the title band at the top of the printable area, the header below it.
// - The body: for each record of the detail band's pipeline (the band's own, else the
//   report's), the group headers of the groups that start with it (outermost first), the detail
//   band, and, when the next record breaks a group, the footers of the groups that end
//   (innermost first); once when there is no pipeline. The summary band after the last record.
// - A body band that does not fit below what is printed moves to the next page when its
//   KeepTogether holds and it fits on a page; otherwise what fits prints and the rest
//   continues on the next page: a stretching text line by line, other components whole.
// Components are placed at their Left and Top inside the band, which stands at the left
// margin. A text component with no height is one line of its font high; with no width, as
// wide as its text. Texts are clipped to their boxes. A text with Stretch (and WordWrap) grows
// to hold all its lines and its band with it; a component that shifts relative to another (or
// sits in a region) moves down by that one's growth; lines that reach the band's bottom grow.
//
// Groups: a group starts on a new page with NewPage, numbers pages from 1 with ResetPageNo,
// reprints its header on the pages it continues on with ReprintOnSubsequentPage, and with
// KeepTogether moves to the next page whole when it would break and started below the top.
// A group footer's data texts show the group's last record.
//
// Subreports: a child report prints each time its band prints, in line at the subreport's
// place (pbChild), or from a new page with what follows on another new page (pbSection). It
// prints its title, groups, detail and summary bands; the page's header and footer are the
// main report's. A detail pipeline linked to a master prints the master record's rows only.
//
// Variables: before the title, and again for each further record, every variable's OnCalc
// script runs (in band order), so a variable in the summary band can total the records. The
// scripts reach `Value` (the variable's own), other variables by name, `Report.PageNo`,
// `Report.PageCount` and the fields of any pipeline the report uses, as plOrders['Amount'].
// Variables with a built-in calculation take each record when its detail band is placed;
// values restart by their ResetType (report, page or group).
//
// Page counts: when a system variable or a script asks for the page count the report is laid
// out twice, the first time only counting.
//
// Failures (a field the pipeline lacks, a script error, a device that cannot write) cancel the
// job on every device and pass on; so does a cancel from the progress handler, as EAbort.
#pragma once

#include <ctime>
#include <memory>

#include "core/export.h"

namespace zorv {

class TppReport;

// Lays a report out as pages and publishes them: one engine per generation; not copyable.
class ZORV_API TppPageEngine {
 public:
  // Borrows report, which must outlive the engine; nothing is read before Generate.
  explicit TppPageEngine(TppReport& report);
  ~TppPageEngine();
  TppPageEngine(const TppPageEngine&) = delete;
  TppPageEngine& operator=(const TppPageEngine&) = delete;

  // The time system variables print; now by default.
  void SetPrintTime(std::time_t when);

  // Lays the report out and publishes every page through report.Publisher(): StartJob, each
  // page, EndJob; CancelJob and the exception when anything fails.
  void Generate();

  // After Generate: pages published and detail records printed.
  int PageCount() const;
  long long RecordCount() const;
  // After Generate: whether the report asked for its page count (and so was laid out twice).
  bool NeedsPageCount() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zorv
