// SPDX-License-Identifier: Apache-2.0
// TppCsvDevice: writes the detail lines a report prints as delimited text. An owned component.
//
// One record per printed detail band of the main report, one field per text of the band, left
// to right. Values are data (report/devices/csv_values.h): numbers with a '.' and no thousands
// separators, dates ISO, texts as printed; a text a spreadsheet would run as a formula ("=...",
// "@...") begins with an apostrophe unless RawCells is set. The first record holds the column
// names: the heading printed over each column (the header band's text that overlaps it most),
// else the data field or the component's name. UTF-8, with a byte order mark when
// ByteOrderMark is set (spreadsheet programs that do not assume UTF-8 need it); fields
// separated by commas and quoted when they hold a comma, a quote or a line break (quotes
// doubled), records ending in CR LF. Titles, headers, group headers and footers, summaries and
// what child reports print are left out, so every record is a detail row; pages are not drawn
// for it.
//
// The file is written as TppFileOutputDevice says. Memory stays flat in the number of records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
#include "report/devices/file_output_device.h"
#include "report/devices/printed_columns.h"

namespace zorv::render::detail {
class TAtomicFile;
}

namespace zorv {

// Writes a job's detail lines as delimited text (see the outline above).
class ZORV_API TppCsvDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  // With no file name, no byte order mark, formula-like texts escaped. Freed during a job, it
  // drops the job's temporary file: FileName stays as it was.
  explicit TppCsvDevice(TComponent* owner);
  ~TppCsvDevice() override;

  // Bands, not pages: ReceivePage ignores what comes. ReceiveBand writes a record for each
  // detail band of the main report (the column names before the first) and raises
  // EInvalidOperation outside a job.
  bool WantsPages() const override { return false; }
  bool WantsBands() const override { return true; }
  void ReceivePage(const render::TPage& /*page*/) override {}
  void ReceiveBand(const TppPrintedBand& band) override;

  // Detail records written by the last job (the column names not counted).
  long long RecordCount() const { return records_; }

  // Write UTF-8's byte order mark first. Off by default.
  bool ByteOrderMark() const { return byte_order_mark_; }
  void SetByteOrderMark(bool v) { byte_order_mark_ = v; }
  // Write texts as printed, also those a spreadsheet would run as a formula (for programs that
  // read the data). Off by default.
  bool RawCells() const { return raw_cells_; }
  void SetRawCells(bool v) { raw_cells_ = v; }

 protected:
  void Open(const std::string& path, const std::string& title) override;
  void Finish() override;
  void Abandon() override;

 private:
  void WriteHeading(const TppPrintedBand& detail);
  void AppendField(std::string_view text);

  std::unique_ptr<render::detail::TAtomicFile> file_;
  std::vector<TppPrintedCell> heading_;  // the first header band's texts
  TppPrintedColumns columns_;
  std::string line_;
  long long records_ = 0;
  bool byte_order_mark_ = false;
  bool raw_cells_ = false;
};

}  // namespace zorv
