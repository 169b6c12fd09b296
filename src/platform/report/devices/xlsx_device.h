// SPDX-License-Identifier: Apache-2.0
// TppXlsxDevice: writes what a report prints as a spreadsheet workbook. An owned component.
//
// One worksheet: the title band's texts first, a row per line of them, the heading row (where
// the report has a header band), then a row per printed detail band, the rows of each group
// header and footer where they print, and the summary's rows.
//
// A column holds one thing: each text of a detail band makes a column, and the texts of that
// field elsewhere (a group's total of it, a heading over it) go to that column, so that a user
// who sums or filters a column gets what its heading says. Other data texts (a group header's
// field) get a column of their own; labels stand in the column they overlap most. The heading
// row names every column: by the header's text over it, else (a subreport's columns) by the
// subreport's title or header, else by its field; it stays in view as the rows scroll, with a
// filter over the rows under it. Every column is as wide as its widest text. Numbers are
// numbers and dates dates, each with its display format turned into the spreadsheet's number
// format; other values are text as printed; a text printed in a bold font is bold. Pages are
// not drawn for it.
//
// What a subreport prints comes under the row of the band that holds it, in print order, in
// its own columns, its rows grouped in the sheet's outline (folded from the row above them).
//
// Rows are kept in a temporary file as they come and written into the workbook at the end
// (memory stays flat in the row count). The workbook is written as TppFileOutputDevice says;
// its properties hold the title (also the worksheet's name), the author as the creator, and
// the subject. A worksheet holds at most 1,048,576 rows; a longer report fails at the row past
// them, naming the file.
#pragma once

#include <memory>
#include <string>

#include "core/export.h"
#include "report/devices/file_output_device.h"

namespace zorv {

// Writes what a job prints as a one-sheet workbook (see the outline above).
class ZORV_API TppXlsxDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  // With no file name. Freed during a job, it drops the job's temporary file: FileName stays
  // as it was.
  explicit TppXlsxDevice(TComponent* owner);
  ~TppXlsxDevice() override;

  // Bands, not pages: ReceivePage ignores what comes. ReceiveBand adds the band's rows and
  // raises EInvalidOperation outside a job.
  bool WantsPages() const override { return false; }
  bool WantsBands() const override { return true; }
  void ReceivePage(const render::TPage& /*page*/) override {}
  void ReceiveBand(const TppPrintedBand& band) override;

  // Rows written by the last job, detail rows and the others.
  long long RowCount() const { return rows_; }

 protected:
  void Open(const std::string& path, const std::string& title) override;
  void Finish() override;
  void Abandon() override;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
  long long rows_ = 0;
};

}  // namespace zorv
