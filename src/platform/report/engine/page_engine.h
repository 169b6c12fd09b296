// TppPageEngine: lays a report out as pages of draw operations and publishes them, one at a
// time, to the devices attached to the report's publisher. A value held for one generation.
//
// The pages:
// - Every page: the page style band behind everything, the header band at the top of the
//   printable area, the footer band at its bottom. The printable area is the paper of the
//   report's PrinterSetup (orientation applied) less its four margins, exactly.
// - The first page: the title band below the header.
// - The detail band once per record of its pipeline (the band's own, else the report's), or
//   once when there is none; a band that does not fit below what is printed starts a new page.
// - The summary band after the last record, on a new page when it does not fit.
// Components are placed at their Left and Top inside the band, which stands at the left
// margin. A text component with no height is one line of its font high; with no width, as
// wide as its text. Texts are clipped to their boxes. A text with Stretch (and WordWrap) grows
// its detail band to hold all its lines; lines that reach the band's bottom grow with it.
//
// Variables: before the title, and again for each further record, every variable's OnCalc
// script runs (in band order), so a variable in the summary band can total the records. The
// scripts reach `Value` (the variable's own), other variables by name, `Report.PageNo`,
// `Report.PageCount` and the fields of any pipeline the report uses, as plOrders['Amount'].
//
// Page counts: when a system variable or a script asks for the page count the report is laid
// out twice, the first time only counting.
//
// Failures (a field the pipeline lacks, a script error, a device that cannot write) cancel the
// job on every device and pass on; so does a cancel from the progress handler, as EAbort.
#pragma once

#include <ctime>
#include <memory>

namespace zorv {

class TppReport;

class TppPageEngine {
 public:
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
