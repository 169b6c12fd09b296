// SPDX-License-Identifier: Apache-2.0
// TppCsvDevice: writes the detail lines a report prints as delimited text. An owned component.
//
// One record per printed detail band, one field per text of the band, left to right, as
// printed (display formats applied). The first record holds the column names: the heading
// printed over each column (the header band's text that overlaps it most), else the data field
// or the component's name. UTF-8 without a byte order mark, fields separated by commas and
// quoted when they hold a comma, a quote or a line break (quotes doubled), records ending in
// CR LF. Titles, headers, footers, summaries and what child reports print are left out; pages are
// not drawn for it.
//
// The file is written as TppFileOutputDevice says. Memory stays flat in the number of records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/engine/file_output_device.h"
#include "report/engine/printed_columns.h"

namespace zorv::render::detail {
class TAtomicFile;
}

namespace zorv {

class TppCsvDevice : public TppFileOutputDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppCsvDevice(TComponent* owner);
  ~TppCsvDevice() override;

  bool WantsPages() const override { return false; }
  bool WantsBands() const override { return true; }
  void ReceivePage(const render::TPage& /*page*/) override {}
  void ReceiveBand(const TppPrintedBand& band) override;

  // Detail records written by the last job (the column names not counted).
  long long RecordCount() const { return records_; }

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
};

}  // namespace zorv
