// SPDX-License-Identifier: Apache-2.0
// TppXlsxDevice: writes what a report prints as a spreadsheet workbook. An owned component.
//
// One worksheet: the title band's texts first, a row per line of them, the column headings (the
// first header band) under it, then a row per printed detail band, the rows of each group header
// and footer where they print, and the summary's rows. The detail band's texts make the columns,
// left to right, as wide as their boxes; headings, group texts and totals stand in the column they
// overlap most. Numbers are numbers and dates dates, each with its
// display format turned into the spreadsheet's number format; other values are text as
// printed; a text printed in a bold font is bold. Pages are not drawn for it.
//
// What a subreport prints comes under the row of the band that holds it, in print order, one
// column further right per level of nesting, its rows grouped in the sheet's outline (folded
// from the row above them). A child report's detail band makes its own columns, which its
// other bands' texts are placed by.
//
// Rows are streamed to disk as they come (memory stays flat in the row count). The workbook is
// written as TppFileOutputDevice says; the title is the workbook's in its properties and the
// worksheet's name. A worksheet holds at most 1,048,576 rows; a longer report fails, naming the
// file.
#pragma once

#include <memory>
#include <string>

#include "report/engine/file_output_device.h"

namespace zorv {

class TppXlsxDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppXlsxDevice(TComponent* owner);
  ~TppXlsxDevice() override;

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
